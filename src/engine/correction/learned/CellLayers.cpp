/*
 * Reads and runs the layers of networks that work on 2 x 2 cells of a mosaic, and prepares what
 * goes into them. A layer is read, may then be given a fast Winograd form, and is run alone or in
 * a chain, with oneDNN where that form is absent. The 3 x 3 layers have no padding, so each takes
 * one cell off every side of its source; tensors from different depths therefore cover different
 * areas and are matched by coordinates, not by index. Samples are stored in blocks of channels,
 * which is why neighbouring positions of one channel lie a block apart.
 */
#include "engine/correction/learned/CellLayers.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/imaging/Vectorized.h"
#include "engine/correction/learned/OneDnn.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {
namespace {

constexpr int kColors = 3;
/// Of the packed input, one for each site of a cell.
constexpr int kPacked = 4;

/// A deviation as the network reads it, on a logarithmic scale.
float toldScale(float deviation)
{
    // The floor of 1e-8 keeps the logarithm finite and puts the least value at about -4.14. A
    // deviation of about 0.0025 is told as 0, and one of 0.05 as about 1.
    return (std::log(std::max(deviation, 1e-8f)) + 6) / 3;
}

/// The noise of `count` sites, every second sample of `samples`, as the network reads it: toldScale of the deviation
/// that each has in the input's coding, of a colour balanced by `gain` whose variance is `dark2` in the dark and
/// `white2` at white. In logarithms, so that neither a power nor a root is taken.
ARVO_VECTORIZED void noiseRow(const float* samples, int count, float gain, float white2, float dark2,
                              float* __restrict out)
{
    // The logarithms of the coding's slope where it is straight, of its factor where it curves, and of the least
    // deviation told.
    constexpr float kStraight = 2.558776498f, kCurve = -0.821927970f, kLeast = -18.420680744f;
#pragma omp simd
    for (int x = 0; x < count; ++x) {
        const float sample = samples[2 * x];
        // Held to 0 to 1, so that the variance stays between its values in the dark and at white
        // even for samples outside that range.
        const float within = chosen(sample, 0.0f, 0.0f, chosen(sample, 1.0f, sample, 1.0f));
        const float variance = dark2 + (white2 - dark2) * within;
        const float a = std::abs(sample * gain);
        // Coding multiplies a small deviation by the curve's slope, so their logarithms add. At a
        // = 1 the slope's is -0.822; a deviation of 0.01 has -4.605, and the sum of -5.427 is told
        // as 0.19. The 1e-30 keeps the logarithm from zero.
        const float slope = chosen(a, 0.0031308f, kStraight, kCurve + (1 / 2.4f - 1) * quickLog(a + 1e-30f));
        const float deviation = slope + 0.5f * quickLog(variance + 1e-30f);
        out[x] = (chosen(deviation, kLeast, kLeast, deviation) + 6) / 3;
    }
}

} // namespace

CellLayer readLayer(Reader& reader, int edge, int inputs, int outputs, const std::string& network)
{
    CellLayer layer;
    layer.edge = int(reader.take<std::uint32_t>());
    layer.inputs = int(reader.take<std::uint32_t>());
    layer.outputs = int(reader.take<std::uint32_t>());
    // Checked before the weights are read, since the caller's sizes set how many floats are taken
    // from the file.
    if (layer.edge != edge || layer.inputs != inputs || layer.outputs != outputs)
        throw std::runtime_error("The " + network + "'s layers do not fit together");
    layer.weights = reader.floats(std::size_t(inputs) * outputs * edge * edge);
    layer.biases = reader.floats(std::size_t(outputs));
    return layer;
}

// Leaves `fast` empty where the conditions fail, and convolved then uses oneDNN. Gating is fixed
// here, so `gated` must agree with what convolved or chained is told later. Outputs in multiples
// of 16 leave each half of a gated layer a multiple of 8.
void makeFast(CellLayer& layer, bool gated)
{
    if (layer.edge == 3 && WinogradLayer::available() && (!gated || layer.outputs % 16 == 0))
        layer.fast.emplace(layer.weights.data(), layer.biases.data(), layer.inputs, layer.outputs, gated);
}

// Multiplications for each pixel, when one position of the layer stands for `pixels` of them: 32
// inputs, 32 outputs and an edge of 3 make 9216 weights, or 2304 a pixel on 2 x 2 cells. Biases
// are not counted.
double workOf(const CellLayer& layer, double pixels)
{
    return double(layer.weights.size()) / pixels;
}

float coded(float linear)
{
    const float a = std::abs(linear);
    return std::copysign(a <= 0.0031308f ? a * 12.92f : 1.055f * std::pow(a, 1 / 2.4f) - 0.055f, linear);
}

float linearOf(float code)
{
    // The threshold is coded's own, 0.0031308 * 12.92, so that each branch undoes its counterpart.
    const float a = std::abs(code);
    return std::copysign(a <= 0.04045f ? a / 12.92f : std::pow((a + 0.055f) / 1.055f, 2.4f), code);
}

