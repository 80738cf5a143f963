#include "engine/correction/learned/BlendingNetwork.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/imaging/Vectorized.h"
#include "engine/correction/learned/BoxBlend.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/WeightsFile.h"

#include <dnnl.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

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
/// In the word of the blend's colours: the network reads a hand-made method's result.
constexpr std::uint32_t kReadsPass = 0x100;
/// The rows of cells of the first layer that the hand-made result joins at a time, whole rows of Winograd's tiles.
constexpr int kPassBand = 32;
/// The rows of the half grid shuffled back up to the cells at a time.
constexpr int kUpBand = 16;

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

ARVO_VECTORIZED void codedRow(const float* samples, const float* gains, int count, float* __restrict out)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        out[x] = quickCoded(samples[x] * gains[x]);
}

ARVO_VECTORIZED void codeInPlace(float* __restrict samples, const float* gains, int count)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        samples[x] = quickCoded(samples[x] * gains[x]);
}

/// The mosaic over `area` coded, balanced by `gains`.
Imaging::Plane codedOver(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                         const std::array<float, 3>& gains, const Area& area)
{
    Imaging::Plane codedMosaic(area);
    std::vector<float> rowGains(std::size_t(area.width));
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x)
            rowGains[std::size_t(x - area.x)] = gains[std::size_t(filter.at(x, y))];
        codedRow(mosaic.row(y) + (area.x - mosaic.area().x), rowGains.data(), area.width, codedMosaic.row(y));
    }
    return codedMosaic;
}

ARVO_VECTORIZED void addRectifiedRow(float* __restrict row, const float* other, std::size_t count)
{
#pragma omp simd
    for (std::size_t i = 0; i < count; ++i)
        row[i] = std::max(row[i] + other[i], 0.0f);
}

/// Adds `back` to `sum` over `area`, which both cover, and rectifies the sum there.
void addRectifiedOver(Tensor& sum, const Tensor& back, const Area& area)
{
    if (!sum.area().contains(area) || !back.area().contains(area) || back.channels() != sum.channels())
        throw std::logic_error("Levels of the blending network that do not meet");
    const int block = Tensor::block();
    for (int channel = 0; channel < sum.channels(); channel += block)
        for (int y = area.y; y < area.bottom(); ++y)
            addRectifiedRow(sum.row(channel, y) + std::ptrdiff_t(area.x - sum.area().x) * block,
                            back.row(channel, y) + std::ptrdiff_t(area.x - back.area().x) * block,
                            std::size_t(area.width) * block);
}

