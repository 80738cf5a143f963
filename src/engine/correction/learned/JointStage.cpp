#include "engine/correction/learned/JointStage.h"

#include "engine/correction/learned/NetworkColours.h"
#include "engine/correction/learned/WeightsFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {

namespace {

/// The least read noise, in electrons, of the files the networks learned on (train/joint.py's READ_ELECTRONS).
constexpr float kLeastReadElectrons = 0.6f;

} // namespace

JointNetwork::Noise toldNoise(const Denoise::NoiseModel& measured)
{
    JointNetwork::Noise told;
    for (std::size_t colour = 0; colour < 3; ++colour) {
        const Denoise::ChannelNoise& noise = measured.channels[colour];
        told.atWhite[colour] = std::sqrt(noise.variance(1));
        // A photograph without dark parts leaves the fit little to find its read noise by, and it may come out at
        // next to none; told so, a network leaves the noise of every level as it is. No sensor is that clean: the
        // network is told no less than the least it learned on, at the electrons at white that the shot noise says.
        const float electrons = 1 / std::max(noise.shot, 1e-12f);
        told.inDark[colour] = std::max(std::sqrt(noise.read), kLeastReadElectrons / electrons);
    }
    return told;
}

std::unique_ptr<Imaging::Stage> makeJointStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                               const Denoise::DenoiseSettings& settings,
                                               std::shared_ptr<const JointNetwork> network)
{
    return makeJointColours(mosaic, noise, settings, std::move(network),
                            toldNoise(Denoise::measuredNoise(mosaic, noise)));
}

namespace {

/// The network of kind `Network` of the weights file at `path`, read once for each path.
template <typename Network>
std::shared_ptr<const Network> networkFrom(const std::string& path, const std::string& what)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Network>> read;
    const std::scoped_lock lock(mutex);
    if (const auto found = read.find(path); found != read.end())
        return found->second;
    auto network = std::make_shared<const Network>(Network::parse(WeightsFile::read(path, what)));
    return read.emplace(path, std::move(network)).first->second;
}

} // namespace

std::shared_ptr<const JointNetwork> jointNetworkFrom(const std::string& path)
{
    return networkFrom<JointNetwork>(path, "the joint network's weights");
}

std::unique_ptr<Imaging::Stage> makeBlendingStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                                  const Denoise::DenoiseSettings& settings,
                                                  std::shared_ptr<const BlendingNetwork> network)
{
    return makeBlendingColours(mosaic, noise, settings, std::move(network),
                               toldNoise(Denoise::measuredNoise(mosaic, noise)));
}

std::shared_ptr<const BlendingNetwork> blendingNetworkFrom(const std::string& path)
{
    return networkFrom<BlendingNetwork>(path, "the blending network's weights");
}

} // namespace Arvo::Learned