BalancedNoise::BalancedNoise(const Noise& noise, const std::array<float, 3>& whiteBalance)
{
    const float largest = *std::ranges::max_element(whiteBalance);
    for (std::size_t colour = 0; colour < kColors; ++colour) {
        // Dividing by the largest gain keeps every gain at or below 1: a balance of 2, 1, 1.5
        // becomes 1, 0.5, 0.75. The deviations scale with their colour.
        gains[colour] = whiteBalance[colour] / largest;
        atWhite[colour] = noise.atWhite[colour] * gains[colour];
        inDark[colour] = noise.inDark[colour] * gains[colour];
        told[colour] = toldScale(atWhite[colour]);
        told[kColors + colour] = toldScale(inDark[colour]);
    }
}

float CellInput::codedSite(int x, int y, int s) const
{
    const int px = input.x + 2 * x + s % 2, py = input.y + 2 * y + s / 2;
    // A mosaic given as coded is read as it is, so it must already be balanced by the same gains;
    // otherwise the site is balanced and coded here.
    if (codedMosaic)
        return codedMosaic->at(px, py);
    return coded(mosaic.at(px, py) * noise.gains[std::size_t(filter.at(px, py))]);
}

void CellInput::writeNoise(Tensor& maps, int first) const
{
    const Area& area = maps.area();
    const int block = Tensor::block();
    std::vector<float> row(std::size_t(area.width));
    for (int y = area.y; y < area.bottom(); ++y) {
        // The sites of a cell's position lie every second sample of a row, all of one colour.
        for (int s = 0; s < kPacked; ++s) {
            const int px = input.x + 2 * area.x + s % 2, py = input.y + 2 * y + s / 2;
            const auto colour = std::size_t(filter.at(px, py));
            const float white = noise.atWhite[colour], dark = noise.inDark[colour];
            // Deviations are squared because noiseRow interpolates between variances.
            noiseRow(mosaic.row(py) + (px - mosaic.area().x), area.width, noise.gains[colour], white * white,
                     dark * dark, row.data());
            float* out = maps.row(first + s, y);
            for (int x = 0; x < area.width; ++x)
                out[std::ptrdiff_t(x) * block] = row[std::size_t(x)];
        }
        // These maps hold one value throughout, following the four that vary by site.
        for (std::size_t i = 0; i < noise.told.size(); ++i) {
            float* out = maps.row(first + kPacked + int(i), y);
            for (int x = 0; x < area.width; ++x)
                out[std::ptrdiff_t(x) * block] = noise.told[i];
        }
    }
}

void CellInput::writePacked(Tensor& maps, int first, const CellLayer& pack) const
{
    const Area& area = maps.area();
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) {
            // Works as a convolution of edge 2 over three colour planes in which each site has
            // only its own colour: the other two would add zero, so their weights are skipped.
            // Weights run by output, colour, row and column: output 1, colour 2, row 1, column 0
            // is ((1 * 3 + 2) * 2 + 1) * 2 + 0 = 22.
            std::array<float, kPacked> packed{};
            for (int i = 0; i < kPacked; ++i)
                packed[std::size_t(i)] = pack.biases[std::size_t(i)];
            for (int s = 0; s < kPacked; ++s) {
                const int dx = s % 2, dy = s / 2;
                const auto colour = std::size_t(filter.at(input.x + 2 * x + dx, input.y + 2 * y + dy));
                const float code = codedSite(x, y, s);
                for (int i = 0; i < kPacked; ++i)
                    packed[std::size_t(i)] +=
                        pack.weights[((std::size_t(i) * kColors + colour) * 2 + std::size_t(dy)) * 2 + std::size_t(dx)]
                        * code;
            }
            for (int i = 0; i < kPacked; ++i)
                sampleOf(maps, first + i, x, y) = packed[std::size_t(i)];
        }
}

std::array<int, 2> cellOrigin(const Imaging::ColorFilter& filter, const Imaging::ColorFilter& own)
{
    // If the filter starts green, red over blue, green and the network's cell has red at the top
    // left, the match is at {1, 0}.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            bool same = true;
            for (int site = 0; site < 4; ++site)
                same = same && filter.at(x + site % 2, y + site / 2) == own.at(site % 2, site / 2);
            if (same)
                return {x, y};
        }
    throw std::logic_error("The network does not fit the filter");
}

Tensor cropped(const Tensor& from, const Area& area)
{
    if (!from.area().contains(area))
        throw std::logic_error("A crop beyond its tensor");
    Tensor to(from.channels(), area);
    const int block = Tensor::block();
    // One copy moves a whole block of channels, so the loop steps by the block.
    for (int channel = 0; channel < from.channels(); channel += block)
        for (int y = area.y; y < area.bottom(); ++y)
            std::copy_n(from.row(channel, y) + std::ptrdiff_t(area.x - from.area().x) * block,
                        std::size_t(area.width) * block, to.row(channel, y));
    return to;
}

