#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/learned/CellLayers.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace Arvo::Learned {

/// One network that denoises and demosaics a Bayer mosaic at any noise it is told, as train/joint.py trains it. It is
/// U-shaped on the cells of 2 x 2 sites: a finest level of 3 x 3 layers, the first reading the noise too; after
/// branchAfter of them the features and the noise go down by 2 x 2 layers of stride 2 to a grid of half the cells and
/// from there to one of a quarter, whose answer comes back up through a 1 x 1 layer and a shuffle of its channels into
/// 2 x 2 positions, added before the rectifier of a layer of the level above, over the area both cover. The finest
/// level's last layer is gated; its answer is unpacked into the sites, and the coded mosaic and that go through a
/// 3 x 3 and a 1 x 1 layer at full size. Every layer is unpadded. The coarser grids start at fixed offsets from the
/// input's first site, so an input that starts on the photograph's grid of grid() pixels gets the answer of the same
/// crop of the whole: inputFor() says where. Any thread may run it; a run keeps to its thread.
class JointNetwork
{
public:
    /// The noise it is told.
    using Noise = Learned::Noise;
    using Layer = CellLayer;

    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static JointNetwork parse(std::span<const std::byte> file);

    /// How many pixels on each side of its input the answer lacks.
    int margin() const { return m_margin; }
    /// The multiplications of its layers for each pixel of the answer.
    double work() const { return m_work; }
    /// Whether it works on `filter`: a Bayer filter.
    static bool fits(const Imaging::ColorFilter& filter);
    /// The area of the mosaic through `filter` that it reads to answer for `wanted`: wanted.grown(margin()), grown to
    /// start on the grid of kGrid pixels laid where the filter repeats the network's own cell, and to whole steps of
    /// it.
    Imaging::Area inputFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const;

    /// The rows of its answer that the layers at full size compute at a time.
    static constexpr int kBandRows = 32;

    /// The linear colours over `wanted`, 1 at white, of the mosaic over inputFor(wanted, filter) through `filter`, 1
    /// at white and without white balance, of the noise `noise`; `whiteBalance` is the camera's.
    Imaging::RgbTile run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                         const std::array<float, 3>& whiteBalance, const Noise& noise, const Imaging::Area& wanted,
                         const std::stop_token& stop) const;

private:
    Imaging::ColorFilter m_filter;
    int m_features = 0;
    int m_branchAfter = 0;
    int m_joinAt = 0;
    int m_coarseBefore = 0;
    int m_noiseChannels = 0;
    int m_grid = 0;
    Layer m_pack;
    /// The first of the finest level's layers reads the packed input and the noise side by side.
    std::vector<Layer> m_fine;
    Layer m_down;
    std::vector<Layer> m_coarseBeforeLayers;
    Layer m_downMore;
    std::vector<Layer> m_coarsest;
    Layer m_upMore;
    std::vector<Layer> m_coarseAfter;
    Layer m_up;
    Layer m_unpack;
    Layer m_post;
    Layer m_output;
    int m_margin = 0;
    double m_work = 0;
};

} // namespace Arvo::Learned