/// `from` over `area` when it covers it; else a fault of the network's geometry.
Tensor croppedTo(const Tensor& from, const Area& area)
{
    if (!from.area().contains(area))
        throw std::logic_error("The blending network's levels do not cover its answer");
    return cropped(from, area);
}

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
    const auto readBlurs = [&reader](std::vector<int>& blurs) {
        const auto count = reader.take<std::uint32_t>();
        if (count == 0 || count > kMostBlurs)
            throw std::runtime_error("The blending network blends an impossible number of blurs");
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto edge = reader.take<std::uint32_t>();
            if (edge % 2 == 0 || edge > kLargestBlur)
                throw std::runtime_error("The blending network has a blur of an impossible size");
            blurs.push_back(int(edge));
        }
        return count;
    };
    const std::uint32_t blurCount = readBlurs(network.m_blurs);
    const bool readsPass = (space & kReadsPass) != 0;
    if (readsPass) {
        const auto method = reader.take<std::uint32_t>();
        // The methods whose result a network may learn on: those that serve every filter and answer at once.
        if (method > std::uint32_t(Denoise::Method::Klar))
            throw std::runtime_error("The blending network reads the result of an unknown method");
        network.m_passesOf = Denoise::Method(method);
        readBlurs(network.m_passBlurs);
    }
    const auto channels = {cells, half, quarter};
    if (heldFeatures == 0 || heldFeatures > kMaxChannels / 2
        || std::ranges::any_of(channels, [](std::uint32_t c) { return c == 0 || c > kMaxChannels / 4; })
        || std::ranges::any_of(std::array{heldLayers, into, halfIn, quarterLayers, halfOut, out},
                               [](std::uint32_t layers) { return layers > kMostLayers; })
        || heldLayers == 0 || into == 0 || 4 * kColors * (1 + blurCount) > std::uint32_t(kMaxChannels)
        || 4 * kColors * (1 + network.m_passBlurs.size()) > std::size_t(kMaxChannels))
        throw std::runtime_error("The blending network has a level of an impossible size");
    if (noiseChannels != std::uint32_t(kNoiseChannels))
        throw std::runtime_error("The blending network reads other channels of noise");
    if ((space & ~kReadsPass) > std::uint32_t(Space::Opponent))
        throw std::runtime_error("The blending network blends colours of an unknown kind");
    if (!std::isfinite(network.m_gain) || !std::isfinite(network.m_prior))
        throw std::runtime_error("The blending network's logits are of no finite gain or prior");
    network.m_space = Space(space & ~kReadsPass);
    network.m_first = 2 * int(heldLayers) + 2;
    // An input of whole steps of kGrid pixels must leave whole cells on both coarser grids.
    if ((network.m_first + 2 * int(into)) % 4 != 0)
        throw std::runtime_error("The blending network's levels do not fit together");
    const int inner = int(into + 2 * halfIn + 4 * quarterLayers + 2 * halfOut + out);
    if (std::ranges::any_of(network.m_blurs, [&](int edge) { return edge / 2 > 2 * inner; }))
        throw std::runtime_error("A blur of the blending network reaches beyond the demosaicing network's answer");
    network.m_margin = network.m_first + 2 * inner;
    if (std::ranges::any_of(network.m_passBlurs, [&](int edge) { return edge / 2 > network.m_margin; }))
        throw std::runtime_error("A blur of the blending network reaches beyond the hand-made result");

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
    if (readsPass) {
        network.m_passIn = readLayer(reader, 3, 4 * kColors, c1);
        network.m_passAnswer = readLayer(reader, 1, c1, 4 * kColors * (1 + int(network.m_passBlurs.size())));
    }
    if (!reader.atEnd())
        throw std::runtime_error("The blending network's weights go on past its last layer");

    for (std::size_t i = 0; i < network.m_held.size(); ++i)
        Learned::makeFast(network.m_held[i], i + 1 == network.m_held.size());
    Learned::makeFast(network.m_post);
    for (auto* level : {&network.m_into, &network.m_halfIn, &network.m_quarter, &network.m_halfOut, &network.m_out})
        makeFast(*level);
    if (readsPass)
        Learned::makeFast(network.m_passIn);

    network.m_work = workOf(network.m_pack, 4) + workOf(network.m_held, 4) + workOf(network.m_unpack, 4)
                     + workOf(network.m_post, 1) + workOf(network.m_output, 1) + workOf(network.m_into, 4)
                     + workOf(network.m_down, 16) + workOf(network.m_halfIn, 16) + workOf(network.m_downMore, 64)
                     + workOf(network.m_quarter, 64) + workOf(network.m_upMore, 64) + workOf(network.m_halfOut, 16)
                     + workOf(network.m_up, 16) + workOf(network.m_out, 4) + workOf(network.m_answer, 4)
                     + (readsPass ? workOf(network.m_passIn, 4) + workOf(network.m_passAnswer, 4) : 0);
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

