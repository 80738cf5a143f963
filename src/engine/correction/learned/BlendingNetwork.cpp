#include "engine/correction/learned/BlendingNetwork.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/WeightsFile.h"

#include <dnnl.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

using Layer = BlendingNetwork::Layer;
using Imaging::Area;
using Imaging::RgbTile;

constexpr int kColors = 3;
/// Of the packed input, one for each site of a cell.
constexpr int kPacked = 4;
/// The U-shaped network reads the held network's answer and the coded mosaic on the cells, then the noise.
constexpr int kReads = 4 * kColors + kPacked + kNoiseChannels;
constexpr std::uint32_t kMostLayers = 64;
constexpr std::uint32_t kMostBlurs = 16;
constexpr std::uint32_t kLargestBlur = 255;

Layer readLayer(Reader& reader, int edge, int inputs, int outputs)
{
    return Learned::readLayer(reader, edge, inputs, outputs, "blending network");
}

std::vector<Layer> readLayers(Reader& reader, std::uint32_t count, int channels)
{
    std::vector<Layer> layers;
    for (std::uint32_t i = 0; i < count; ++i)
        layers.push_back(readLayer(reader, 3, channels, channels));
    return layers;
}

void makeFast(std::vector<Layer>& layers)
{
    for (Layer& layer : layers)
        Learned::makeFast(layer);
}

double workOf(std::span<const Layer> layers, double pixels)
{
    double work = 0;
    for (const Layer& layer : layers)
        work += Learned::workOf(layer, pixels);
    return work;
}

/// The sample of `channel` at (x, y) of `tensor`, in whichever block holds it.
float& sampleOf(Tensor& tensor, int channel, int x, int y)
{
    return tensor.row(channel, y)[std::ptrdiff_t(x - tensor.area().x) * Tensor::block()];
}

float sampleOf(const Tensor& tensor, int channel, int x, int y)
{
    return tensor.row(channel, y)[std::ptrdiff_t(x - tensor.area().x) * Tensor::block()];
}

/// `from` over `area` when it covers it; else a fault of the network's geometry.
Tensor croppedTo(const Tensor& from, const Area& area)
{
    if (!from.area().contains(area))
        throw std::logic_error("The blending network's levels do not cover its answer");
    return cropped(from, area);
}

/// Box blurs of a plane by running sums in double: the sums of each row from the left, then for each blur the sums
/// of its rows' spans down each column, moved a row at a time.
class BoxBlurs
{
public:
    /// `plane` covers `wanted` grown by the largest blur's reach.
    BoxBlurs(const Imaging::Plane& plane, const Area& wanted, int reach)
        : m_area(wanted.grown(reach))
        , m_wanted(wanted)
        , m_sums(std::size_t(m_area.height) * std::size_t(m_area.width + 1))
    {
        if (!plane.area().contains(m_area))
            throw std::logic_error("A blur reaches beyond the demosaicing network's answer");
        for (int y = m_area.y; y < m_area.bottom(); ++y) {
            double* sums = rowSums(y);
            const float* from = plane.row(y) + (m_area.x - plane.area().x);
            sums[0] = 0;
            for (int x = 0; x < m_area.width; ++x)
                sums[x + 1] = sums[x] + double(from[x]);
        }
    }

    /// A blur of edge 2 r + 1 over the rows of `wanted`, from its top: columns() holds the sums over the blur's
    /// square for each column of the row.
    class Running
    {
    public:
        Running(const BoxBlurs& blurs, int reach)
            : m_blurs(blurs)
            , m_reach(reach)
            , m_scale(1.0 / (double(2 * reach + 1) * double(2 * reach + 1)))
            , m_columns(std::size_t(blurs.m_wanted.width), 0.0)
            , m_y(blurs.m_wanted.y)
        {
            for (int y = m_y - reach; y <= m_y + reach; ++y)
                addRow(y, 1);
        }

        /// The blur at column x of the present row.
        float at(int x) const { return float(m_columns[std::size_t(x - m_blurs.m_wanted.x)] * m_scale); }

