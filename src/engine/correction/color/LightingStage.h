#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Stage.h"

#include <array>

namespace Arvo::Color {

/// Lumivo lighting: brightens the parts of the picture that lie in shade, and leaves their detail, their colour and the
/// highlights as they are.
///
/// How much light falls on a pixel is judged by a guided filter, which follows edges and so draws no halos. It is
/// fitted once to a small overview of the whole image, so every region and scale gets the same lift.
class LightingStage : public Imaging::Stage
{
public:
    /// `overview` shows all of the input, with `scale` of its pixels for each input pixel. Intensity is 0 to 100.
    LightingStage(const Stage& input, const Imaging::RgbTile& overview, double scale, const Decode::CameraColor& camera,
                  double intensity);

    Imaging::Area bounds() const override { return m_input.bounds(); }
    void prepare(const Imaging::Area& area) const override { m_input.prepare(area); }
    Imaging::RgbTile render(const Imaging::Area& area, const std::stop_token& stop) const override;
    int preferredTileSize() const override { return m_input.preferredTileSize(); }

    /// How the brightness of a pixel is measured.
    struct Meter
    {
        std::array<float, 3> whiteBalance;
        float exposure;
    };

private:
    const Stage& m_input;
    double m_scale;
    Meter m_meter;
    float m_strength;
    // Near each overview pixel, illumination = slope * lightness + offset.
    Imaging::Plane m_slope;
    Imaging::Plane m_offset;
};

} // namespace Arvo::Color
