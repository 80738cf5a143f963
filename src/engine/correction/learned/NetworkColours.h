#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/learned/BlendingNetwork.h"
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/JointNetwork.h"

#include <memory>

namespace Arvo::Learned {

/// The mosaic in full colour, in linear light, as `network` demosaics it, read as the hand-made stage reads it:
/// dead pixels repaired as `settings` ask for the noise `noise`, that the hand-made stage is given.
std::unique_ptr<Imaging::Stage> makeNetworkColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                   const Denoise::DenoiseSettings& settings,
                                                   const DemosaicNetwork& network);

/// The same as the joint network `network` denoises and demosaics it, told the noise `told`.
std::unique_ptr<Imaging::Stage> makeJointColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                 const Denoise::DenoiseSettings& settings,
                                                 std::shared_ptr<const JointNetwork> network,
                                                 const JointNetwork::Noise& told);

/// The same as the blending network `network` denoises and demosaics it, told the noise `told`; the answer of one that
/// reads a hand-made result held to that result's level in the dark (heldToLevel).
std::unique_ptr<Imaging::Stage> makeBlendingColours(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                    const Denoise::DenoiseSettings& settings,
                                                    std::shared_ptr<const BlendingNetwork> network, const Noise& told);

} // namespace Arvo::Learned
