#include "engine/correction/learned/JointNetwork.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/CellLayers.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/WeightsFile.h"

#include <dnnl.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

using Layer = JointNetwork::Layer;
using Imaging::Area;

constexpr int kColors = 3;
/// Of the packed input, one for each site of a cell.
constexpr int kPacked = 4;
/// The most layers of a level.
constexpr std::uint32_t kMostLayers = 64;

Layer readLayer(Reader& reader, int edge, int inputs, int outputs)
{
    return Learned::readLayer(reader, edge, inputs, outputs, "joint network");
}

/// The weights of the inputs [first, first + count) of the layer.
std::vector<float> inputsOf(const Layer& layer, int first, int count)
{
    return Learned::inputsOf(layer.weights, layer.outputs, layer.inputs, layer.edge * layer.edge, first, count);
}

} // namespace

JointNetwork JointNetwork::parse(std::span<const std::byte> file)
{
    WeightsFile weights = WeightsFile::parseAs(file, WeightsFile::Kind::Joint);
    Reader& reader = weights.body();
    JointNetwork network;
    network.m_filter = weights.filter();
    if (network.m_filter.period() != 2)
        throw std::runtime_error("The joint network works on a filter of another period than Bayer's");
    std::array<std::uint32_t, 11> fields{};
    for (std::uint32_t& field : fields)
        field = reader.take<std::uint32_t>();
    const auto [features, coarse, coarsest, fineLayers, branchAfter, joinAt, coarseBefore, coarseAfter, coarsestLayers,
                noiseChannels, grid] = fields;
    const auto channels = {features, coarse, coarsest, noiseChannels};
    if (std::ranges::any_of(channels, [](std::uint32_t c) { return c == 0 || c > kMaxChannels / 4; })
        || fineLayers > kMostLayers || coarseBefore > kMostLayers || coarseAfter > kMostLayers
        || coarsestLayers > kMostLayers)
        throw std::runtime_error("The joint network has a level of an impossible size");
    // The noise of each site of a cell, and each colour's deviation at white and in the dark.
    if (noiseChannels != kPacked + 6)
        throw std::runtime_error("The joint network reads other channels of noise");
    // The branch must leave whole cells of both coarser grids on an input of whole steps of the grid, and join a
    // layer of the finest level before its last, which is gated.
    if (branchAfter < 1 || branchAfter % 2 != 0 || joinAt < branchAfter || joinAt + 1 >= fineLayers || coarseAfter < 1
        || grid == 0 || grid % 8 != 0 || grid > 64)
        throw std::runtime_error("The joint network's levels do not fit together");
    const int f = int(features), c = int(coarse), cc = int(coarsest), n = int(noiseChannels);
    network.m_features = f;
    network.m_branchAfter = int(branchAfter);
    network.m_joinAt = int(joinAt);
    network.m_coarseBefore = int(coarseBefore);
    network.m_noiseChannels = n;
    network.m_grid = int(grid);

    network.m_pack = readLayer(reader, 2, kColors, kPacked);
    const Layer noiseIn = readLayer(reader, 3, n, f);
    network.m_fine.push_back(readLayer(reader, 3, kPacked, f));
    for (std::uint32_t i = 1; i < fineLayers; ++i)
        network.m_fine.push_back(readLayer(reader, 3, f, i + 1 == fineLayers ? 2 * f : f));
    network.m_down = readLayer(reader, 2, f + n, c);
    for (std::uint32_t i = 0; i < coarseBefore; ++i)
        network.m_coarseBeforeLayers.push_back(readLayer(reader, 3, c, c));
    network.m_downMore = readLayer(reader, 2, c, cc);
    for (std::uint32_t i = 0; i < coarsestLayers; ++i)
        network.m_coarsest.push_back(readLayer(reader, 3, cc, cc));
    network.m_upMore = readLayer(reader, 1, cc, 4 * c);
    for (std::uint32_t i = 0; i < coarseAfter; ++i)
        network.m_coarseAfter.push_back(readLayer(reader, 3, c, c));
    network.m_up = readLayer(reader, 1, c, 4 * f);
    network.m_unpack = readLayer(reader, 1, f, 4 * kColors);
    network.m_post = readLayer(reader, 3, 2 * kColors, f);
    network.m_output = readLayer(reader, 1, f, kColors);
    if (!reader.atEnd())
        throw std::runtime_error("The joint network's weights go on past its last layer");

    // The first layer reads the packed input and the noise side by side, with both biases.
    const Layer first = network.m_fine.front();
    Layer& merged = network.m_fine.front();
    merged.inputs = kPacked + n;
    merged.outputs = f;
    merged.weights.assign(std::size_t(f) * merged.inputs * 9, 0.0f);
    for (int output = 0; output < f; ++output) {
        std::copy_n(first.weights.begin() + std::ptrdiff_t(output) * kPacked * 9, kPacked * 9,
                    merged.weights.begin() + std::ptrdiff_t(output) * merged.inputs * 9);
        std::copy_n(noiseIn.weights.begin() + std::ptrdiff_t(output) * n * 9, n * 9,
                    merged.weights.begin() + (std::ptrdiff_t(output) * merged.inputs + kPacked) * 9);
    }
    merged.biases.assign(std::size_t(f), 0.0f);
    for (int output = 0; output < f; ++output)
        merged.biases[std::size_t(output)] = first.biases[std::size_t(output)] + noiseIn.biases[std::size_t(output)];
    for (std::size_t i = 0; i < network.m_fine.size(); ++i)
        makeFast(network.m_fine[i], i + 1 == network.m_fine.size());
    for (auto* level : {&network.m_coarseBeforeLayers, &network.m_coarsest, &network.m_coarseAfter})
        for (Layer& layer : *level)
            makeFast(layer);
    makeFast(network.m_post);

    // As train/joint.py's margin(): the finest level's cells that the coarse levels take, the layers after the join,
    // and the layer at full size.
    const int reach = int(branchAfter + 2 * coarseBefore + 4 * coarsestLayers + 2 * (coarseAfter - 1));
    network.m_margin = 2 * (std::max(reach, int(joinAt) + 1) + int(fineLayers) - 1 - int(joinAt)) + 1;
    const auto work = [](const Layer& layer, double pixels) { return double(layer.weights.size()) / pixels; };
    network.m_work = work(network.m_pack, 4) + work(network.m_down, 16) + work(network.m_downMore, 64)
                     + work(network.m_upMore, 64) + work(network.m_up, 16) + work(network.m_unpack, 4)
                     + work(network.m_post, 1) + work(network.m_output, 1);
    for (const Layer& layer : network.m_fine)
        network.m_work += work(layer, 4);
    for (const auto* level : {&network.m_coarseBeforeLayers, &network.m_coarseAfter})
        for (const Layer& layer : *level)
            network.m_work += work(layer, 16);
    for (const Layer& layer : network.m_coarsest)
        network.m_work += work(layer, 64);
    return network;
}

