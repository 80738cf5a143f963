#include "engine/correction/learned/BlendingNetwork.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/imaging/Vectorized.h"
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

/// The mosaic over `area` coded, balanced by `gains`.
Imaging::Plane codedOver(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                         const std::array<float, 3>& gains, const Area& area)
{
    Imaging::Plane codedMosaic(area);
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            codedMosaic.at(x, y) = coded(mosaic.at(x, y) * gains[std::size_t(filter.at(x, y))]);
    return codedMosaic;
}

/// `from` over `area` when it covers it; else a fault of the network's geometry.
Tensor croppedTo(const Tensor& from, const Area& area)
{
    if (!from.area().contains(area))
        throw std::logic_error("The blending network's levels do not cover its answer");
    return cropped(from, area);
}

/// Adds `sign` times the sum of the `span` samples from each of `count` positions of `sums`, the sums of a row from
/// its left, to `columns`.
ARVO_VECTORIZED void addSpans(const double* sums, int span, double sign, int count, double* __restrict columns)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        columns[x] += sign * (sums[x + span] - sums[x]);
}

ARVO_VECTORIZED void scaleInto(const double* columns, double scale, int count, float* __restrict row)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        row[x] = float(columns[x] * scale);
}

/// The held answer's row, coded, in linear light.
ARVO_VECTORIZED void linearRow(const float* coded, int count, float* __restrict linear)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        linear[x] = quickLinearOf(coded[x]);
}

/// The red, green and blue of a row, in place, as brightness and the differences red - green and blue - green.
ARVO_VECTORIZED void toOpponent(int count, float* __restrict red, float* __restrict green, float* __restrict blue)
{
#pragma omp simd
    for (int x = 0; x < count; ++x) {
        const float r = red[x], g = green[x], b = blue[x];
        red[x] = (r + g + b) / 3;
        green[x] = r - g;
        blue[x] = b - g;
    }
}

ARVO_VECTORIZED void fromOpponent(int count, float* __restrict first, float* __restrict second, float* __restrict third)
{
#pragma omp simd
    for (int x = 0; x < count; ++x) {
        const float green = first[x] - (second[x] + third[x]) / 3;
        first[x] = green + second[x];
        third[x] = green + third[x];
        second[x] = green;
    }
}

/// One colour of a row: the softmax over the blurs of `gain` times their logits, the first's raised by `prior`, weighs
/// the blurs. `largest`, `power` and `total` are room for a row.
ARVO_VECTORIZED void blendRow(int count, int blurs, float gain, float prior, const float* const* logits,
                              const float* const* blurred, float* __restrict largest, float* __restrict power,
                              float* __restrict total, float* __restrict blend)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        largest[x] = gain * logits[0][x] + prior;
    for (int b = 1; b < blurs; ++b) {
        const float* logit = logits[b];
#pragma omp simd
        for (int x = 0; x < count; ++x) {
            const float value = gain * logit[x];
            largest[x] = value > largest[x] ? value : largest[x];
        }
    }
    for (int b = 0; b < blurs; ++b) {
        const float* logit = logits[b];
        const float raised = b == 0 ? prior : 0.0f;
// Of weights below e^-87 of the largest, nothing counts.
#pragma omp simd
        for (int x = 0; x < count; ++x) {
            const float value = gain * logit[x] + raised - largest[x];
            power[x] = value < -87.0f ? -87.0f : value;
        }
        const float* blur = blurred[b];
        if (b == 0) {
#pragma omp simd
            for (int x = 0; x < count; ++x) {
                const float weight = quickExp(power[x]);
                total[x] = weight;
                blend[x] = weight * blur[x];
            }
            continue;
        }
#pragma omp simd
        for (int x = 0; x < count; ++x) {
            const float weight = quickExp(power[x]);
            total[x] += weight;
            blend[x] += weight * blur[x];
        }
    }
#pragma omp simd
    for (int x = 0; x < count; ++x)
        blend[x] /= total[x];
}

/// The blend of a row coded, plus the residual, in linear light without the gain.
ARVO_VECTORIZED void finishRow(int count, const float* blend, const float* residual, float gain, float* __restrict out)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        out[x] = quickLinearOf(quickCoded(blend[x]) + residual[x]) / gain;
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

        /// The blur over the present row of `wanted`.
        void rowInto(float* row) const { scaleInto(m_columns.data(), m_scale, int(m_columns.size()), row); }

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
            const double* sums = m_blurs.rowSums(y) + (m_blurs.m_wanted.x - m_blurs.m_area.x - m_reach);
            addSpans(sums, 2 * m_reach + 1, sign, int(m_columns.size()), m_columns.data());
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

