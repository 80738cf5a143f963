#pragma once

#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/denoise/PixelLoop.h"
#include "engine/correction/denoise/RootCurve.h"

#include <array>

namespace Arvo::Denoise {

/// Maps samples to a scale on which their noise no longer depends on their level (a generalised Anscombe transform),
/// and on which grey has nearly the same value in all channels.
class Stabilizer
{
public:
    Stabilizer(const NoiseModel& noise, const PerChannel& whiteBalance);

    /// The standard deviation of each channel's noise on that scale. Green's is 1.
    const PerChannel& sigmas() const { return m_sigmas; }

    /// Where green's white level lies on that scale.
    float white() const;

    /// The curve of a channel, before its deviation is scaled to `sigmas()`; its `backward` gives linear light, less
    /// the allowance for the bent mean of the noise that `restore` adds.
    RootCurve curve(int channel) const;

    Plane stabilize(const Plane& mosaic, const ColorFilter& filter) const;
    RgbTile stabilize(const RgbTile& fullColor) const;

    /// Maps denoised values back. The mean of bent or cut-off noise is not the bent mean; this allows for it, which
    /// keeps deep shadows free of a cast.
    RgbTile restore(const RgbTile& stabilized) const;

private:
    static constexpr int kBiasSteps = 128;
    using BiasTable = std::array<float, kBiasSteps + 1>;

    static BiasTable measureBias(const ChannelNoise& noise, std::optional<float> floor);

    std::array<ChannelNoise, 3> m_noise;
    PerChannel m_sigmas;
    std::array<BiasTable, 3> m_bias;
};

} // namespace Arvo::Denoise
