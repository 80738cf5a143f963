/*
 * Builds the chain of stages that leads from decoded data to the cropped picture at a given level,
 * and measures noise, fringes and a small overview of the whole image. A mosaic and ready RGB
 * pixels take separate paths that meet again at the crop. The measurements are made at their first
 * use, under one mutex, and then kept. Since stages() may ask for the noise and so take that
 * mutex, it must not be given denoise settings while the mutex is held.
 */
#include "engine/correction/render/Source.h"

#include "engine/correction/denoise/Stages.h"
#include "engine/correction/learned/Routing.h"
#include "engine/correction/optics/FringeMeasurement.h"
#include "engine/correction/render/Reduction.h"
#include "engine/correction/render/ResizeStage.h"

#include <algorithm>
#include <cmath>

namespace Arvo::Render {
namespace {

constexpr int kMaxOverviewEdge = 400;

} // namespace

// decodedBounds() reads m_image, so that member must stay declared before m_picture. A crop that
// reaches beyond the decoded pixels is clipped to them.
Source::Source(Decode::DecodedImage image)
    : m_image(std::move(image))
    , m_picture(decodedBounds())
{
    if (const std::optional<Rect>& crop = m_image.crop)
        m_picture = Imaging::Area{crop->x, crop->y, crop->width, crop->height}.intersected(m_picture);
}

StageChain Source::stages(int level, const std::optional<Denoise::DenoiseSettings>& denoise) const
{
    StageChain chain;
    if (m_image.mosaic)
        appendMosaicStages(chain, level, denoise);
    else
        appendPixelStages(chain, level, denoise);
    appendCrop(chain, level);
    return chain;
}

void Source::appendPixelStages(StageChain& chain, int level,
                               const std::optional<Denoise::DenoiseSettings>& denoise) const
{
    // Only a raw file's pixels are linear camera RGB with the noise of a sensor.
    if (!denoise || !m_image.camera || level >= 2) {
        // No resize follows on this path, so the pixel stage is given the level itself.
        chain.append(makePixelStage(*m_image.rgb, level));
        return;
    }
    // The denoiser gets the pixels at full size even for level 1, and its result is halved
    // afterwards.
    chain.append(makePixelStage(*m_image.rgb, 0));
    chain.append(Denoise::makeDenoiseStage(chain.last(), m_image.camera->whiteBalance, noise(), *denoise));
    if (const Imaging::Area half = decodedBounds().reduced(2); level == 1)
        chain.append(makeResizeStage(chain.last(), {half.width, 0, 2}, {half.height, 0, 2}, Interpolation::Box));
}

void Source::appendMosaicStages(StageChain& chain, int level,
                                const std::optional<Denoise::DenoiseSettings>& denoise) const
{
    const Imaging::Mosaic& mosaic = *m_image.mosaic;
    // Without denoising, level 1 can be binned straight from the mosaic, except for X-Trans. The
    // other cases compute level 1 at full size and halve it.
    const int firstBinnedLevel = denoise || mosaic.filter.isXTrans() ? 2 : 1;
    if (level >= firstBinnedLevel) {
        chain.append(makeBinnedStage(mosaic, level));
    } else {
        chain.append(denoise ? Learned::makeDenoisingStage(mosaic, noise(), *denoise)
                             : Denoise::makeDemosaicStage(mosaic));
        if (const Imaging::Area half = mosaic.bounds().reduced(2); level == 1)
            chain.append(makeResizeStage(chain.last(), {half.width, 0, 2}, {half.height, 0, 2}, Interpolation::Box));
    }

    // The mosaic and the decoded image can differ in size, and this stage stretches one to the
    // other. Both are reduced alike, so the step is the same at every level: a mosaic 3000 wide
    // for an image 6000 wide is read in steps of 0.5.
    if (const Imaging::Area square = decodedBounds().reduced(1 << level); decodedBounds() != mosaic.bounds()) {
        chain.append(makeResizeStage(chain.last(), {square.width, 0, double(mosaic.width) / m_image.size.width},
                                     {square.height, 0, double(mosaic.height) / m_image.size.height},
                                     Interpolation::Bicubic));
    }
}

void Source::appendCrop(StageChain& chain, int level) const
{
    if (m_picture == decodedBounds())
        return;
    // Denoising and demosaicing read the pixels around the picture as they would read any, and only then are those
    // left out. At a reduced level the picture may begin within a pixel.
    const Imaging::Area reduced = bounds().reduced(1 << level);
    // At level 2 a picture that begins at x = 10 starts at 2.5 in the reduced image, which is why
    // a crop needs interpolation and not just a copy.
    const double shrink = std::ldexp(1, -level);
    chain.append(makeResizeStage(chain.last(), {reduced.width, m_picture.x * shrink, 1},
                                 {reduced.height, m_picture.y * shrink, 1}, Interpolation::Bicubic));
}

// The reference stays valid after the lock is released, because the value is set once and never
// replaced. Threads that arrive during the measurement wait for it.
const Denoise::NoiseModel& Source::noise() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_noise)
        m_noise = m_image.mosaic ? Denoise::estimateNoise(*m_image.mosaic)
                                 : Denoise::estimateNoise(*makePixelStage(*m_image.rgb, 0));
    return *m_noise;
}

Optics::FringeTerms Source::fringes() const
{
    const std::lock_guard lock(m_mutex);
    if (!m_fringes)
        m_fringes = m_image.mosaic ? Optics::measureFringes(*m_image.mosaic) : Optics::kNoFringes;
    return *m_fringes;
}

int Source::overviewLevel() const
{
    int level = 0;
    // A longer edge of 6000 gives 750 at level 3 and 375 at level 4, so the result is 4. A picture
    // of 400 or less stays at level 0.
    while (std::max(m_picture.width, m_picture.height) >> level > kMaxOverviewEdge)
        ++level;
    return level;
}

const Imaging::RgbTile& Source::overview(const Imaging::Monitor& monitor) const
{
    const std::lock_guard lock(m_mutex);
    // Passing no denoise settings keeps stages() from calling noise(), which would lock the mutex
    // a second time. If the rendering throws, nothing is stored and the next call starts again.
    if (!m_overview)
        m_overview = stages(overviewLevel(), std::nullopt).renderWhole(monitor);
    return *m_overview;
}

} // namespace Arvo::Render
