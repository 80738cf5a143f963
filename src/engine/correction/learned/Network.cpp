#include "engine/correction/learned/Network.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/imaging/Vectorized.h"
#include "engine/correction/learned/BuiltInWeights.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

constexpr int kGroup = Convolution::kOutputsPerPass;
constexpr int kChunk = 16;
constexpr int kTaps = 9;
constexpr std::uint32_t kVersion = 1;
constexpr int kMaxChannels = 1024;

static_assert(std::endian::native == std::endian::little, "the weights file is little-endian");

/// Reads the file front to back and refuses to read past its end.
class Reader
{
public:
    explicit Reader(std::span<const std::byte> bytes)
        : m_bytes(bytes)
    {}

    template <typename T>
    T take()
    {
        T value;
        std::memcpy(&value, next(sizeof value).data(), sizeof value);
        return value;
    }

    std::vector<float> floats(std::size_t count)
    {
        std::vector<float> values(count);
        std::memcpy(values.data(), next(count * sizeof(float)).data(), count * sizeof(float));
        return values;
    }

    bool atEnd() const { return m_bytes.empty(); }

private:
    std::span<const std::byte> next(std::size_t size)
    {
        if (size > m_bytes.size())
            throw std::runtime_error("The network's weights end early");
        const auto part = m_bytes.first(size);
        m_bytes = m_bytes.subspan(size);
        return part;
    }

    std::span<const std::byte> m_bytes;
};

Convolution readConvolution(Reader& reader)
{
    Convolution layer;
    layer.inputs = int(reader.take<std::uint32_t>());
    layer.outputs = int(reader.take<std::uint32_t>());
    if (layer.inputs <= 0 || layer.outputs <= 0 || layer.inputs > kMaxChannels || layer.outputs > kMaxChannels)
        throw std::runtime_error("The network has a layer of an impossible size");
    const std::vector<float> weights = reader.floats(std::size_t(layer.inputs) * layer.outputs * kTaps);
    const std::vector<float> biases = reader.floats(layer.outputs);

    const int groups = (layer.outputs + kGroup - 1) / kGroup;
    layer.weights.assign(std::size_t(groups) * kGroup * layer.inputs * kTaps, 0);
    layer.biases.assign(std::size_t(groups) * kGroup, 0);
    for (int output = 0; output < layer.outputs; ++output) {
        layer.biases[output] = biases[output];
        const int group = output / kGroup, within = output % kGroup;
        for (int input = 0; input < layer.inputs; ++input)
            for (int tap = 0; tap < kTaps; ++tap)
                layer.weights[((std::size_t(group) * layer.inputs + input) * kTaps + tap) * kGroup + within] =
                    weights[(std::size_t(output) * layer.inputs + input) * kTaps + tap];
    }
    return layer;
}

/// One row of one group of outputs. `rows` holds, for each input and each of the three rows of the kernel, the
/// sample left of the first output's. Chunks of sixteen keep the sums of the group in vector registers.
ARVO_VECTORIZED void convolveRow(const float* const* rows, int inputs, const float* weights, const float* biases,
                                 float* const* outputs, int width, bool rectified)
{
    for (int x = 0; x < width; x += kChunk) {
        float sums[kGroup][kChunk];
        for (int k = 0; k < kGroup; ++k)
            for (int i = 0; i < kChunk; ++i)
                sums[k][i] = biases[k];
        const float* weight = weights;
        for (int row = 0; row < 3 * inputs; ++row) {
            const float* samples = rows[row] + x;
            for (int column = 0; column < 3; ++column, weight += kGroup)
                for (int k = 0; k < kGroup; ++k)
                    for (int i = 0; i < kChunk; ++i)
                        sums[k][i] += weight[k] * samples[column + i];
        }
        for (int k = 0; k < kGroup; ++k)
            for (int i = 0; i < kChunk; ++i)
                outputs[k][x + i] = rectified ? std::max(sums[k][i], 0.0f) : sums[k][i];
    }
}

} // namespace

Tensor Convolution::apply(const Tensor& input, bool rectified) const
{
    const Area inside = input.area().grown(-1);
    const int groups = int(biases.size()) / kGroup;
    Tensor output(groups * kGroup, inside);
    std::vector<const float*> rows(std::size_t(3) * inputs);
    std::array<float*, kGroup> outputRows;
    for (int y = inside.y; y < inside.bottom(); ++y) {
        for (int channel = 0; channel < inputs; ++channel)
            for (int dy = -1; dy <= 1; ++dy)
                rows[channel * 3 + dy + 1] = input.row(channel, y + dy) + (inside.x - 1 - input.area().x);
        for (int group = 0; group < groups; ++group) {
            for (int k = 0; k < kGroup; ++k)
                outputRows[k] = output.row(group * kGroup + k, y);
            convolveRow(rows.data(), inputs, weights.data() + std::size_t(group) * kGroup * inputs * kTaps,
                        biases.data() + group * kGroup, outputRows.data(), inside.width, rectified);
        }
    }
    return output;
}

Network Network::parse(std::span<const std::byte> file)
{
    Reader reader(file);
    if (reader.take<std::array<char, 4>>() != std::array{'A', 'B', 'D', 'N'}
        || reader.take<std::uint32_t>() != kVersion)
        throw std::runtime_error("Not a weights file of this version");
    const std::uint32_t count = reader.take<std::uint32_t>();
    Network network;
    network.m_noiseScale = reader.take<float>();
    if (count == 0 || count > 64)
        throw std::runtime_error("The network has an impossible number of layers");
    for (std::uint32_t i = 0; i < count; ++i) {
        network.m_layers.push_back(readConvolution(reader));
        if (i > 0 && network.m_layers[i].inputs != network.m_layers[i - 1].outputs)
            throw std::runtime_error("The network's layers do not fit together");
    }
    if (!reader.atEnd())
        throw std::runtime_error("The network's weights go on past their last layer");
    return network;
}

const Network& Network::builtIn()
{
    static const Network network = parse(builtInWeights());
    return network;
}

Tensor Network::run(const Tensor& input, const std::stop_token& stop) const
{
    Tensor x = m_layers.front().apply(input, m_layers.size() > 1);
    for (std::size_t i = 1; i < m_layers.size(); ++i) {
        Imaging::throwIfStopped(stop);
        x = m_layers[i].apply(x, i + 1 < m_layers.size());
    }
    return x;
}

} // namespace Arvo::Learned
