/*
 * Renders an area of a mosaic to RGB by white-balancing its samples, demosaicing them on a root
 * curve, then undoing curve and gains, so the result keeps the mosaic's own scale.
 */
#include "engine/correction/denoise/Demosaic.h"
#include "engine/correction/denoise/RootCurve.h"
#include "engine/correction/denoise/Stages.h"

namespace Arvo::Denoise {
namespace {

/// Colour differences are steadier across an edge when taken between roots than between linear samples.
constexpr RootCurve kCurve{.shot = 1, .darkSigma = 0.05f};
// Compared with gradients of balanced samples on the curve, not of linear ones.
constexpr float kFlatness = 1e-3f;

class DemosaicStage final : public Imaging::Stage
{
public:
    explicit DemosaicStage(const Imaging::Mosaic& mosaic)
        : m_mosaic(mosaic)
    {}

    Area bounds() const override { return m_mosaic.bounds(); }

    RgbTile render(const Area& area, const std::stop_token&) const override
    {
        // Demosaicing trims this border from each side: a 100 by 100 Bayer area reads 124 by 124
        // samples and comes back as 100 by 100.
        const Area input = area.grown(demosaicBorder(m_mosaic.filter));
        const Plane balanced = compute(
            input, [](Window sample, Window gain) { return kCurve.forward(sample() * gain()); }, m_mosaic.read(input),
            SitePattern(input, m_mosaic.filter, m_mosaic.whiteBalance));

        RgbTile rgb = demosaic(balanced, m_mosaic.filter, kFlatness);
        for (int channel = 0; channel < 3; ++channel) {
            const float gain = m_mosaic.whiteBalance[channel];
            // The curve comes off before the gain, the reverse of the order above; each gain must
            // be nonzero.
            rgb[channel] = compute(
                area, [gain](Window sample) { return kCurve.backward(sample()) / gain; }, rgb[channel]);
        }
        return rgb;
    }

private:
    Imaging::Mosaic m_mosaic;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeDemosaicStage(const Imaging::Mosaic& mosaic)
{
    return std::make_unique<DemosaicStage>(mosaic);
}

} // namespace Arvo::Denoise
