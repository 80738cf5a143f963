#include "engine/correction/learned/DemosaicNetwork.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/BuiltInWeights.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/WeightsFile.h"

#include <dnnl.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Arvo::Learned {
namespace {

constexpr std::uint32_t kMostSteps = 256;
/// The input: a plane of each colour, at its own sites.
constexpr int kColors = 3;
/// The largest edge of a network's cells: X-Trans's period.
constexpr int kMostEdge = 6;

using Kind = DemosaicNetwork::Step::Kind;
using dnnl::memory;

/// The edge of a step's kernel, of a network on cells of `cell` x `cell` sites.
int edgeOf(Kind kind, int cell)
{
    switch (kind) {
    case Kind::Pointwise:
    case Kind::Unpack:
        return 1;
    case Kind::Pack:
        return cell;
    default:
        return 3;
    }
}

/// The edge of the cells that a packing layer of `outputs` channels packs the input into, through a filter of
/// `period`: the period, each site one channel, or an edge that divides it, each site three, one for each colour, as
/// the cells' colours differ from cell to cell; 0 if none.
int cellOf(int outputs, int period)
{
    if (outputs == period * period)
        return period;
    for (int edge = 1; edge <= period; ++edge)
        if (period % edge == 0 && outputs == kColors * edge * edge)
            return edge;
    return 0;
}

/// A step of a network through a filter of `period`.
DemosaicNetwork::Step readStep(Reader& reader, int period)
{
    DemosaicNetwork::Step step;
    const auto kind = reader.take<std::uint32_t>();
    if (kind > std::uint32_t(Kind::Unpack))
        throw std::runtime_error("The demosaicing network has a step of an unknown kind");
    step.kind = Kind(kind);
    step.inputs = int(reader.take<std::uint32_t>());
    step.outputs = int(reader.take<std::uint32_t>());
    if (step.inputs <= 0 || step.outputs <= 0 || step.inputs > kMaxChannels || step.outputs > kMaxChannels)
        throw std::runtime_error("The demosaicing network has a layer of an impossible size");
    // A packing layer's outputs are the sites of a cell, whose edge is also its kernel's: read no further if they are
    // of no cell that fits its filter's period.
    const int cell = step.kind == Kind::Pack ? cellOf(step.outputs, period) : 0;
    if (step.kind == Kind::Pack && cell == 0)
        throw std::runtime_error("The demosaicing network packs its input into " + std::to_string(step.outputs)
                                 + " channels a cell: neither the " + std::to_string(period * period)
                                 + " sites of its filter's period nor three for each site of a cell whose edge"
                                   " divides the period");
    const int edge = edgeOf(step.kind, cell);
    step.weights = reader.floats(std::size_t(step.inputs) * step.outputs * edge * edge);
    step.biases = reader.floats(step.outputs);
    // A gated layer's two halves run as one layer where each half fills whole vectors of 8 channels, multiplied as
    // its outputs are transformed.
    const bool wholeHalves = step.kind == Kind::Gated && step.outputs % 16 == 0;
    if (WinogradLayer::available() && (step.kind == Kind::Plain || wholeHalves))
        step.fast.emplace(step.weights.data(), step.biases.data(), step.inputs, step.outputs, step.kind == Kind::Gated);
    return step;
}

/// Follows the channels and the grid through the steps and returns the margin that the 3 x 3 layers take: a pixel at
/// full size, a cell of `cell` pixels on cells.
int checkShapes(std::span<const DemosaicNetwork::Step> steps, int cell)
{
    int channels = kColors, margin = 0;
    bool onCells = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const DemosaicNetwork::Step& step = steps[i];
        const bool first = i == 0, last = i + 1 == steps.size();
        const int expected =
            step.kind == Kind::WithInput ? kColors + channels : (step.kind == Kind::Pack ? kColors : channels);
        if (step.inputs != expected || (step.kind == Kind::WithInput && first))
            throw std::runtime_error("The demosaicing network's layers do not fit together");
        if ((step.kind == Kind::Pointwise) != last || (last && step.outputs != kColors))
            throw std::runtime_error("The demosaicing network does not end in one 1 x 1 layer of the three colours");
        if (step.kind == Kind::Pack && !first)
            throw std::runtime_error("The demosaicing network packs its input into cells after its first step");
        const bool cellStep = step.kind == Kind::Gated || step.kind == Kind::Unpack;
        const bool siteStep = step.kind == Kind::WithInput || step.kind == Kind::Pointwise;
        if ((cellStep && !onCells) || (siteStep && onCells))
            throw std::runtime_error("The demosaicing network's layers do not keep to the grid of cells they work on");
        // An unpacking layer gives each site of a cell the same number of channels, at least its colours'.
        const int sites = cell * cell;
        if ((step.kind == Kind::Gated && step.outputs % 2 != 0)
            || (step.kind == Kind::Unpack && (step.outputs % sites != 0 || step.outputs / sites < kColors)))
            throw std::runtime_error("The demosaicing network has a gated or unpacking layer of the wrong size");
        channels = step.kind == Kind::Gated ? step.outputs / 2
                                            : (step.kind == Kind::Unpack ? step.outputs / sites : step.outputs);
        if (edgeOf(step.kind, cell) == 3)
            margin += onCells ? cell : 1;
        onCells = (onCells || step.kind == Kind::Pack) && step.kind != Kind::Unpack;
    }
    return margin;
}