        void nextRow()
        {
            addRow(m_y + m_reach + 1, 1);
            addRow(m_y - m_reach, -1);
            ++m_y;
        }

    private:
        void addRow(int y, double sign)
        {
            if (y < m_blurs.m_area.y || y >= m_blurs.m_area.bottom())
                return;
            const double* sums = m_blurs.rowSums(y);
            const int first = m_blurs.m_wanted.x - m_blurs.m_area.x - m_reach;
            for (std::size_t x = 0; x < m_columns.size(); ++x) {
                const std::size_t left = std::size_t(first) + x;
                m_columns[x] += sign * (sums[left + std::size_t(2 * m_reach + 1)] - sums[left]);
            }
        }

        const BoxBlurs& m_blurs;
        int m_reach;
        double m_scale;
        std::vector<double> m_columns;
        int m_y;
    };

private:
    const double* rowSums(int y) const
    {
        return m_sums.data() + std::size_t(y - m_area.y) * std::size_t(m_area.width + 1);
    }
    double* rowSums(int y) { return m_sums.data() + std::size_t(y - m_area.y) * std::size_t(m_area.width + 1); }

    Area m_area;
    Area m_wanted;
    std::vector<double> m_sums;
};

} // namespace

BlendingNetwork BlendingNetwork::parse(std::span<const std::byte> file)
{
    WeightsFile weights = WeightsFile::parseAs(file, WeightsFile::Kind::Blending);
    Reader& reader = weights.body();
    BlendingNetwork network;
    network.m_filter = weights.filter();
    if (network.m_filter.period() != 2)
        throw std::runtime_error("The blending network works on a filter of another period than Bayer's");
    std::array<std::uint32_t, 12> fields{};
    for (std::uint32_t& field : fields)
        field = reader.take<std::uint32_t>();
    const auto [heldLayers, heldFeatures, cells, half, quarter, into, halfIn, quarterLayers, halfOut, out,
                noiseChannels, space] = fields;
    network.m_gain = reader.take<float>();
    network.m_prior = reader.take<float>();
    const auto blurCount = reader.take<std::uint32_t>();
    if (blurCount == 0 || blurCount > kMostBlurs)
        throw std::runtime_error("The blending network blends an impossible number of blurs");
    for (std::uint32_t i = 0; i < blurCount; ++i) {
        const auto edge = reader.take<std::uint32_t>();
        if (edge % 2 == 0 || edge > kLargestBlur)
            throw std::runtime_error("The blending network has a blur of an impossible size");
        network.m_blurs.push_back(int(edge));
    }
    const auto channels = {cells, half, quarter};
    if (heldFeatures == 0 || heldFeatures > kMaxChannels / 2
        || std::ranges::any_of(channels, [](std::uint32_t c) { return c == 0 || c > kMaxChannels / 4; })
        || std::ranges::any_of(std::array{heldLayers, into, halfIn, quarterLayers, halfOut, out},
                               [](std::uint32_t layers) { return layers > kMostLayers; })
        || heldLayers == 0 || into == 0 || 4 * kColors * (1 + blurCount) > std::uint32_t(kMaxChannels))
        throw std::runtime_error("The blending network has a level of an impossible size");
    if (noiseChannels != std::uint32_t(kNoiseChannels))
        throw std::runtime_error("The blending network reads other channels of noise");
    if (space > std::uint32_t(Space::Opponent))
        throw std::runtime_error("The blending network blends colours of an unknown kind");
    if (!std::isfinite(network.m_gain) || !std::isfinite(network.m_prior))
        throw std::runtime_error("The blending network's logits are of no finite gain or prior");
    network.m_space = Space(space);
    network.m_first = 2 * int(heldLayers) + 2;
    // An input of whole steps of kGrid pixels must leave whole cells on both coarser grids.
    if ((network.m_first + 2 * int(into)) % 4 != 0)
        throw std::runtime_error("The blending network's levels do not fit together");
    const int inner = int(into + 2 * halfIn + 4 * quarterLayers + 2 * halfOut + out);
    if (std::ranges::any_of(network.m_blurs, [&](int edge) { return edge / 2 > 2 * inner; }))
        throw std::runtime_error("A blur of the blending network reaches beyond the demosaicing network's answer");
    network.m_margin = network.m_first + 2 * inner;

    const int f = int(heldFeatures), c1 = int(cells), c2 = int(half), c3 = int(quarter);
    network.m_pack = readLayer(reader, 2, kColors, kPacked);
    for (std::uint32_t i = 0; i < heldLayers; ++i)
        network.m_held.push_back(readLayer(reader, 3, i == 0 ? kPacked : f, i + 1 == heldLayers ? 2 * f : f));
    network.m_unpack = readLayer(reader, 1, f, 4 * kColors);
    network.m_post = readLayer(reader, 3, 2 * kColors, f);
    network.m_output = readLayer(reader, 1, f, kColors);
    for (std::uint32_t i = 0; i < into; ++i)
        network.m_into.push_back(readLayer(reader, 3, i == 0 ? kReads : c1, c1));
    network.m_down = readLayer(reader, 2, c1, c2);
    network.m_halfIn = readLayers(reader, halfIn, c2);
    network.m_downMore = readLayer(reader, 2, c2, c3);
    network.m_quarter = readLayers(reader, quarterLayers, c3);
    network.m_upMore = readLayer(reader, 1, c3, 4 * c2);
    network.m_halfOut = readLayers(reader, halfOut, c2);
    network.m_up = readLayer(reader, 1, c2, 4 * c1);
    network.m_out = readLayers(reader, out, c1);
    network.m_answer = readLayer(reader, 1, c1, 4 * kColors * (1 + int(blurCount)));
    if (!reader.atEnd())
        throw std::runtime_error("The blending network's weights go on past its last layer");

    for (std::size_t i = 0; i < network.m_held.size(); ++i)
        Learned::makeFast(network.m_held[i], i + 1 == network.m_held.size());
    Learned::makeFast(network.m_post);
    for (auto* level : {&network.m_into, &network.m_halfIn, &network.m_quarter, &network.m_halfOut, &network.m_out})
        makeFast(*level);

    network.m_work = workOf(network.m_pack, 4) + workOf(network.m_held, 4) + workOf(network.m_unpack, 4)
                     + workOf(network.m_post, 1) + workOf(network.m_output, 1) + workOf(network.m_into, 4)
                     + workOf(network.m_down, 16) + workOf(network.m_halfIn, 16) + workOf(network.m_downMore, 64)
                     + workOf(network.m_quarter, 64) + workOf(network.m_upMore, 64) + workOf(network.m_halfOut, 16)
                     + workOf(network.m_up, 16) + workOf(network.m_out, 4) + workOf(network.m_answer, 4);
    return network;
}

