#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Stage.h"

#include <memory>

namespace Arvo::Learned {

class DemosaicNetwork;

/// Green's noise relative to white, as measured: the noise of the file, raised or not, over its white on the
/// stabilised scale, where green's noise is 1.
float measuredGreenNoise(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise);

/// The mosaic demosaiced by `network`, then denoised in full colour by the method's passes.
std::unique_ptr<Imaging::Stage> makeDemosaicingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                     const Denoise::DenoiseSettings& settings,
                                                     const DemosaicNetwork& network);

} // namespace Arvo::Learned
