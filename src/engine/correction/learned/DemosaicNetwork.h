#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Learned {

/// A network that demosaics at full size: unpadded 3 x 3 layers on the mosaic, then on the mosaic and their features
/// together, and a 1 x 1 layer that answers the three colours. Its answer lacks margin() pixels on each side of its
/// input. Any thread may run it; a run keeps to its thread.
class DemosaicNetwork
{
public:
    struct Step
    {
        enum class Kind : std::uint32_t {
            Plain,     ///< 3 x 3 on the step before, rectified.
            WithInput, ///< 3 x 3 on the input cut to the step before's area, then the step before's channels,
                       ///< rectified.
            Pointwise, ///< 1 x 1 on the step before: the last step.
        };
        Kind kind = Kind::Plain;
        int inputs = 0;
        int outputs = 0;
        std::vector<float> weights; ///< Output, input, row, column.
        std::vector<float> biases;
    };

    /// Whether the bytes are a weights file of this kind of network.
    static bool isWeightsFile(std::span<const std::byte> file);
    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static DemosaicNetwork parse(std::span<const std::byte> file);
    /// The networks that the program was built with, read on first use.
    static std::span<const DemosaicNetwork> builtIn();

    /// The most noise that the network serves, green's deviation relative to white.
    float mostNoiseServed() const { return m_mostServed; }
    /// The filter that the network learned on, whose period starts at the top left of its input. The network is the
    /// same at every position, so it serves any filter that is this one shifted.
    const Imaging::ColorFilter& filter() const { return m_filter; }
    /// Whether `filter` is the network's own shifted by some sites.
    bool fits(const Imaging::ColorFilter& filter) const;
    /// How many pixels on each side of its input the answer lacks.
    int margin() const { return m_margin; }

    /// The linear colours over `wanted`, 1 at white, of the mosaic over wanted.grown(margin()) through `filter`, 1 at
    /// white and without white balance; `whiteBalance` is the camera's.
    Imaging::RgbTile run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                         const std::array<float, 3>& whiteBalance, const Imaging::Area& wanted,
                         const std::stop_token& stop) const;

private:
    float m_mostServed = 0;
    Imaging::ColorFilter m_filter;
    std::vector<Step> m_steps;
    int m_margin = 0;
};

/// The mosaic in full colour, in linear light, as `network` demosaics it, read as the hand-made stage reads it:
/// dead pixels repaired as `settings` ask for the noise `noise`, that the hand-made stage is given.
std::unique_ptr<Imaging::Stage> makeNetworkDemosaicStage(const Imaging::Mosaic& mosaic,
                                                         const Denoise::NoiseModel& noise,
                                                         const Denoise::DenoiseSettings& settings,
                                                         const DemosaicNetwork& network);

} // namespace Arvo::Learned