Tensor BlendingNetwork::features(dnnl::stream& stream, const CellInput& cells, const RgbTile& held,
                                 const RgbTile* passed, const Area& wanted, const std::stop_token& stop) const
{
    // Areas are in cells from the input's first; the half grid starts where the layers into the cells end, the
    // quarter grid where those into the half end: a half cell p covers the cells first + 2 p and on, a quarter cell q
    // the half cells halfIn + 2 q and on. Each level's features are let go of once the level above has read them.
    const Area& input = cells.input;
    const int block = Tensor::block();
    // Each of a cell's positions: every second sample of a row of a plane over the input.
    const auto gather = [&](Tensor& into, const Imaging::Plane& plane, int channel, int y, int s) {
        const int px = input.x + 2 * into.area().x + s % 2, py = input.y + 2 * y + s / 2;
        const float* from = plane.row(py) + (px - plane.area().x);
        float* to = into.row(channel, y);
        for (int x = 0; x < into.area().width; ++x)
            to[std::ptrdiff_t(x) * block] = from[2 * x];
    };
    // The layers into the cells. The hand-made result over the same cells joins the first before it is rectified, a
    // band of rows at a time: whole, the layer's answer on it would be as large as the first's. The bands start on
    // the rows of Winograd's tiles, which round as the whole does.
    std::optional<Tensor> kept = [&] {
        const Area& sites = held.area();
        const Area onCells{(sites.x - input.x) / 2, (sites.y - input.y) / 2, sites.width / 2, sites.height / 2};
        Tensor first = [&] {
            Tensor reads(kReads, onCells);
            for (int y = onCells.y; y < onCells.bottom(); ++y)
                for (int s = 0; s < kPacked; ++s) {
                    for (int c = 0; c < kColors; ++c)
                        gather(reads, held[c], c * 4 + s, y, s);
                    gather(reads, *cells.codedMosaic, 4 * kColors + s, y, s);
                }
            cells.writeNoise(reads, 4 * kColors + kPacked);
            return passed ? convolved(stream, m_into.front(), reads, false)
                          : chained(stream, m_into, reads, false, stop);
        }();
        if (!passed)
            return first;
        const Area& area = first.area();
        for (int top = area.y; top < area.bottom();) {
            const int bottom = std::min(area.bottom(), Imaging::floorDiv(top, kPassBand) * kPassBand + kPassBand);
            Tensor ofPass(4 * kColors, Area::fromEdges(onCells.x, top - 1, onCells.right(), bottom + 1));
            for (int y = top - 1; y <= bottom; ++y)
                for (int s = 0; s < kPacked; ++s)
                    for (int c = 0; c < kColors; ++c)
                        gather(ofPass, (*passed)[c], c * 4 + s, y, s);
            const Tensor joining = convolved(stream, m_passIn, ofPass, false);
            addRectifiedOver(first, joining, joining.area());
            top = bottom;
        }
        Imaging::throwIfStopped(stop);
        return chained(stream, std::span(m_into).subspan(1), first, false, stop);
    }();
    Imaging::throwIfStopped(stop);

    // The cells on from there that the answer over `wanted` needs; the rest of the level is let go of once the level
    // below has read it.
    const Area needed =
        Area::fromEdges(wanted.x - input.x, wanted.y - input.y, wanted.right() - input.x, wanted.bottom() - input.y)
            .reduced(2);
    const Area keptArea = kept->area();
    std::optional<Tensor> half(
        chained(stream, m_halfIn,
                pointwise(stream, m_down, *kept, {0, 0, keptArea.width / 2, keptArea.height / 2}, true), false, stop));
    std::optional<Tensor> fine(croppedTo(*kept, needed.grown(int(m_out.size()))));
    kept.reset();
    // Back up to the half grid, added to what was kept there and rectified, over the area that comes back.
    std::optional<Tensor> joined;
    {
        const Tensor back = [&] {
            const Area quarterCells{0, 0, half->area().width / 2, half->area().height / 2};
            const Tensor z =
                chained(stream, m_quarter, pointwise(stream, m_downMore, *half, quarterCells, true), false, stop);
            Imaging::throwIfStopped(stop);
            return shuffled(pointwise(stream, m_upMore, z, z.area(), false), int(m_halfIn.size()));
        }();
        joined.emplace(croppedTo(*half, back.area()));
        half.reset();
        addRectified(*joined, back);
    }
    std::optional<Tensor> y(chained(stream, m_halfOut, *joined, false, stop));
    joined.reset();
    // Back up to the cells, added to the features kept there and rectified, shuffled a band of rows at a time:
    // shuffled whole, the way up would hold twice as much as the features themselves.
    {
        const Tensor up = pointwise(stream, m_up, *y, y->area(), false);
        y.reset();
        const Area& halfArea = up.area();
        if (!Area{keptArea.x + 2 * halfArea.x, keptArea.x + 2 * halfArea.y, 2 * halfArea.width, 2 * halfArea.height}
                 .contains(fine->area()))
            throw std::logic_error("The blending network's levels do not cover its answer");
        for (int top = halfArea.y; top < halfArea.bottom(); top += kUpBand) {
            const Tensor band = shuffled(cropped(up, Area::fromEdges(halfArea.x, top, halfArea.right(),
                                                                     std::min(top + kUpBand, halfArea.bottom()))),
                                         keptArea.x);
            if (const Area within = band.area().intersected(fine->area()); !within.isEmpty())
                addRectifiedOver(*fine, band, within);
        }
    }
    Imaging::throwIfStopped(stop);
    return chained(stream, m_out, *fine, false, stop);
}

