#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Stage.h"

#include <memory>
#include <span>

namespace Arvo::Learned {

class Network;

/// A mosaic denoised by hand and corrected by the network of `networks` whose cells fit its filter and that serves its
/// noise, or, near a bound between two networks, by each of them, their results blended by the measured noise
/// (Network::servingShares); throws std::invalid_argument if no network's cells fit. The networks are chosen as for
/// noise of at least `leastDeviation`, green's deviation relative to white.
std::unique_ptr<Imaging::Stage> makeCorrectorStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   std::span<const Network> networks, float leastDeviation = 0);

} // namespace Arvo::Learned
