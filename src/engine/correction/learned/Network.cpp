#include "engine/correction/learned/Network.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/BuiltInWeights.h"

#include <dnnl.hpp>
#include <omp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

constexpr std::uint32_t kVersion = 3;
constexpr std::uint32_t kMostOperations = 256;
constexpr int kMostLevels = 6;
constexpr int kMaxChannels = 1024;
/// The channels of the layout in which a layer that rises spreads its outputs.
constexpr int kBlock = 8;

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

using Kind = Operation::Kind;

int tapsOf(Kind kind)
{
    return kind == Kind::Convolution ? 9 : 4;
}

/// A transposed 2 x 2 layer's weights, input, output, row, column, become those of the 1 x 1 convolution to the
/// outputs (row, column, output) that the engine runs in its place.
void asPointwise(Operation& up)
{
    const std::vector<float> given = std::move(up.weights), givenBiases = std::move(up.biases);
    up.weights.assign(given.size(), 0);
    up.biases.assign(givenBiases.size() * 4, 0);
    for (int input = 0; input < up.inputs; ++input)
        for (int output = 0; output < up.outputs; ++output)
            for (int tap = 0; tap < 4; ++tap)
                up.weights[std::size_t(tap * up.outputs + output) * up.inputs + input] =
                    given[(std::size_t(input) * up.outputs + output) * 4 + tap];
    for (int tap = 0; tap < 4; ++tap)
        std::copy(givenBiases.begin(), givenBiases.end(), up.biases.begin() + tap * up.outputs);
}

Operation readOperation(Reader& reader)
{
    Operation operation;
    const auto kind = reader.take<std::uint32_t>();
    if (kind > std::uint32_t(Kind::Add))
        throw std::runtime_error("The network has a step of an unknown kind");
    operation.kind = Kind(kind);
    if (!operation.hasWeights())
        return operation;
    operation.rectified = reader.take<std::uint32_t>() != 0;
    operation.inputs = int(reader.take<std::uint32_t>());
    operation.outputs = int(reader.take<std::uint32_t>());
    if (operation.inputs <= 0 || operation.outputs <= 0 || operation.inputs > kMaxChannels
        || operation.outputs > kMaxChannels)
        throw std::runtime_error("The network has a layer of an impossible size");
    operation.weights = reader.floats(std::size_t(operation.inputs) * operation.outputs * tapsOf(operation.kind));
    operation.biases = reader.floats(operation.outputs);
    if (operation.kind == Kind::Up) {
        if (operation.outputs % kBlock != 0)
            throw std::runtime_error("The network rises to a number of channels that the engine does not run");
        asPointwise(operation);
    }
    return operation;
}

/// Follows the channels and the grids through the steps, and returns the number of levels below the first.
int checkShapes(std::span<Operation> operations)
{
    struct Shape
    {
        int channels;
        int level;
    };
    Shape shape{operations.front().inputs, 0};
    std::vector<Shape> kept;
    int levels = 0;
    for (const Operation& operation : operations) {
        if (operation.hasWeights() && operation.inputs != shape.channels)
            throw std::runtime_error("The network's layers do not fit together");
        switch (operation.kind) {
        case Kind::Convolution:
            break;
        case Kind::Down:
            levels = std::max(levels, ++shape.level);
            break;
        case Kind::Up:
            if (--shape.level < 0)
                throw std::runtime_error("The network rises above its input's grid");
            break;
        case Kind::Keep:
            kept.push_back(shape);
            break;
        case Kind::Add:
            if (kept.empty() || kept.back().channels != shape.channels || kept.back().level != shape.level)
                throw std::runtime_error("The network adds results that do not fit together");
            kept.pop_back();
            break;
        }
        if (operation.hasWeights())
            shape.channels = operation.outputs;
    }
    if (shape.level != 0 || !kept.empty() || levels > kMostLevels || !operations.back().hasWeights())
        throw std::runtime_error("The network does not end on its input's grid");
    return levels;
}