bool BlendingNetwork::fits(const Imaging::ColorFilter& filter)
{
    return filter.period() == 2;
}

Imaging::Area BlendingNetwork::inputFor(const Imaging::Area& wanted, const Imaging::ColorFilter& filter) const
{
    const std::array<int, 2> origin = cellOrigin(filter, m_filter);
    const Area grown = wanted.grown(m_margin);
    return grown.moved(-origin[0], -origin[1]).aligned(kGrid).moved(origin[0], origin[1]);
}

RgbTile BlendingNetwork::demosaiced(dnnl::stream& stream, const CellInput& cells, const std::stop_token& stop) const
{
    const Area& input = cells.input;
    const int block = Tensor::block();
    Tensor packed(kPacked, {0, 0, input.width / 2, input.height / 2});
    cells.writePacked(packed, 0, m_pack);
    const Tensor features = chained(stream, m_held, packed, true, stop);
    const Tensor cellColours = pointwise(stream, m_unpack, features, features.area(), false);
    const Area& onCells = cellColours.area();

    // The layers at full size, a band of rows at a time, on the coded mosaic and the sites' colours.
    RgbTile held(input.grown(-m_first));
    const Area& area = held.area();
    for (int top = area.y; top < area.bottom(); top += kBandRows) {
        Imaging::throwIfStopped(stop);
        const Area band = Area::fromEdges(area.x, top, area.right(), std::min(top + kBandRows, area.bottom()));
        const Area read = band.grown(1);
        Tensor both(2 * kColors, read);
        for (int y = read.y; y < read.bottom(); ++y) {
            float* row = both.row(0, y);
            const int cy = (y - input.y) / 2, dy = (y - input.y) % 2;
            for (int x = read.x; x < read.right(); ++x, row += block) {
                const int colour = cells.filter.at(x, y);
                const int cx = (x - input.x) / 2, site = dy * 2 + (x - input.x) % 2;
                std::fill_n(row, kColors, 0.0f);
                row[colour] = coded(cells.mosaic.at(x, y) * cells.noise.gains[std::size_t(colour)]);
                for (int c = 0; c < kColors; ++c)
                    row[kColors + c] = cellColours.row(c * 4 + site, cy)[std::ptrdiff_t(cx - onCells.x) * block];
            }
        }
        const Tensor full = convolved(stream, m_post, both, true);
        const Tensor answer = pointwise(stream, m_output, full, full.area(), false);
        for (int channel = 0; channel < kColors; ++channel)
            for (int y = band.y; y < band.bottom(); ++y) {
                float* row = held[channel].row(y);
                const float* from = answer.row(channel, y);
                for (int x = 0; x < band.width; ++x)
                    row[x] = from[std::ptrdiff_t(x) * block];
            }
    }
    return held;
}