Imaging::Area BlendingNetwork::heldInputFor(const Imaging::Area& area, const Imaging::ColorFilter& filter) const
{
    const std::array<int, 2> origin = cellOrigin(filter, m_filter);
    const Area grown = area.grown(2 * int(m_held.size()) + 1);
    return grown.moved(-origin[0], -origin[1]).aligned(2).moved(origin[0], origin[1]);
}

RgbTile BlendingNetwork::heldAnswer(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                    const std::array<float, 3>& whiteBalance, const Area& area,
                                    const std::stop_token& stop) const
{
    const Area input = heldInputFor(area, filter);
    if (!mosaic.area().contains(input))
        throw std::logic_error("The blending network's demosaicing lacks some of its input");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const BalancedNoise balanced(Noise{}, whiteBalance);
    const Imaging::Plane codedMosaic = codedOver(mosaic, filter, balanced.gains, input);
    return demosaiced(stream, CellInput{mosaic, filter, input, balanced, &codedMosaic}, area, stop);
}

RgbTile BlendingNetwork::demosaiced(dnnl::stream& stream, const CellInput& cells, const Area& area,
                                    const std::stop_token& stop) const
{
    const Area& input = cells.input;
    const int block = Tensor::block();
    const Tensor cellColours = [&] {
        Tensor packed(kPacked, {0, 0, input.width / 2, input.height / 2});
        cells.writePacked(packed, 0, m_pack);
        const Tensor features = chained(stream, m_held, packed, true, stop);
        return pointwise(stream, m_unpack, features, features.area(), false);
    }();
    const Area& onCells = cellColours.area();

    // The layers at full size, a band of rows at a time, on the coded mosaic and the sites' colours.
    RgbTile held(area);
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
                row[colour] = cells.codedMosaic->at(x, y);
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
    // the half cells halfIn + 2 q and on. Each level's features are let go of once the level above has read them.
    const Area& input = cells.input;
    std::optional<Tensor> kept;
    {
        const Area& sites = held.area();
        Tensor reads(kReads, {(sites.x - input.x) / 2, (sites.y - input.y) / 2, sites.width / 2, sites.height / 2});
        const Area& onCells = reads.area();
        for (int y = onCells.y; y < onCells.bottom(); ++y)
            for (int x = onCells.x; x < onCells.right(); ++x)
                for (int s = 0; s < kPacked; ++s) {
                    const int px = input.x + 2 * x + s % 2, py = input.y + 2 * y + s / 2;
                    for (int c = 0; c < kColors; ++c)
                        sampleOf(reads, c * 4 + s, x, y) = held[c].at(px, py);
                    sampleOf(reads, 4 * kColors + s, x, y) = cells.codedSite(x, y, s);
                }
        cells.writeNoise(reads, 4 * kColors + kPacked);
        kept.emplace(chained(stream, m_into, reads, false, stop));
    }
    Imaging::throwIfStopped(stop);

    const Tensor up = [&] {
        const Area halfCells{0, 0, kept->area().width / 2, kept->area().height / 2};
        const Tensor keptHalf =
            chained(stream, m_halfIn, pointwise(stream, m_down, *kept, halfCells, true), false, stop);
        const Area quarterCells{0, 0, keptHalf.area().width / 2, keptHalf.area().height / 2};
        const Tensor z =
            chained(stream, m_quarter, pointwise(stream, m_downMore, keptHalf, quarterCells, true), false, stop);
        Imaging::throwIfStopped(stop);
        // Back up to the half grid, added to what was kept there and rectified, over the area that comes back.
        const Tensor back = shuffled(pointwise(stream, m_upMore, z, z.area(), false), int(m_halfIn.size()));
        Tensor joined = croppedTo(keptHalf, back.area());
        addRectified(joined, back);
        const Tensor y = chained(stream, m_halfOut, joined, false, stop);
        return shuffled(pointwise(stream, m_up, y, y.area(), false), kept->area().x);
    }();
    Imaging::throwIfStopped(stop);

    // The cells on from there that the answer over `wanted` needs.
    const Area needed =
        Area::fromEdges(wanted.x - input.x, wanted.y - input.y, wanted.right() - input.x, wanted.bottom() - input.y)
            .reduced(2);
    Tensor fine = croppedTo(*kept, needed.grown(int(m_out.size())));
    kept.reset();
    if (!up.area().contains(fine.area()))
        throw std::logic_error("The blending network's levels do not cover its answer");
    addRectified(fine, up);
    const Tensor last = chained(stream, m_out, fine, false, stop);
    return pointwise(stream, m_answer, last, last.area(), false);
}