RgbTile BlendingNetwork::run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                             const std::array<float, 3>& whiteBalance, const Noise& noise, const Area& wanted,
                             const std::stop_token& stop, const RgbTile* held, RgbTile* passed) const
{
    const Area input = inputFor(wanted, filter);
    const Area heldArea = heldFor(wanted, filter);
    if (!mosaic.area().contains(held ? heldArea : input))
        throw std::logic_error("The blending network's input does not cover its margin");
    if (held && held->area() != heldArea)
        throw std::logic_error("The blending network's demosaicing is over another area than it reads");
    if (m_passesOf.has_value() != (passed != nullptr) || (passed && !passed->area().contains(input)))
        throw std::logic_error("The blending network is not given the hand-made result over its input");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const BalancedNoise balanced(noise, whiteBalance);
    // The mosaic coded, which the held network and the U-shaped network read.
    const Imaging::Plane codedMosaic = codedOver(mosaic, filter, balanced.gains, held ? heldArea : input);
    const CellInput cells{mosaic, filter, input, balanced, &codedMosaic};
    const RgbTile own = held ? RgbTile() : demosaiced(stream, cells, heldArea, stop);
    const RgbTile& demosaicing = held ? *held : own;
    // The hand-made result coded as the held answer is, balanced, in place: a copy would be as large again.
    if (passed)
        for (int c = 0; c < kColors; ++c) {
            const std::vector<float> gains(std::size_t(input.width), balanced.gains[std::size_t(c)]);
            for (int y = input.y; y < input.bottom(); ++y)
                codeInPlace((*passed)[c].row(y) + (input.x - passed->area().x), gains.data(), input.width);
        }
    const RgbTile* codedPass = passed;
    const Tensor last = features(stream, cells, demosaicing, codedPass, wanted, stop);
    Imaging::throwIfStopped(stop);
    // The last layers, each of a blend, over rows of the cells.
    const auto rowsOf = [&](const Layer& layer) -> AnswerRows {
        return [&](int top, int bottom) {
            const Area rows = Area::fromEdges(last.area().x, top, last.area().right(), bottom);
            return pointwise(stream, layer, cropped(last, rows), rows, false);
        };
    };
    const BlendRule rule{m_space == Space::Opponent, m_gain, m_prior, m_blurs};
    const AnswerRows answer = rowsOf(m_answer);
    if (!passed)
        return blendBlurs(demosaicing, answer, input, rule, balanced.gains, wanted);
    const AnswerRows ofPass = rowsOf(m_passAnswer);
    const PassBlend pass{*codedPass, ofPass, m_passBlurs};
    return blendBlurs(demosaicing, answer, input, rule, balanced.gains, wanted, &pass);
}

} // namespace Arvo::Learned