Tensor BlendingNetwork::answer(dnnl::stream& stream, const CellInput& cells, const RgbTile& held, const Area& wanted,
                               const std::stop_token& stop) const
{
    // Areas are in cells from the input's first; the half grid starts where the layers into the cells end, the
    // quarter grid where those into the half end: a half cell p covers the cells first + 2 p and on, a quarter cell q
    // the half cells halfIn + 2 q and on.
    const Area& input = cells.input;
    const Area& sites = held.area();
    const Area onCells{(sites.x - input.x) / 2, (sites.y - input.y) / 2, sites.width / 2, sites.height / 2};
    Tensor reads(kReads, onCells);
    for (int y = onCells.y; y < onCells.bottom(); ++y)
        for (int x = onCells.x; x < onCells.right(); ++x)
            for (int s = 0; s < kPacked; ++s) {
                const int px = input.x + 2 * x + s % 2, py = input.y + 2 * y + s / 2;
                for (int c = 0; c < kColors; ++c)
                    sampleOf(reads, c * 4 + s, x, y) = held[c].at(px, py);
                sampleOf(reads, 4 * kColors + s, x, y) = cells.codedSite(x, y, s);
            }
    cells.writeNoise(reads, 4 * kColors + kPacked);
    const Tensor kept = chained(stream, m_into, reads, false, stop);
    Imaging::throwIfStopped(stop);

    const Area halfCells{0, 0, kept.area().width / 2, kept.area().height / 2};
    const Tensor keptHalf = chained(stream, m_halfIn, pointwise(stream, m_down, kept, halfCells, true), false, stop);
    const Area quarterCells{0, 0, keptHalf.area().width / 2, keptHalf.area().height / 2};
    const Tensor z =
        chained(stream, m_quarter, pointwise(stream, m_downMore, keptHalf, quarterCells, true), false, stop);
    Imaging::throwIfStopped(stop);

    // Back up to the half grid, added to what was kept there and rectified, over the area that comes back.
    const Tensor back = shuffled(pointwise(stream, m_upMore, z, z.area(), false), int(m_halfIn.size()));
    Tensor joined = croppedTo(keptHalf, back.area());
    addRectified(joined, back);
    const Tensor y = chained(stream, m_halfOut, joined, false, stop);
    const Tensor up = shuffled(pointwise(stream, m_up, y, y.area(), false), kept.area().x);
    Imaging::throwIfStopped(stop);

    // The cells on from there that the answer over `wanted` needs.
    const Area needed =
        Area::fromEdges(wanted.x - input.x, wanted.y - input.y, wanted.right() - input.x, wanted.bottom() - input.y)
            .reduced(2);
    Tensor fine = croppedTo(kept, needed.grown(int(m_out.size())));
    if (!up.area().contains(fine.area()))
        throw std::logic_error("The blending network's levels do not cover its answer");
    addRectified(fine, up);
    const Tensor last = chained(stream, m_out, fine, false, stop);
    return pointwise(stream, m_answer, last, last.area(), false);
}

