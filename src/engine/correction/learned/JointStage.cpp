#include "engine/correction/learned/JointStage.h"

#include "engine/correction/learned/NetworkColours.h"
#include "engine/correction/learned/WeightsFile.h"

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {

JointNetwork::Noise toldNoise(const Denoise::NoiseModel& measured)
{
    JointNetwork::Noise told;
    for (std::size_t colour = 0; colour < 3; ++colour) {
        const Denoise::ChannelNoise& noise = measured.channels[colour];
        told.atWhite[colour] = std::sqrt(noise.variance(1));
        told.inDark[colour] = std::sqrt(noise.read);
    }
    return told;
}

std::unique_ptr<Imaging::Stage> makeJointStage(const Imaging::Mosaic& mosaic, const Denoise::NoiseModel& noise,
                                               const Denoise::DenoiseSettings& settings,
                                               std::shared_ptr<const JointNetwork> network)
{
    return makeJointColours(mosaic, noise, settings, std::move(network), toldNoise(Denoise::measureNoise(mosaic)));
}

std::shared_ptr<const JointNetwork> jointNetworkFrom(const std::string& path)
{
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const JointNetwork>> read;
    const std::scoped_lock lock(mutex);
    if (const auto found = read.find(path); found != read.end())
        return found->second;
    auto network = std::make_shared<const JointNetwork>(
        JointNetwork::parse(WeightsFile::read(path, "the joint network's weights")));
    return read.emplace(path, std::move(network)).first->second;
}

} // namespace Arvo::Learned
