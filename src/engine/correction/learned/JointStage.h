#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/learned/BlendingNetwork.h"
#include "engine/correction/learned/JointNetwork.h"

#include <memory>
#include <string>

namespace Arvo::Learned {

/// What the joint network is told of measured noise: each colour's deviation at white and in the dark, as it learned.
JointNetwork::Noise toldNoise(const Denoise::NoiseModel& measured);

/// The mosaic denoised and demosaiced by `network`, told the noise measured in the mosaic; its dead pixels repaired
/// first as `settings` ask for the noise `noise`, that the hand-made stage is given.
std::unique_ptr<Imaging::Stage> makeJointStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                               const Denoise::DenoiseSettings& settings,
                                               std::shared_ptr<const JointNetwork> network);

/// The joint network of the weights file at `path`, read once; throws std::runtime_error if it cannot be read.
std::shared_ptr<const JointNetwork> jointNetworkFrom(const std::string& path);

/// The mosaic denoised and demosaiced by the blending network `network`, as makeJointStage makes it by the joint one.
std::unique_ptr<Imaging::Stage> makeBlendingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                  const Denoise::DenoiseSettings& settings,
                                                  std::shared_ptr<const BlendingNetwork> network);

/// The blending network of the weights file at `path`, read once; throws std::runtime_error if it cannot be read.
std::shared_ptr<const BlendingNetwork> blendingNetworkFrom(const std::string& path);

} // namespace Arvo::Learned
