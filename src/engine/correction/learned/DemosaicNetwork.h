#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/learned/Winograd.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

namespace Arvo::Learned {

/// A network that demosaics the mosaic with unpadded layers. At full size: 3 x 3 layers on the mosaic, then on the
/// mosaic and their features together, and a 1 x 1 layer that answers the three colours. On cells: the mosaic packed
/// into cells of c x c sites, 3 x 3 layers on the cells, the last gated, each cell's answer unpacked into its sites,
/// three or more channels a site, then at full size a 3 x 3 layer that reads the mosaic and those channels, any number
/// of 3 x 3 layers on that one (none in most), and the 1 x 1 layer. The cells are of the filter's period (2 x 2 sites
/// of Bayer, 6 x 6 of X-Trans), whose colours are the same in every cell, each site packed into one channel; or of an
/// edge that divides the period (2 x 2 or 3 x 3 of X-Trans), whose colours differ from cell to cell, each site packed
/// into three channels, one for each colour, of which the site's own colour alone is not 0. Either way the cells lie on
/// the grid that starts where the mosaic's filter repeats the network's own, as they did in training. Its answer lacks
/// margin() pixels on each side of its input, which a network on cells needs to hold whole cells of that grid:
/// inputFor() says where. Any thread may run it; a run keeps to its thread.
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
            Pack,      ///< Of the cell's edge, kernel and step, on the input, not rectified: the first step, onto
                       ///< the grid of cells; its outputs are the sites of a cell of the filter's period, or three
                       ///< for each site of a cell whose edge divides the period.
            Gated,     ///< 3 x 3 on the step before, rectified: the first half of its outputs times the second half.
            Unpack,    ///< 1 x 1 on the step before of k >= 3 channels by the sites of a cell (channel, row,
                       ///< column): the grid of cells becomes one of sites again, of k channels.
        };
        Kind kind = Kind::Plain;
        int inputs = 0;
        int outputs = 0;
        std::vector<float> weights; ///< Output, input, row, column.
        std::vector<float> biases;
        /// A 3 x 3 layer on the step before as Winograd's layer, where the CPU runs it; else none. Consecutive ones
        /// run as a chain. The layer on the input of a network that runs in bands has one where the input and the
        /// step before fill one block side by side, and leads any 3 x 3 layers after it.
        std::optional<WinogradLayer> fast;
    };

    /// Reads the weights file of the training program; throws std::runtime_error if it is malformed.
    static DemosaicNetwork parse(std::span<const std::byte> file);
    /// The networks that the program was built with, read on first use.
    static std::span<const DemosaicNetwork> builtIn();
    /// The network of a weights file, read once for the program; throws std::runtime_error if it cannot be read or is
    /// malformed.
    static const DemosaicNetwork& fromFile(const std::string& path);
    /// The most noise that any of them serves, read from their files' headers alone.
    static float mostNoiseServedBuiltIn();

    /// The most noise that the network serves, green's deviation relative to white.
    float mostNoiseServed() const { return m_mostServed; }
    /// The filter that the network learned on, whose period starts at the top left of its input. The network is the
    /// same at every position, so it serves any filter that is this one shifted.
    const Imaging::ColorFilter& filter() const { return m_filter; }
    /// Whether `filter` is the network's own shifted by some sites.
    bool fits(const Imaging::ColorFilter& filter) const;
    /// Whether its layers after the first work on cells.
    bool onCells() const { return m_packed; }
    /// The edge of its cells in sites, if it works on cells: its filter's period or a divisor of it.
    int cell() const { return m_cell; }
    /// How many pixels on each side of its input the answer lacks: one for each 3 x 3 layer at full size (those after
    /// the cells' too), the cell's edge for each on cells.
    int margin() const { return m_margin; }
    /// The multiplications of its layers for each pixel of the answer; a layer on cells shares its own among the
    /// sites of a cell.
    double work() const { return m_work; }
    /// The area of the mosaic through `filter`, which the network must fit, that it reads to answer for `wanted`:
    /// wanted.grown(margin()), and for a network on cells grown further to whole cells, on the grid that starts where
    /// `filter` repeats the network's own.
    Imaging::Area inputFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const;

    /// The rows of its answer that a network on cells computes at a time at full size, by default.
    static constexpr int kBandRows = 32;

    /// The linear colours over `wanted`, 1 at white, of the mosaic over inputFor(wanted, filter) through `filter`, 1
    /// at white and without white balance; `whiteBalance` is the camera's. A network on cells whose 3 x 3 layers, on
    /// the cells and after the layer that reads the mosaic, run by Winograd's filtering runs all its steps band by
    /// band, about `rows` of the answer at a time, so that no layer at full size is held whole; the answer is the same
    /// for any `rows`.
    Imaging::RgbTile run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                         const std::array<float, 3>& whiteBalance, const Imaging::Area& wanted,
                         const std::stop_token& stop, int rows = kBandRows) const;

private:
    Imaging::RgbTile runInBands(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                const std::array<float, 3>& gains, const Imaging::Area& wanted, int rows,
                                const std::stop_token& stop) const;

    float m_mostServed = 0;
    Imaging::ColorFilter m_filter;
    std::vector<Step> m_steps;
    int m_margin = 0;
    double m_work = 0;
    /// Whether the layers after the first work on cells, and their edge.
    bool m_packed = false;
    int m_cell = 0;
    /// Whether run() takes its steps band by band.
    bool m_inBands = false;
};

} // namespace Arvo::Learned