double workOf(std::span<const DemosaicNetwork::Step> steps, int cell)
{
    double work = 0;
    bool onCells = false;
    for (const DemosaicNetwork::Step& step : steps) {
        onCells = onCells || step.kind == Kind::Pack;
        const int edge = edgeOf(step.kind, cell);
        // A layer on cells answers for the cell x cell pixels of a cell at once.
        work += double(step.inputs) * step.outputs * edge * edge / (onCells ? cell * cell : 1);
        onCells = onCells && step.kind != Kind::Unpack;
    }
    return work;
}

/// The grid of cells of `edge` x `edge` sites that a network on cells works on: from where the mosaic's filter
/// repeats the network's own, as in training, for an edge that divides the period as for the period itself.
class Cells
{
public:
    Cells(const Imaging::ColorFilter& filter, const Imaging::ColorFilter& own, int edge)
        : m_edge(edge)
        , m_origin(CellGrid(filter, own).origin())
    {}

    int edge() const { return m_edge; }

    Imaging::Area covering(const Imaging::Area& pixels) const
    {
        const auto [x, y] = m_origin;
        return Imaging::Area::fromEdges(
            Imaging::floorDiv(pixels.x - x, m_edge), Imaging::floorDiv(pixels.y - y, m_edge),
            Imaging::ceilDiv(pixels.right() - x, m_edge), Imaging::ceilDiv(pixels.bottom() - y, m_edge));
    }

    Imaging::Area pixelsOf(const Imaging::Area& cells) const
    {
        return {m_origin[0] + m_edge * cells.x, m_origin[1] + m_edge * cells.y, m_edge * cells.width,
                m_edge * cells.height};
    }

private:
    int m_edge;
    std::array<int, 2> m_origin;
};

/// The weights of the inputs [first, first + count) of a 3 x 3 layer of `inputs` channels.
std::vector<float> inputsOf(const DemosaicNetwork::Step& step, int first, int count)
{
    return Learned::inputsOf(step.weights, step.outputs, step.inputs, 9, first, count);
}