bool JointNetwork::fits(const Imaging::ColorFilter& filter)
{
    return filter.period() == 2;
}

Imaging::Area JointNetwork::inputFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const
{
    const std::array<int, 2> origin = cellOrigin(filter, m_filter);
    const Area grown = wanted.grown(m_margin);
    return grown.moved(-origin[0], -origin[1]).aligned(m_grid).moved(origin[0], origin[1]);
}

Imaging::RgbTile JointNetwork::run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                   const std::array<float, 3>& whiteBalance, const Noise& noise,
                                   const Imaging::Area& wanted, const std::stop_token& stop) const
{
    const Area input = inputFor(wanted, filter);
    if (!mosaic.area().contains(input))
        throw std::logic_error("The joint network's input does not cover its margin");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const int block = Tensor::block();
    const BalancedNoise balanced(noise, whiteBalance);
    const std::array<float, 3>& gains = balanced.gains;

    // Areas are in cells of the finest grid from the input's first, and the coarser grids start where its branch
    // does: a coarse cell p covers the finest cells branchAfter + 2 p and on, a coarsest cell q the coarse cells
    // coarseBefore + 2 q and on.
    const Area cells{0, 0, input.width / 2, input.height / 2};
    const CellInput cellInput{mosaic, filter, input, balanced};
    // The packed input and the noise side by side, or the noise alone.
    const auto noiseMaps = [&](const Area& area, bool packed) {
        const int offset = packed ? kPacked : 0;
        Tensor maps(offset + m_noiseChannels, area);
        if (packed)
            cellInput.writePacked(maps, 0, m_pack);
        cellInput.writeNoise(maps, offset);
        return maps;
    };

    // The finest level on from its branch needs only the cells that the answer over `wanted` reads, and the layers
    // before its join those around them.
    const int after = int(m_fine.size()) - 1 - m_joinAt;
    const Area needed = Area::fromEdges(wanted.x - 1 - input.x, wanted.y - 1 - input.y, wanted.right() + 1 - input.x,
                                        wanted.bottom() + 1 - input.y)
                            .reduced(2)
                            .grown(after);
    const std::span<const Layer> onwards = std::span(m_fine).subspan(std::size_t(m_branchAfter));
    const std::size_t toJoin = std::size_t(m_joinAt - m_branchAfter);

    // The finest level to its branch, then down to the coarse grid with the noise; of the finest level only what
    // goes on is kept.
    std::optional<Tensor> y;
    std::optional<Tensor> x;
    {
        const Tensor branch =
            chained(stream, std::span(m_fine).first(std::size_t(m_branchAfter)), noiseMaps(cells, true), false, stop);
        const std::vector<float> ownWeights = inputsOf(m_down, 0, m_features);
        const std::vector<float> noiseWeights = inputsOf(m_down, m_features, m_noiseChannels);
        y.emplace(m_down.outputs, Area::fromEdges(0, 0, branch.area().width / 2, branch.area().height / 2));
        Convolution{ownWeights.data(), m_features, m_down.outputs, 2, m_down.biases.data(), false, false, 2}.run(
            stream, branch, *y);
        Convolution{noiseWeights.data(), m_noiseChannels, m_down.outputs, 2, nullptr, true, true, 2}.run(
            stream, noiseMaps(branch.area(), false), *y);
        x.emplace(cropped(branch, needed.grown(int(toJoin) + 1)));
    }
    Imaging::throwIfStopped(stop);
    y = chained(stream, m_coarseBeforeLayers, *y, false, stop);
    const Area coarsestCells = Area::fromEdges(0, 0, y->area().width / 2, y->area().height / 2);
    const Tensor z = chained(stream, m_coarsest, pointwise(stream, m_downMore, *y, coarsestCells, true), false, stop);
    Imaging::throwIfStopped(stop);

    // Back up to the coarse grid, joined before the rectifier of its first layer after, over the area both cover.
    const Tensor back = shuffled(pointwise(stream, m_upMore, z, z.area(), false), m_coarseBefore);
    const Area coarseMeet = y->area().grown(-1).intersected(back.area());
    Tensor joined = convolved(stream, m_coarseAfter.front(), cropped(*y, coarseMeet.grown(1)), false);
    y.reset();
    addRectified(joined, back);
    const Tensor up =
        shuffled(pointwise(stream, m_up, chained(stream, std::span(m_coarseAfter).subspan(1), joined, false, stop),
                           joined.area().grown(-int(m_coarseAfter.size() - 1)), false),
                 m_branchAfter);
    Imaging::throwIfStopped(stop);

    // The finest level on, joined at its layer joinAt.
    if (!up.area().contains(needed))
        throw std::logic_error("The joint network's levels do not cover its answer");
    x = chained(stream, onwards.first(toJoin), *x, false, stop);
    Tensor fine = convolved(stream, onwards[toJoin], *x, false);
    x.reset();
    addRectified(fine, up);
    fine = chained(stream, onwards.subspan(toJoin + 1), fine, true, stop);
    Imaging::throwIfStopped(stop);

    // Each cell's answer into its sites, in image coordinates.
    const Area sitesArea = fine.area().enlarged(2).moved(input.x, input.y);
    Tensor cellColours = pointwise(stream, m_unpack, fine, fine.area(), false);
    Tensor sites = shuffled(cellColours, 0);
    {
        Tensor moved(kColors, sitesArea);
        for (int y = 0; y < sitesArea.height; ++y)
            std::copy_n(sites.row(0, sites.area().y + y), std::size_t(sitesArea.width) * block,
                        moved.row(0, sitesArea.y + y));
        sites = std::move(moved);
    }

    // The layers at full size, a band of rows of the answer at a time, on the coded mosaic and the sites' colours.
    Imaging::RgbTile colours(wanted);
    for (int top = wanted.y; top < wanted.bottom(); top += kBandRows) {
        Imaging::throwIfStopped(stop);
        const Area band = Area::fromEdges(wanted.x, top, wanted.right(), std::min(top + kBandRows, wanted.bottom()));
        const Area read = band.grown(1);
        Tensor both(2 * kColors, read);
        for (int y = read.y; y < read.bottom(); ++y) {
            float* row = both.row(0, y);
            const float* from = sites.row(0, y) + std::ptrdiff_t(read.x - sitesArea.x) * block;
            for (int x = read.x; x < read.right(); ++x, row += block, from += block) {
                const int colour = filter.at(x, y);
                std::fill_n(row, kColors, 0.0f);
                row[colour] = coded(mosaic.at(x, y) * gains[std::size_t(colour)]);
                std::copy_n(from, kColors, row + kColors);
            }
        }
        const Tensor full = convolved(stream, m_post, both, true);
        const Tensor answer = pointwise(stream, m_output, full, full.area(), false);
        for (int channel = 0; channel < kColors; ++channel) {
            const float gain = gains[std::size_t(channel)];
            for (int y = band.y; y < band.bottom(); ++y) {
                float* row = colours[channel].row(y);
                const float* from = answer.row(channel, y);
                for (int x = 0; x < band.width; ++x)
                    row[x] = linearOf(from[std::ptrdiff_t(x) * block]) / gain;
            }
        }
    }
    return colours;
}

} // namespace Arvo::Learned
