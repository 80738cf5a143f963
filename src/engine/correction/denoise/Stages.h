#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"

#include <array>
#include <memory>

namespace Arvo::Denoise {

/// The mosaic in full colour, with its noise left in. The stage shares the mosaic's samples.
std::unique_ptr<Imaging::Stage> makeDemosaicStage(const Imaging::Mosaic& mosaic);

/// The mosaic in full colour and denoised. `noise` is the mosaic's estimateNoise, which callers keep with the image.
std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Mosaic& mosaic, const NoiseModel& noise,
                                                 const DenoiseSettings& settings);

/// An image with every colour at each pixel, such as a linear raw file, denoised. `fullColor` is in linear camera RGB
/// and must outlive the stage; `noise` is its estimateNoise, and `whiteBalance` that of its camera.
std::unique_ptr<Imaging::Stage> makeDenoiseStage(const Imaging::Stage& fullColor,
                                                 const std::array<float, 3>& whiteBalance, const NoiseModel& noise,
                                                 const DenoiseSettings& settings,
                                                 FullColorOrigin origin = FullColorOrigin::Any);

} // namespace Arvo::Denoise