dnnl::memory::desc descriptionOf(const Tensor& tensor)
{
    const Area& area = tensor.area();
    return {{1, tensor.channels(), area.height, area.width},
            dnnl::memory::data_type::f32,
            {tensor.channels() * tensor.channelStride(), tensor.channelStride(), tensor.stride(), 1}};
}

dnnl::memory::desc plain(const dnnl::memory::dims& dims, dnnl::memory::format_tag format)
{
    return {dims, dnnl::memory::data_type::f32, format};
}

const dnnl::engine& cpu()
{
    static const dnnl::engine engine(dnnl::engine::kind::cpu, 0);
    return engine;
}

/// oneDNN would start a team of threads on each of the pipeline's threads.
class OneThread
{
public:
    OneThread()
        : m_former(omp_get_max_threads())
    {
        omp_set_num_threads(1);
    }
    ~OneThread() { omp_set_num_threads(m_former); }
    OneThread(const OneThread&) = delete;
    OneThread& operator=(const OneThread&) = delete;

private:
    int m_former;
};

/// The first layer reads whole blocks of channels: those beyond the input's weigh nothing.
void padInputs(Operation& first)
{
    const int padded = (first.inputs + kBlock - 1) / kBlock * kBlock;
    const std::size_t taps = first.weights.size() / (std::size_t(first.inputs) * first.outputs);
    std::vector<float> weights(std::size_t(first.outputs) * padded * taps, 0);
    for (int output = 0; output < first.outputs; ++output)
        std::copy_n(first.weights.begin() + std::ptrdiff_t(output * first.inputs * taps), first.inputs * taps,
                    weights.begin() + std::ptrdiff_t(output * padded * taps));
    first.weights = std::move(weights);
    first.inputs = padded;
}

/// The input in blocks of channels, the layout that the first layer reads, with zeros beyond its channels: oneDNN's
/// own reorder is slow where the channels do not fill their last block.
dnnl::memory blocked(const Tensor& input, int channels)
{
    const Area& area = input.area();
    dnnl::memory result(plain({1, channels, area.height, area.width}, dnnl::memory::format_tag::nChw8c), cpu());
    float* out = static_cast<float*>(result.get_data_handle());
    static const std::array<float, 1> kNone{};
    for (int block = 0; block < channels / kBlock; ++block) {
        for (int y = area.y; y < area.bottom(); ++y) {
            // Beyond the input's channels, a row of one zero that does not move.
            std::array<const float*, kBlock> rows;
            std::array<int, kBlock> steps;
            for (int c = 0; c < kBlock; ++c) {
                const int channel = block * kBlock + c;
                const bool present = channel < input.channels();
                rows[c] = present ? input.row(channel, y) : kNone.data();
                steps[c] = present ? 1 : 0;
            }
            for (int x = 0; x < area.width; ++x, out += kBlock)
                for (int c = 0; c < kBlock; ++c)
                    out[c] = rows[c][x * steps[c]];
        }
    }
    return result;
}

/// The 1 x 1 convolution of a layer that rises wrote, for each cell, the outputs (row, column, channel) of its 2 x 2
/// on the finer grid, in blocks of 8 channels; each block goes to its place there, in the same layout.
dnnl::memory spreadOnto(const dnnl::memory& coarse, int channels, int height, int width)
{
    const int blocks = channels / kBlock;
    dnnl::memory fine(plain({1, channels, 2 * height, 2 * width}, dnnl::memory::format_tag::nChw8c), cpu());
    const auto* from = static_cast<const float*>(coarse.get_data_handle());
    auto* to = static_cast<float*>(fine.get_data_handle());
    const std::size_t plane = std::size_t(height) * width * kBlock;
    for (int tap = 0; tap < 4; ++tap) {
        const int row = tap / 2, column = tap % 2;
        for (int block = 0; block < blocks; ++block) {
            const float* source = from + (std::size_t(tap) * blocks + block) * plane;
            float* target = to + std::size_t(block) * 4 * plane;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    std::memcpy(target + ((std::size_t(2 * y + row) * 2 * width) + 2 * x + column) * kBlock,
                                source + (std::size_t(y) * width + x) * kBlock, kBlock * sizeof(float));
        }
    }
    return fine;
}

} // namespace