RgbTile BlendingNetwork::blended(const RgbTile& held, const Tensor& answer, const Area& input,
                                 const std::array<float, 3>& gains, const Area& wanted) const
{
    const int count = int(m_blurs.size());
    const int reach = *std::ranges::max_element(m_blurs) / 2;
    // The held answer in linear light, in the colours that the blend weighs.
    const Area area = wanted.grown(reach);
    RgbTile linear(area);
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) {
            std::array<float, 3> rgb{};
            for (int c = 0; c < kColors; ++c)
                rgb[std::size_t(c)] = linearOf(held[c].at(x, y));
            if (m_space == Space::Opponent)
                rgb = {(rgb[0] + rgb[1] + rgb[2]) / 3, rgb[0] - rgb[1], rgb[2] - rgb[1]};
            for (int c = 0; c < kColors; ++c)
                linear[c].at(x, y) = rgb[std::size_t(c)];
        }
    std::vector<BoxBlurs> sums;
    for (int c = 0; c < kColors; ++c)
        sums.emplace_back(linear[c], wanted, reach);
    std::vector<BoxBlurs::Running> blurs;
    blurs.reserve(std::size_t(kColors * count));
    for (int c = 0; c < kColors; ++c)
        for (int edge : m_blurs)
            blurs.emplace_back(sums[std::size_t(c)], edge / 2);

    RgbTile colours(wanted);
    std::vector<float> logits(m_blurs.size());
    for (int y = wanted.y; y < wanted.bottom(); ++y) {
        const int cy = (y - input.y) / 2, dy = (y - input.y) % 2;
        for (int x = wanted.x; x < wanted.right(); ++x) {
            const int cx = (x - input.x) / 2, site = dy * 2 + (x - input.x) % 2;
            const auto channel = [&](int k) { return sampleOf(answer, k * 4 + site, cx, cy); };
            std::array<float, 3> blend{};
            for (int c = 0; c < kColors; ++c) {
                float largest = -INFINITY;
                for (int b = 0; b < count; ++b) {
                    float& logit = logits[std::size_t(b)];
                    logit = m_gain * channel(kColors + c * count + b) + (b == 0 ? m_prior : 0.0f);
                    largest = std::max(largest, logit);
                }
                float total = 0, sum = 0;
                for (int b = 0; b < count; ++b) {
                    const float weight = std::exp(logits[std::size_t(b)] - largest);
                    total += weight;
                    sum += weight * blurs[std::size_t(c * count + b)].at(x);
                }
                blend[std::size_t(c)] = sum / total;
            }
            if (m_space == Space::Opponent) {
                const float green = blend[0] - (blend[1] + blend[2]) / 3;
                blend = {green + blend[1], green, green + blend[2]};
            }
            for (int c = 0; c < kColors; ++c)
                colours[c].at(x, y) = linearOf(coded(blend[std::size_t(c)]) + channel(c)) / gains[std::size_t(c)];
        }
        for (BoxBlurs::Running& blur : blurs)
            blur.nextRow();
    }
    return colours;
}

RgbTile BlendingNetwork::run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                             const std::array<float, 3>& whiteBalance, const Noise& noise, const Area& wanted,
                             const std::stop_token& stop) const
{
    const Area input = inputFor(wanted, filter);
    if (!mosaic.area().contains(input))
        throw std::logic_error("The blending network's input does not cover its margin");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const BalancedNoise balanced(noise, whiteBalance);
    const CellInput cells{mosaic, filter, input, balanced};
    const RgbTile held = demosaiced(stream, cells, stop);
    const Tensor logits = answer(stream, cells, held, wanted, stop);
    Imaging::throwIfStopped(stop);
    return blended(held, logits, input, balanced.gains, wanted);
}

} // namespace Arvo::Learned
