#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Arvo::Denoise {

/// The noise of one colour's samples, on the scale of Mosaic::read.
struct ChannelNoise
{
    float shot = 0; ///< The variance that each unit of signal adds.
    float read = 0; ///< The variance in the dark.

    float variance(float level) const { return shot * std::max(level, 0.0f) + read; }
};

/// What the denoiser knows of one photograph.
struct NoiseModel
{
    std::array<ChannelNoise, 3> channels;
    float typicalLevel = 0.1f;  ///< The median of green.
    std::optional<float> floor; ///< Where the camera cut off the noise around black, if it did.
    /// The share of the modelled deviation that luminance really has: below 1 where the noise was raised to the floor
    /// that demosaicing sets (estimateNoise).
    float luminanceShare = 1;
    /// The channels before a floor raised them (withFloor), as measureNoise found them in estimateNoise's model; empty
    /// where no floor has raised them.
    std::optional<std::array<ChannelNoise, 3>> measuredChannels;
};

/// Measures the noise in the flattest patches of the mosaic itself. The work is bounded, a few hundredths of a second
/// for any size. Every `read` of the result is positive.
NoiseModel measureNoise(const Imaging::Mosaic& mosaic);

/// The noise that a mosaic is denoised to: the measured noise, but no less than a sensor's at about ISO 1600.
/// Demosaicing leaves false colour at fine saturated detail, which the denoiser takes out only as far as it takes it
/// for noise, so a cleaner mosaic would otherwise give a worse picture; and a noise far below the scene's texture is
/// not measured steadily. Luminance keeps the noise that was measured, through `luminanceShare`.
NoiseModel estimateNoise(const Imaging::Mosaic& mosaic);

/// The measured noise, each channel raised to at least the noise of a sensor with `electrons` at white and
/// `readElectrons` in the dark; luminance keeps the noise that was measured, through `luminanceShare`.
NoiseModel withFloor(const NoiseModel& measured, double electrons, double readElectrons);

/// The noise of `mosaic` as measureNoise finds it: kept in `estimate` where that is the mosaic's estimateNoise, and so
/// the same to the bit without measuring again; measured where `estimate` kept none, as a model made by hand keeps
/// none.
NoiseModel measuredNoise(const Imaging::Mosaic& mosaic, const NoiseModel& estimate);

/// The noise of an image with every colour at each pixel, whose samples have 16 bits, as measured: it is not
/// demosaiced.
NoiseModel estimateNoise(const Imaging::Stage& fullColor);

} // namespace Arvo::Denoise