Network Network::parse(std::span<const std::byte> file)
{
    Reader reader(file);
    if (reader.take<std::array<char, 4>>() != std::array{'A', 'B', 'D', 'N'}
        || reader.take<std::uint32_t>() != kVersion)
        throw std::runtime_error("Not a weights file of this version");
    const std::uint32_t count = reader.take<std::uint32_t>();
    Network network;
    network.m_noiseOffset = reader.take<float>();
    network.m_noiseScale = reader.take<float>();
    network.m_leastNoise = reader.take<float>();
    network.m_mostNoise = reader.take<float>();
    if (!(network.m_leastNoise > 0 && network.m_leastNoise < network.m_mostNoise))
        throw std::runtime_error("The network's range of noise is empty");
    if (count == 0 || count > kMostOperations)
        throw std::runtime_error("The network has an impossible number of steps");
    for (std::uint32_t i = 0; i < count; ++i)
        network.m_operations.push_back(readOperation(reader));
    if (!reader.atEnd())
        throw std::runtime_error("The network's weights go on past their last step");
    if (!network.m_operations.front().hasWeights())
        throw std::runtime_error("The network does not start with a layer");
    network.m_levels = checkShapes(network.m_operations);
    network.m_reach = network.measureReach();
    network.m_inputs = network.m_operations.front().inputs;
    padInputs(network.m_operations.front());
    return network;
}

const Network& Network::builtIn()
{
    static const Network network = parse(builtInWeights());
    return network;
}

float Network::noiseFeature(float sigma) const
{
    return m_noiseScale * (std::log(std::clamp(sigma, m_leastNoise, m_mostNoise)) + m_noiseOffset);
}

/// Walks the steps backwards from one output, along a row, and widens the span of what it depends on, for each
/// position of the output on the coarsest grid: a grid of half the resolution depends on two of its finer cells, and
/// what was kept on the way down is needed as far as what it is added to on the way up.
int Network::measureReach() const
{
    struct Span
    {
        int first;
        int last;
    };
    int reach = 0;
    for (int position = 0; position < alignment(); ++position) {
        Span span{position, position};
        std::vector<Span> added;
        for (auto operation = m_operations.rbegin(); operation != m_operations.rend(); ++operation) {
            switch (operation->kind) {
            case Kind::Convolution:
                span = {span.first - 1, span.last + 1};
                break;
            case Kind::Down:
                span = {2 * span.first, 2 * span.last + 1};
                break;
            case Kind::Up:
                span = {Imaging::floorDiv(span.first, 2), Imaging::floorDiv(span.last, 2)};
                break;
            case Kind::Add:
                added.push_back(span);
                break;
            case Kind::Keep:
                span = {std::min(span.first, added.back().first), std::max(span.last, added.back().last)};
                added.pop_back();
                break;
            }
        }
        reach = std::max({reach, position - span.first, span.last - position});
    }
    return reach;
}