float toCoded(float linear)
{
    const float v = std::clamp(linear, 0.0f, 1.0f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

float toLinear(float coded)
{
    return coded <= 0.04045f ? coded / 12.92f : std::pow((std::max(coded, 0.0f) + 0.055f) / 1.055f, 2.4f);
}

/// The white balance divided by its largest gain: the network reads no colour above white.
std::array<float, 3> gainsOf(const std::array<float, 3>& whiteBalance)
{
    const float largest = *std::ranges::max_element(whiteBalance);
    return {whiteBalance[0] / largest, whiteBalance[1] / largest, whiteBalance[2] / largest};
}

/// Each sample of the mosaic over `area`, balanced and coded.
Imaging::Plane codedOf(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                       const std::array<float, 3>& gains, const Imaging::Area& area)
{
    Imaging::Plane coded(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        float* row = coded.row(y);
        const float* samples = mosaic.row(y) - mosaic.area().x;
        for (int x = area.x; x < area.right(); ++x) {
            const float balanced = samples[x] * gains[std::size_t(filter.at(x, y))];
            row[x - area.x] = balanced > 0 ? toCoded(balanced) : 0;
        }
    }
    return coded;
}

/// Each colour at its own sites, of the mosaic coded (codedOf), and 0 elsewhere, over `area`: the first three of
/// `channels`, the others left at 0 for the caller, where they share the first block.
Tensor planesOf(const Imaging::Plane& coded, const Imaging::ColorFilter& filter, const Imaging::Area& area,
                int channels = kColors)
{
    Tensor planes(channels, area);
    const int block = Tensor::block();
    for (int y = area.y; y < area.bottom(); ++y) {
        float* row = planes.row(0, y);
        const float* samples = coded.row(y) - coded.area().x;
        for (int x = area.x; x < area.right(); ++x, row += block) {
            std::fill_n(row, kColors, 0.0f);
            row[filter.at(x, y)] = samples[x];
        }
    }
    return planes;
}

/// The channels of each cell's sites, in the order (channel, row, column), onto the grid of sites.
Tensor unpacked(const Tensor& cellChannels, const Cells& cells)
{
    const int edge = cells.edge(), block = Tensor::block();
    const int channels = cellChannels.channels() / (edge * edge);
    const Imaging::Area& area = cellChannels.area();
    Tensor sites(channels, cells.pixelsOf(area));
    for (int channel = 0; channel < channels; ++channel)
        for (int y = 0; y < sites.area().height; ++y) {
            float* row = sites.row(channel, sites.area().y + y);
            for (int x = 0; x < sites.area().width; ++x) {
                const int site = (channel * edge + y % edge) * edge + x % edge;
                row[std::ptrdiff_t(x) * block] =
                    cellChannels.row(site, area.y + y / edge)[std::ptrdiff_t(x / edge) * block];
            }
        }
    return sites;
}

/// The channels of each cell's sites, in the order (channel, row, column), as channels [first, first + their count)
/// of `into`, over its area, which the cells' sites cover.
void unpackInto(const Tensor& cellChannels, const Cells& cells, Tensor& into, int first)
{
    const int edge = cells.edge(), block = Tensor::block();
    const int channels = cellChannels.channels() / (edge * edge);
    const Imaging::Area& area = into.area();
    const Imaging::Area cellArea = cells.covering(area);
    if (!cellChannels.area().contains(cellArea) || edge > kMostEdge)
        throw std::logic_error("Sites unpacked from cells that do not cover them");
    const Imaging::Area sitesOf = cells.pixelsOf(cellArea);
    const std::ptrdiff_t left = std::ptrdiff_t(cellArea.x - cellChannels.area().x) * block;
    for (int channel = 0; channel < channels; ++channel)
        for (int y = area.y; y < area.bottom(); ++y) {
            const int cellRow = cellArea.y + (y - sitesOf.y) / edge, siteRow = (y - sitesOf.y) % edge;
            // The row's sites of each column of a cell.
            std::array<const float*, kMostEdge> columns{};
            for (int column = 0; column < edge; ++column)
                columns[std::size_t(column)] =
                    cellChannels.row((channel * edge + siteRow) * edge + column, cellRow) + left;
            float* row = into.row(first + channel, y);
            int column = (area.x - sitesOf.x) % edge;
            std::ptrdiff_t cell = std::ptrdiff_t((area.x - sitesOf.x) / edge) * block;
            for (int x = 0; x < area.width; ++x) {
                row[std::ptrdiff_t(x) * block] = columns[std::size_t(column)][cell];
                if (++column == edge) {
                    column = 0;
                    cell += block;
                }
            }
        }
}

/// The columns of `area`, within the rows and columns of `from`, of all its channels.
Tensor cutTo(const Tensor& from, const Imaging::Area& area)
{
    Tensor cut(from.channels(), area);
    const std::ptrdiff_t offset = std::ptrdiff_t(area.x - from.area().x) * Tensor::block();
    const std::size_t count = std::size_t(area.width) * Tensor::block();
    for (int channel = 0; channel < from.channels(); channel += Tensor::block())
        for (int y = area.y; y < area.bottom(); ++y)
            std::copy_n(from.row(channel, y) + offset, count, cut.row(channel, y));
    return cut;
}

/// Copies the rows that the tensors share, of the same columns and channels.
void copyRows(const Tensor& from, Tensor& to)
{
    const Imaging::Area shared = from.area().intersected(to.area());
    if (shared.width != to.area().width || from.area().width != to.area().width
        || from.blockedChannels() != to.blockedChannels())
        throw std::logic_error("Rows of tensors that do not fit together");
    const std::size_t count = std::size_t(shared.width) * Tensor::block();
    for (int channel = 0; channel < to.channels(); channel += Tensor::block())
        for (int y = shared.y; y < shared.bottom(); ++y)
            std::copy_n(from.row(channel, y), count, to.row(channel, y));
}

/// The answer coded, over `rows` within the colours' area, into the colours in linear light.
void toColours(const Tensor& coded, const std::array<float, 3>& gains, const Imaging::Area& rows,
               Imaging::RgbTile& colours)
{
    const int block = Tensor::block();
    // A position's colours lie side by side: all three in one pass over the rows.
    for (int y = rows.y; y < rows.bottom(); ++y) {
        std::array<float*, kColors> to{};
        for (int channel = 0; channel < kColors; ++channel)
            to[std::size_t(channel)] = colours[channel].row(y) + (rows.x - colours.area().x);
        const float* from = coded.row(0, y) + std::ptrdiff_t(rows.x - coded.area().x) * block;
        for (int x = 0; x < rows.width; ++x, from += block)
            for (int channel = 0; channel < kColors; ++channel)
                to[std::size_t(channel)][x] = toLinear(from[channel]) / gains[std::size_t(channel)];
    }
}

} // namespace

DemosaicNetwork DemosaicNetwork::parse(std::span<const std::byte> file)
{
    WeightsFile weights = WeightsFile::parseAs(file, WeightsFile::Kind::Demosaicing);
    Reader& reader = weights.body();
    DemosaicNetwork network;
    network.m_mostServed = weights.mostNoiseServed();
    network.m_filter = weights.filter();
    const int period = network.m_filter.period();
    const auto count = reader.take<std::uint32_t>();
    if (count < 2 || count > kMostSteps)
        throw std::runtime_error("The demosaicing network has an impossible number of steps");
    for (std::uint32_t i = 0; i < count; ++i)
        network.m_steps.push_back(readStep(reader, period));
    if (!reader.atEnd())
        throw std::runtime_error("The demosaicing network's weights go on past their last step");
    network.m_packed = network.m_steps.front().kind == Kind::Pack;
    // A network at full size has no cells, nor a step whose kernel is of their edge.
    network.m_cell = network.m_packed ? cellOf(network.m_steps.front().outputs, period) : 0;
    network.m_margin = checkShapes(network.m_steps, network.m_cell);
    network.m_work = workOf(network.m_steps, network.m_cell);
    // Packing, Winograd's layers on cells, unpacking, the layer on the input, any 3 x 3 layers after it and a 1 x 1
    // layer.
    const std::span<const Step> steps = network.m_steps;
    const auto unpack = std::ranges::find(steps, Kind::Unpack, &Step::kind);
    network.m_inBands = network.m_packed && unpack != steps.end() && unpack - steps.begin() >= 2
                        && std::all_of(steps.begin() + 1, unpack, [](const Step& step) { return bool(step.fast); })
                        && unpack + 1 < steps.end() && unpack[1].kind == Kind::WithInput
                        && std::all_of(unpack + 2, steps.end() - 1,
                                       [](const Step& step) { return step.kind == Kind::Plain && step.fast; });
    // The layer on the input by Winograd's filtering too, leading any 3 x 3 layers after it, where the mosaic's planes
    // and the sites' channels lie side by side in one block.
    if (network.m_inBands && unpack[1].inputs <= Tensor::block()) {
        Step& withInput = network.m_steps[std::size_t(unpack - steps.begin()) + 1];
        withInput.fast.emplace(withInput.weights.data(), withInput.biases.data(), withInput.inputs, withInput.outputs);
    }
    return network;
}

std::span<const DemosaicNetwork> DemosaicNetwork::builtIn()
{
    static const std::vector<DemosaicNetwork> networks = [] {
        std::vector<DemosaicNetwork> networks;
        for (const auto& [name, file] : builtInWeights())
            if (WeightsFile::isOfKind(file, WeightsFile::Kind::Demosaicing))
                networks.push_back(parse(file));
        return networks;
    }();
    return networks;
}

const DemosaicNetwork& DemosaicNetwork::fromFile(const std::string& path)
{
    return WeightsFile::readOnce<DemosaicNetwork>(path, "the demosaicing network's weights");
}

float DemosaicNetwork::mostNoiseServedBuiltIn()
{
    static const float most = [] {
        float most = 0;
        for (const auto& [name, file] : builtInWeights()) {
            if (WeightsFile::isOfKind(file, WeightsFile::Kind::Demosaicing))
                most = std::max(most, WeightsFile::parseAs(file, WeightsFile::Kind::Demosaicing).mostNoiseServed());
        }
        return most;
    }();
    return most;
}

bool DemosaicNetwork::fits(const Imaging::ColorFilter& filter) const
{
    return CellGrid::fits(filter, m_filter);
}

Imaging::Area DemosaicNetwork::inputFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const
{
    const Imaging::Area input = wanted.grown(m_margin);
    if (!m_packed)
        return input;
    const Cells cells(filter, m_filter, m_cell);
    return cells.pixelsOf(cells.covering(input));
}

Imaging::RgbTile DemosaicNetwork::run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                      const std::array<float, 3>& whiteBalance, const Imaging::Area& wanted,
                                      const std::stop_token& stop, int rows) const
{
    const Imaging::Area input = inputFor(wanted, filter);
    if (!mosaic.area().contains(input))
        throw std::logic_error("The demosaicing network's input does not cover its margin");
    const std::optional<Cells> cells = m_packed ? std::optional(Cells(filter, m_filter, m_cell)) : std::nullopt;
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const std::array<float, 3> gains = gainsOf(whiteBalance);
    const int block = Tensor::block();

    if (m_inBands)
        return runInBands(mosaic, filter, gains, wanted, rows, stop);
    const Tensor planes = planesOf(codedOf(mosaic, filter, gains, input), filter, input);
    // The step before's answer, in image coordinates of its grid; before the first, the input.
    std::optional<Tensor> before;
    for (std::size_t index = 0; index < m_steps.size(); ++index) {
        Imaging::throwIfStopped(stop);
        const Tensor& source = before ? *before : planes;
        if (m_steps[index].fast) {
            // Consecutive layers of Winograd's run together, band by band.
            std::vector<const WinogradLayer*> chain;
            for (; index < m_steps.size() && m_steps[index].fast; ++index)
                chain.push_back(&*m_steps[index].fast);
            --index;
            before.emplace(WinogradLayer::run(chain, source, stop));
            continue;
        }
        const Step& step = m_steps[index];
        const Imaging::Area& area = source.area();
        const float* weights = step.weights.data();
        const float* biases = step.biases.data();
        Tensor result = [&] {
            switch (step.kind) {
            case Kind::Pack: {
                // Each colour's plane holds its own sites alone: each output sums every site of its cell times the
                // weight of that site's own colour at its position, which follows the filter over the cell.
                const int edge = cells->edge();
                Tensor packed(step.outputs, cells->covering(area));
                Convolution{weights, kColors, step.outputs, edge, biases, false, false, edge}.run(stream, source,
                                                                                                  packed);
                return packed;
            }
            case Kind::Gated: {
                // Each half rectified, then the first times the second; the channels that fill a block are 0 in both.
                const int half = step.outputs / 2;
                Tensor gated(half, area.grown(-1));
                const std::size_t count = std::size_t(gated.blockedChannels()) * gated.area().pixelCount();
                float* samples = gated.data();
                Tensor gate(half, gated.area());
                const float* gateWeights = weights + std::ptrdiff_t(half) * step.inputs * 9;
                Convolution{weights, step.inputs, half, 3, biases, false, true}.run(stream, source, gated);
                Convolution{gateWeights, step.inputs, half, 3, biases + half, false, true}.run(stream, source, gate);
                const float* factors = gate.data();
                for (std::size_t i = 0; i < count; ++i)
                    samples[i] *= factors[i];
                return gated;
            }
            case Kind::Unpack: {
                Tensor cellChannels(step.outputs, area);
                Convolution{weights, step.inputs, step.outputs, 1, biases, false, false}.run(stream, source,
                                                                                             cellChannels);
                return unpacked(cellChannels, *cells);
            }
            case Kind::WithInput: {
                Tensor answer(step.outputs, area.grown(-1));
                const auto cutInput = [&](Tensor& into) {
                    for (int y = area.y; y < area.bottom(); ++y)
                        std::copy_n(planes.row(0, y) + std::ptrdiff_t(area.x - input.x) * block,
                                    std::size_t(area.width) * block, into.row(0, y));
                };
                if (step.inputs <= block) {
                    // The input and the step before's few channels side by side in one block.
                    Tensor both(step.inputs, area);
                    cutInput(both);
                    const int count = source.channels();
                    for (int y = area.y; y < area.bottom(); ++y) {
                        float* row = both.row(kColors, y);
                        const float* from = source.row(0, y);
                        for (int x = 0; x < area.width; ++x)
                            std::copy_n(from + std::ptrdiff_t(x) * block, count, row + std::ptrdiff_t(x) * block);
                    }
                    Convolution{weights, step.inputs, step.outputs, 3, biases, false, true}.run(stream, both, answer);
                    return answer;
                }
                // The input's share of the layer, then the features' added to it.
                Tensor cut(kColors, area);
                cutInput(cut);
                const std::vector<float> own = inputsOf(step, 0, kColors);
                const std::vector<float> features = inputsOf(step, kColors, step.inputs - kColors);
                Convolution{own.data(), kColors, step.outputs, 3, biases, false, false}.run(stream, cut, answer);
                Convolution{features.data(), step.inputs - kColors, step.outputs, 3, nullptr, true, true}.run(
                    stream, source, answer);
                return answer;
            }
            case Kind::Pointwise: {
                Tensor answer(kColors, area);
                Convolution{weights, step.inputs, kColors, 1, biases, false, false}.run(stream, source, answer);
                return answer;
            }
            case Kind::Plain:
                break;
            }
            Tensor answer(step.outputs, area.grown(-1));
            Convolution{weights, step.inputs, step.outputs, 3, biases, false, true}.run(stream, source, answer);
            return answer;
        }();
        before.emplace(std::move(result));
    }

    // The answer covers at least `wanted`, more where the input grew to whole cells.
    Imaging::RgbTile colours(wanted);
    toColours(*before, gains, wanted, colours);
    return colours;
}

