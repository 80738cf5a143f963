#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/optics/data/LensProfile.h"
#include "engine/correction/render/StageChain.h"

#include <mutex>
#include <optional>

namespace Arvo::Render {

/// A decoded image, with what is measured on all of it once so that every render of it agrees. Any thread may use it.
class Source
{
public:
    explicit Source(Decode::DecodedImage image);

    const Decode::DecodedImage& image() const { return m_image; }
    /// Of the picture: what the file counts as none of it is left out.
    Imaging::Area bounds() const { return {0, 0, m_picture.width, m_picture.height}; }

    /// The picture in full colour and square pixels, reduced by 2^level. The source must outlive the stages.
    /// From level 2 on, averaging has removed the noise and no denoiser runs.
    StageChain stages(int level, const std::optional<Denoise::DenoiseSettings>& denoise) const;

    /// Only for a mosaic, or for the RGB pixels of a raw file.
    const Denoise::NoiseModel& noise() const;

    /// The lateral chromatic aberration as the photograph shows it. None is found but in a mosaic.
    Optics::FringeTerms fringes() const;

    /// The highest level that anything is computed at: the longer edge has some hundreds of pixels there.
    int overviewLevel() const;
    const Imaging::RgbTile& overview(const Imaging::Monitor& monitor) const;

private:
    /// All of the decoded image, the pixels around the picture included.
    Imaging::Area decodedBounds() const { return {0, 0, m_image.size.width, m_image.size.height}; }
    void appendMosaicStages(StageChain& chain, int level, const std::optional<Denoise::DenoiseSettings>& denoise) const;
    void appendPixelStages(StageChain& chain, int level, const std::optional<Denoise::DenoiseSettings>& denoise) const;
    void appendCrop(StageChain& chain, int level) const;

    Decode::DecodedImage m_image;
    /// Within the decoded image.
    Imaging::Area m_picture;
    mutable std::mutex m_mutex;
    mutable std::optional<Denoise::NoiseModel> m_noise;
    mutable std::optional<Optics::FringeTerms> m_fringes;
    mutable std::optional<Imaging::RgbTile> m_overview;
};

} // namespace Arvo::Render