RgbTile BlendingNetwork::blended(const RgbTile& held, const Tensor& answer, const Area& input,
                                 const std::array<float, 3>& gains, const Area& wanted) const
{
    const int count = int(m_blurs.size()), width = wanted.width, block = Tensor::block();
    const int reach = *std::ranges::max_element(m_blurs) / 2;
    // The held answer in linear light, in the colours that the blend weighs.
    const Area area = wanted.grown(reach);
    RgbTile linear(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int c = 0; c < kColors; ++c)
            linearRow(held[c].row(y) + (area.x - held.area().x), area.width, linear[c].row(y));
        if (m_space == Space::Opponent)
            toOpponent(area.width, linear[0].row(y), linear[1].row(y), linear[2].row(y));
    }
    std::vector<BoxBlurs> sums;
    for (int c = 0; c < kColors; ++c)
        sums.emplace_back(linear[c], wanted, reach);
    std::vector<BoxBlurs::Running> blurs;
    blurs.reserve(std::size_t(kColors * count));
    for (int c = 0; c < kColors; ++c)
        for (int edge : m_blurs)
            blurs.emplace_back(sums[std::size_t(c)], edge / 2);

    // Rows of room: the answer's channels, each blur, and the blend of each colour.
    const int channels = kColors * (1 + count);
    std::vector<float> room(std::size_t(channels + kColors * count + kColors + 3) * std::size_t(width));
    const auto rowOf = [&](int index) { return room.data() + std::ptrdiff_t(index) * width; };
    std::vector<const float*> logits(m_blurs.size()), blurred(m_blurs.size());
    RgbTile colours(wanted);
    for (int y = wanted.y; y < wanted.bottom(); ++y) {
        // Each channel of the answer at the row's pixels, from their cells' 2 x 2 positions.
        const int cy = (y - input.y) / 2, dy = (y - input.y) % 2;
        for (int k = 0; k < channels; ++k) {
            const float* even = answer.row(k * 4 + dy * 2, cy) - std::ptrdiff_t(answer.area().x) * block;
            const float* odd = answer.row(k * 4 + dy * 2 + 1, cy) - std::ptrdiff_t(answer.area().x) * block;
            float* row = rowOf(k);
            for (int x = wanted.x; x < wanted.right(); ++x) {
                const int cx = (x - input.x) / 2;
                row[x - wanted.x] = ((x - input.x) % 2 ? odd : even)[std::ptrdiff_t(cx) * block];
            }
        }
        for (std::size_t b = 0; b < blurs.size(); ++b)
            blurs[b].rowInto(rowOf(channels + int(b)));
        for (int c = 0; c < kColors; ++c) {
            for (int b = 0; b < count; ++b) {
                logits[std::size_t(b)] = rowOf(kColors + c * count + b);
                blurred[std::size_t(b)] = rowOf(channels + c * count + b);
            }
            const int spare = channels + kColors * count;
            blendRow(width, count, m_gain, m_prior, logits.data(), blurred.data(), rowOf(spare), rowOf(spare + 1),
                     rowOf(spare + 2), rowOf(spare + 3 + c));
        }
        const int blends = channels + kColors * count + 3;
        float* blend[3] = {rowOf(blends), rowOf(blends + 1), rowOf(blends + 2)};
        if (m_space == Space::Opponent)
            fromOpponent(width, blend[0], blend[1], blend[2]);
        for (int c = 0; c < kColors; ++c)
            finishRow(width, blend[c], rowOf(c), gains[std::size_t(c)], colours[c].row(y));
        for (BoxBlurs::Running& blur : blurs)
            blur.nextRow();
    }
    return colours;
}

RgbTile BlendingNetwork::run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                             const std::array<float, 3>& whiteBalance, const Noise& noise, const Area& wanted,
                             const std::stop_token& stop, const RgbTile* held) const
{
    const Area input = inputFor(wanted, filter);
    const Area heldArea = heldFor(wanted, filter);
    if (!mosaic.area().contains(held ? heldArea : input))
        throw std::logic_error("The blending network's input does not cover its margin");
    if (held && held->area() != heldArea)
        throw std::logic_error("The blending network's demosaicing is over another area than it reads");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const BalancedNoise balanced(noise, whiteBalance);
    // The mosaic coded, which the held network and the U-shaped network read.
    const Imaging::Plane codedMosaic = codedOver(mosaic, filter, balanced.gains, held ? heldArea : input);
    const CellInput cells{mosaic, filter, input, balanced, &codedMosaic};
    const RgbTile own = held ? RgbTile() : demosaiced(stream, cells, heldArea, stop);
    const RgbTile& demosaicing = held ? *held : own;
    const Tensor logits = answer(stream, cells, demosaicing, wanted, stop);
    Imaging::throwIfStopped(stop);
    return blended(demosaicing, logits, input, balanced.gains, wanted);
}

} // namespace Arvo::Learned