Imaging::RgbTile DemosaicNetwork::runInBands(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                             const std::array<float, 3>& gains, const Imaging::Area& wanted, int rows,
                                             const std::stop_token& stop) const
{
    const Imaging::Area input = inputFor(wanted, filter);
    const Cells cells(filter, m_filter, m_cell);
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const int block = Tensor::block();
    const Step& pack = m_steps.front();
    const std::size_t unpackAt = std::size_t(std::ranges::find(m_steps, Kind::Unpack, &Step::kind) - m_steps.begin());
    const Step& unpack = m_steps[unpackAt];
    const Step& withInput = m_steps[unpackAt + 1];
    // The 3 x 3 layers at full size after the layer on the input, each a pixel more of margin.
    const std::span<const Step> after(m_steps.begin() + std::ptrdiff_t(unpackAt) + 2, m_steps.end() - 1);
    const int reach = 1 + int(after.size());
    const Step& pointwise = m_steps.back();
    // Where the mosaic's planes and the sites' channels fill more than a block, the layer at full size in two shares.
    const bool split = withInput.inputs > block;
    const std::vector<float> ownShare = split ? inputsOf(withInput, 0, kColors) : std::vector<float>();
    const std::vector<float> siteShare =
        split ? inputsOf(withInput, kColors, withInput.inputs - kColors) : std::vector<float>();

    // The cells that the mosaic packs into, a band of rows of the input at a time: its planes at full size are
    // never held whole. The layer at full size reads the mosaic's planes again, coded as the packing read them.
    const Imaging::Plane coded = codedOf(mosaic, filter, gains, input);
    const int edge = cells.edge();
    Tensor packed(pack.outputs, cells.covering(input));
    const int packRows = std::max(1, rows / edge);
    for (int top = packed.area().y; top < packed.area().bottom(); top += packRows) {
        Imaging::throwIfStopped(stop);
        const Imaging::Area band = Imaging::Area::fromEdges(packed.area().x, top, packed.area().right(),
                                                            std::min(top + packRows, packed.area().bottom()));
        const Tensor planes = planesOf(coded, filter, cells.pixelsOf(band));
        Tensor into(pack.outputs, band);
        Convolution{pack.weights.data(), kColors, pack.outputs, edge, pack.biases.data(), false, false, edge}.run(
            stream, planes, into);
        copyRows(into, packed);
    }

    // The chain hands on its answer on cells a few rows at a time; the layer on the input computes `rows` of its
    // answer at a time, each once, from the cells whose sites it reads, which the next band reads again in part. The
    // 3 x 3 layers after it take its rows as they come, and hand theirs on to the 1 x 1 layer.
    std::vector<const WinogradLayer*> chain;
    for (std::size_t index = 1; index < unpackAt; ++index)
        chain.push_back(&*m_steps[index].fast);
    const Imaging::Area onCells = packed.area().grown(-int(chain.size()));
    const Imaging::Area answer = cells.pixelsOf(onCells).grown(-reach);
    const int channels = chain.back()->handed();
    // The cells of the chain's answer held, and how far down they are filled.
    std::optional<Tensor> held;
    int filled = onCells.y;
    Imaging::RgbTile colours(wanted);
    // The 1 x 1 layer over the last layer's rows, its coded answer into the colours in linear light.
    const auto answerOf = [&](const Tensor& features) {
        Tensor coded(kColors, features.area());
        Convolution{pointwise.weights.data(), pointwise.inputs, kColors, 1, pointwise.biases.data(), false, false}.run(
            stream, features, coded);
        const Imaging::Area kept = coded.area().intersected(wanted);
        if (kept.height > 0)
            toColours(coded, gains, kept, colours);
    };
    // The rows of the layer on the input's answer: the answer's and a row more on each side for each layer after it.
    const Imaging::Area first = answer.grown(int(after.size()));
    // The 3 x 3 layers after it, led by the layer on the input where it runs by Winograd's filtering too; then the
    // bands are of the rows of the mosaic's planes and the sites' channels that the chain reads, else of the layer on
    // the input's answer.
    const bool joined = withInput.fast.has_value();
    std::vector<const WinogradLayer*> deeper;
    if (joined)
        deeper.push_back(&*withInput.fast);
    for (const Step& step : after)
        deeper.push_back(&*step.fast);
    const Imaging::Area banded = joined ? first.grown(1) : first;
    std::optional<WinogradStream> rest;
    if (!deeper.empty())
        rest.emplace(deeper, banded, answerOf);
    int next = banded.y;
    const auto bandEnd = [&](int top) { return std::min(top + rows, banded.bottom()); };
    // The mosaic's planes and the sites' channels that the band of rows [top, bottom) reads.
    const int over = joined ? 0 : 1;
    const auto readOf = [&](int top, int bottom) {
        return Imaging::Area::fromEdges(first.x - 1, top - over, first.right() + 1, bottom + over);
    };
    const auto cellsUnder = [&](int top, int bottom) { return cells.covering(readOf(top, bottom)); };
    const auto runBand = [&](int bottom) {
        // The sites that the layer at full size reads for the band, and the mosaic's planes beside them.
        const Imaging::Area under = cellsUnder(next, bottom);
        Tensor features(channels, under);
        copyRows(*held, features);
        Tensor cellChannels(unpack.outputs, under);
        Convolution{unpack.weights.data(), unpack.inputs, unpack.outputs, 1, unpack.biases.data(), false, false}.run(
            stream, features, cellChannels);
        const Imaging::Area read = readOf(next, bottom);
        if (withInput.inputs <= block) {
            // The mosaic's planes and the sites' channels side by side in one block.
            Tensor both = planesOf(coded, filter, read, withInput.inputs);
            unpackInto(cellChannels, cells, both, kColors);
            if (joined) {
                rest->give(both);
            } else {
                Tensor full(withInput.outputs, read.grown(-1));
                const float* weights = withInput.weights.data();
                Convolution{weights, withInput.inputs, withInput.outputs, 3, withInput.biases.data(), false, true}.run(
                    stream, both, full);
                if (rest)
                    rest->give(full);
                else
                    answerOf(full);
            }
        } else {
            // The planes' share of the layer, then the sites' added to it.
            const Tensor sites = unpacked(cellChannels, cells);
            Tensor full(withInput.outputs, read.grown(-1));
            const Tensor planes = planesOf(coded, filter, read);
            Convolution{ownShare.data(), kColors, withInput.outputs, 3, withInput.biases.data(), false, false}.run(
                stream, planes, full);
            Convolution{siteShare.data(), withInput.inputs - kColors, withInput.outputs, 3, nullptr, true, true}.run(
                stream, cutTo(sites, read), full);
            if (rest)
                rest->give(full);
            else
                answerOf(full);
        }
        next = bottom;
    };
    const auto take = [&](Tensor band) {
        if (!held || band.area().bottom() > held->area().bottom()) {
            // Room for the rows of the next band's cells and some more, without the rows that the bands to come no
            // longer read: the rows kept are copied once for every kRowsAhead rows that the chain hands on, rather
            // than for each band of it.
            constexpr int kRowsAhead = 16;
            const int needed = cellsUnder(next, bandEnd(next)).bottom();
            const int bottom = std::min(onCells.bottom(), std::max(band.area().bottom(), needed) + kRowsAhead);
            const int top = held && next < banded.bottom() ? std::max(held->area().y, cellsUnder(next, next + 1).y)
                                                           : (held ? held->area().y : onCells.y);
            Tensor grown(channels, Imaging::Area::fromEdges(onCells.x, top, onCells.right(), bottom));
            if (held)
                copyRows(*held, grown);
            held.emplace(std::move(grown));
        }
        copyRows(band, *held);
        filled = band.area().bottom();
        while (next < banded.bottom()) {
            const int bottom = bandEnd(next);
            if (cellsUnder(next, bottom).bottom() > filled)
                break;
            Imaging::throwIfStopped(stop);
            runBand(bottom);
        }
    };
    WinogradLayer::run(chain, packed, take, stop);
    return colours;
}

} // namespace Arvo::Learned