Tensor shuffled(const Tensor& from, int offset)
{
    const Area& area = from.area();
    const int channels = from.channels() / 4, block = Tensor::block();
    Tensor to(channels, {offset + 2 * area.x, offset + 2 * area.y, 2 * area.width, 2 * area.height});
    for (int channel = 0; channel < channels; ++channel)
        for (int y = 0; y < to.area().height; ++y) {
            // Four channels make one of twice the size, by row and then column: channel 1 at an
            // odd row and odd column comes from channel 4 + 2 + 1 = 7. Parity counts from the
            // result's top, so `offset` does not alter it.
            float* row = to.row(channel, to.area().y + y);
            const float* even = from.row(channel * 4 + y % 2 * 2, area.y + y / 2);
            const float* odd = from.row(channel * 4 + y % 2 * 2 + 1, area.y + y / 2);
            for (int x = 0; x < area.width; ++x) {
                row[std::ptrdiff_t(2 * x) * block] = even[std::ptrdiff_t(x) * block];
                row[std::ptrdiff_t(2 * x + 1) * block] = odd[std::ptrdiff_t(x) * block];
            }
        }
    return to;
}

void addRectified(Tensor& sum, const Tensor& back)
{
    // `back` may reach further than `sum`, as it does when it comes from fewer unpadded layers;
    // only the shared area is added.
    if (!back.area().contains(sum.area()) || back.channels() != sum.channels())
        throw std::logic_error("Levels of a network that do not meet");
    const int block = Tensor::block();
    const Area& area = sum.area();
    const std::size_t count = std::size_t(area.width) * block;
    for (int channel = 0; channel < sum.channels(); channel += block)
        for (int y = area.y; y < area.bottom(); ++y) {
            float* row = sum.row(channel, y);
            const float* other = back.row(channel, y) + std::ptrdiff_t(area.x - back.area().x) * block;
            for (std::size_t i = 0; i < count; ++i)
                row[i] = std::max(row[i] + other[i], 0.0f);
        }
}

Tensor convolved(dnnl::stream& stream, const CellLayer& layer, const Tensor& source, bool rectified, bool gated)
{
    // A source of 100 x 80 cells gives 98 x 78.
    const Area area = source.area().grown(-1);
    // The fast form carries its own gating, so `gated` is not consulted here.
    if (layer.fast) {
        Tensor result(layer.fast->handed(), area);
        layer.fast->run(source, result, rectified);
        return result;
    }
    if (!gated) {
        Tensor result(layer.outputs, area);
        Convolution{layer.weights.data(), layer.inputs, layer.outputs, 3, layer.biases.data(), false, rectified}.run(
            stream, source, result);
        return result;
    }
    // The first half of the outputs is multiplied by the second, both rectified whatever
    // `rectified` says. The count of outputs must be even.
    const int half = layer.outputs / 2;
    Tensor result(half, area), gate(half, area);
    Convolution{layer.weights.data(), layer.inputs, half, 3, layer.biases.data(), false, true}.run(stream, source,
                                                                                                   result);
    // Skips the first half's weights: with 64 outputs and 32 inputs, 32 * 32 * 9 = 9216 floats.
    Convolution{layer.weights.data() + std::ptrdiff_t(half) * layer.inputs * 9,
                layer.inputs,
                half,
                3,
                layer.biases.data() + half,
                false,
                true}
        .run(stream, source, gate);
    const std::size_t count = std::size_t(result.blockedChannels()) * area.pixelCount();
    float* samples = result.data();
    const float* factors = gate.data();
    for (std::size_t i = 0; i < count; ++i)
        samples[i] *= factors[i];
    return result;
}

Tensor chained(dnnl::stream& stream, std::span<const CellLayer> layers, const Tensor& source, bool gatedLast,
               const std::stop_token& stop)
{
    if (layers.empty())
        return cropped(source, source.area());
    // A single layer without the fast form sends the whole chain through the loop below, one layer
    // at a time.
    if (std::ranges::all_of(layers, [](const CellLayer& layer) { return layer.fast.has_value(); })) {
        std::vector<const WinogradLayer*> chain;
        for (const CellLayer& layer : layers)
            chain.push_back(&*layer.fast);
        return WinogradLayer::run(chain, source, stop);
    }
    std::optional<Tensor> result;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Imaging::throwIfStopped(stop);
        // The new tensor is complete before emplace destroys the old one, so the layer can read
        // the previous result while it runs.
        result.emplace(
            convolved(stream, layers[i], result ? *result : source, true, gatedLast && i + 1 == layers.size()));
    }
    return std::move(*result);
}

// The caller names the result's area here, whereas convolved derives it from the source.
Tensor pointwise(dnnl::stream& stream, const CellLayer& layer, const Tensor& source, const Area& area, bool rectified)
{
    Tensor result(layer.outputs, area);
    Convolution{layer.weights.data(), layer.inputs, layer.outputs, layer.edge,
                layer.biases.data(),  false,        rectified,     layer.edge}
        .run(stream, source, result);
    return result;
}

} // namespace Arvo::Learned