Tensor Network::run(const Tensor& input, const std::stop_token& stop) const
{
    using dnnl::memory;
    const Area& area = input.area();
    if (area.width % alignment() != 0 || area.height % alignment() != 0)
        throw std::logic_error("The network's input does not fit its grids");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const auto attributes = [](bool rectified) {
        dnnl::primitive_attr attributes;
        attributes.set_scratchpad_mode(dnnl::scratchpad_mode::user);
        if (rectified) {
            dnnl::post_ops rectifier;
            rectifier.append_eltwise(1, dnnl::algorithm::eltwise_relu, 0, 0);
            attributes.set_post_ops(rectifier);
        }
        return attributes;
    };
    // The primitives choose their layouts, which differ from the tensors'; reorders lead in and out.
    const auto reordered = [&](memory from, const memory::desc& layout) {
        if (from.get_desc() == layout)
            return from;
        memory to(layout, cpu());
        dnnl::reorder(from, to).execute(stream, from, to);
        return to;
    };
    const auto any = [](int channels, int height, int width) {
        return plain({1, channels, height, width}, memory::format_tag::any);
    };

    if (input.channels() != m_inputs)
        throw std::logic_error("The network's input has the wrong channels");
    int channels = m_operations.front().inputs, height = area.height, width = area.width;
    memory source = blocked(input, channels);
    std::vector<memory> kept;
    for (const Operation& operation : m_operations) {
        Imaging::throwIfStopped(stop);
        if (operation.kind == Kind::Keep) {
            kept.push_back(source);
            continue;
        }
        if (operation.kind == Kind::Add) {
            const memory addend = reordered(kept.back(), source.get_desc());
            kept.pop_back();
            memory sum(source.get_desc(), cpu());
            const dnnl::binary::primitive_desc description(
                dnnl::binary::desc(dnnl::algorithm::binary_add, source.get_desc(), addend.get_desc(), sum.get_desc()),
                cpu());
            dnnl::binary(description)
                .execute(stream, {{DNNL_ARG_SRC_0, source}, {DNNL_ARG_SRC_1, addend}, {DNNL_ARG_DST, sum}});
            source = sum;
            continue;
        }

        const int taps = operation.kind == Kind::Convolution ? 3 : operation.kind == Kind::Down ? 2 : 1;
        const int step = operation.kind == Kind::Down ? 2 : 1;
        const int padding = operation.kind == Kind::Convolution ? 1 : 0;
        // A transposed convolution of 2 x 2 at a step of 2 is a 1 x 1 convolution to four times its outputs, which
        // then take their places on the finer grid: oneDNN's own is many times as slow.
        const int outputs = operation.kind == Kind::Up ? 4 * operation.outputs : operation.outputs;
        const int outHeight = operation.kind == Kind::Down ? height / 2 : height;
        const int outWidth = operation.kind == Kind::Down ? width / 2 : width;
        const memory::dims kernel{outputs, operation.inputs, taps, taps};
        const memory::desc biases = plain({outputs}, memory::format_tag::x);
        const memory::desc input = any(channels, height, width);
        // The outputs of a layer that rises are spread onto the finer grid in blocks of channels.
        const memory::desc output = operation.kind == Kind::Up
                                        ? plain({1, outputs, outHeight, outWidth}, memory::format_tag::nChw8c)
                                        : any(outputs, outHeight, outWidth);
        const dnnl::convolution_forward::primitive_desc description(
            dnnl::convolution_forward::desc(dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct,
                                            input, plain(kernel, memory::format_tag::any), biases, output, {step, step},
                                            {padding, padding}, {padding, padding}),
            attributes(operation.rectified), cpu());
        source = reordered(source, description.src_desc());
        const memory weights = reordered(
            memory(plain(kernel, memory::format_tag::oihw), cpu(), const_cast<float*>(operation.weights.data())),
            description.weights_desc());
        memory result(description.dst_desc(), cpu());
        memory scratchpad(description.scratchpad_desc(), cpu());
        dnnl::convolution_forward(description)
            .execute(stream, {{DNNL_ARG_SRC, source},
                              {DNNL_ARG_WEIGHTS, weights},
                              {DNNL_ARG_BIAS, memory(biases, cpu(), const_cast<float*>(operation.biases.data()))},
                              {DNNL_ARG_DST, result},
                              {DNNL_ARG_SCRATCHPAD, scratchpad}});
        channels = operation.outputs;
        height = outHeight;
        width = outWidth;
        if (operation.kind == Kind::Up) {
            result = spreadOnto(result, channels, height, width);
            height *= 2;
            width *= 2;
        }
        source = result;
    }

    Tensor output(outputs(), area);
    memory destination(descriptionOf(output), cpu(), output.data());
    dnnl::reorder(source, destination).execute(stream, source, destination);
    stream.wait();
    return output;
}

} // namespace Arvo::Learned
