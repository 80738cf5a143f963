#include "engine/correction/learned/Network.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/BuiltInWeights.h"

#include <dnnl.hpp>
#include <omp.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Arvo::Learned {
namespace {

constexpr std::uint32_t kVersion = 4;
constexpr std::uint32_t kMostOperations = 256;
constexpr int kMostLevels = 6;
constexpr int kMaxChannels = 1024;
/// The channels of a block of the layout in which the input comes, a layer that rises spreads its outputs, and the
/// output leaves.
constexpr int kBlock = Tensor::kBlock;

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

/// A layer's result, in memory that the pipeline's threads recycle: fresh memory costs more to touch the first time
/// than a small layer spends on it.
struct Buffer
{
    std::shared_ptr<Plane> samples;
    dnnl::memory memory;
};

Buffer allocate(const dnnl::memory::desc& layout)
{
    auto samples = std::make_shared<Plane>(Area{0, 0, int((layout.get_size() + sizeof(float) - 1) / sizeof(float)), 1});
    dnnl::memory memory(layout, cpu(), samples->row(0));
    return {std::move(samples), std::move(memory)};
}

/// The 1 x 1 convolution of a layer that rises wrote, for each cell, the outputs (row, column, channel) of its 2 x 2
/// on the finer grid, in blocks of 8 channels; each block goes to its place there, in the same layout.
Buffer spreadOnto(const dnnl::memory& coarse, int channels, int height, int width)
{
    const int blocks = channels / kBlock;
    Buffer fine = allocate(plain({1, channels, 2 * height, 2 * width}, dnnl::memory::format_tag::nChw8c));
    const auto* from = static_cast<const float*>(coarse.get_data_handle());
    auto* to = static_cast<float*>(fine.memory.get_data_handle());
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
    network.m_mostServed = reader.take<float>();
    if (!(network.m_leastNoise > 0 && network.m_leastNoise < network.m_mostNoise))
        throw std::runtime_error("The network's range of noise is empty");
    if (!(network.m_mostServed > 0))
        throw std::runtime_error("The network serves no noise");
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

std::span<const Network> Network::builtIn()
{
    static const std::vector<Network> networks = [] {
        std::vector<Network> networks;
        for (const std::span<const std::byte> file : builtInWeights())
            networks.push_back(parse(file));
        std::ranges::sort(networks, {}, &Network::mostNoiseServed);
        return networks;
    }();
    return networks;
}

const Network& Network::serving(std::span<const Network> networks, float deviation)
{
    const auto found = std::ranges::find_if(
        networks, [deviation](const Network& network) { return deviation <= network.mostNoiseServed(); });
    return found == networks.end() ? networks.back() : *found;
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

Tensor Network::run(Tensor input, const std::stop_token& stop) const
{
    using dnnl::memory;
    const Area& area = input.area();
    if (area.width % alignment() != 0 || area.height % alignment() != 0)
        throw std::logic_error("The network's input does not fit its grids");
    if (input.channels() != m_inputs || input.blockedChannels() != m_operations.front().inputs)
        throw std::logic_error("The network's input has the wrong channels");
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
    // The primitives may choose other layouts than the blocks of 8 channels; reorders lead in and out.
    const auto reordered = [&](Buffer from, const memory::desc& layout) {
        if (from.memory.get_desc() == layout)
            return from;
        Buffer to = allocate(layout);
        dnnl::reorder(from.memory, to.memory).execute(stream, from.memory, to.memory);
        return to;
    };
    const auto blocks = [](int channels, int height, int width) {
        return plain({1, channels, height, width}, memory::format_tag::nChw8c);
    };
    const auto any = [](int channels, int height, int width) {
        return plain({1, channels, height, width}, memory::format_tag::any);
    };

    int channels = m_operations.front().inputs, height = area.height, width = area.width;
    Tensor output(outputs(), area);
    std::optional<Tensor> held(std::move(input));
    Buffer source{{}, memory(blocks(channels, height, width), cpu(), held->data())};
    std::vector<Buffer> kept;
    for (const Operation& operation : m_operations) {
        Imaging::throwIfStopped(stop);
        if (operation.kind == Kind::Keep) {
            kept.push_back(source);
            continue;
        }
        if (operation.kind == Kind::Add) {
            const Buffer addend = reordered(std::move(kept.back()), source.memory.get_desc());
            kept.pop_back();
            const memory::desc& layout = source.memory.get_desc();
            const dnnl::binary::primitive_desc description(
                dnnl::binary::desc(dnnl::algorithm::binary_add, layout, addend.memory.get_desc(), layout), cpu());
            // In place: the sum overwrites the present result.
            dnnl::binary(description)
                .execute(
                    stream,
                    {{DNNL_ARG_SRC_0, source.memory}, {DNNL_ARG_SRC_1, addend.memory}, {DNNL_ARG_DST, source.memory}});
            continue;
        }

        const bool last = &operation == &m_operations.back() && operation.kind != Kind::Up;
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
        // The outputs of a layer that rises are spread onto the finer grid in blocks of channels, and the last
        // layer writes the output tensor.
        const memory::desc result = operation.kind == Kind::Up || last ? blocks(outputs, outHeight, outWidth)
                                                                       : any(outputs, outHeight, outWidth);
        const dnnl::convolution_forward::primitive_desc description(
            dnnl::convolution_forward::desc(dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct,
                                            any(channels, height, width), plain(kernel, memory::format_tag::any),
                                            biases, result, {step, step}, {padding, padding}, {padding, padding}),
            attributes(operation.rectified), cpu());
        source = reordered(std::move(source), description.src_desc());
        const Buffer weights = reordered(
            {{}, memory(plain(kernel, memory::format_tag::oihw), cpu(), const_cast<float*>(operation.weights.data()))},
            description.weights_desc());
        Buffer destination =
            last ? Buffer{{}, memory(description.dst_desc(), cpu(), output.data())} : allocate(description.dst_desc());
        const Buffer scratchpad = allocate(description.scratchpad_desc());
        dnnl::convolution_forward(description)
            .execute(stream, {{DNNL_ARG_SRC, source.memory},
                              {DNNL_ARG_WEIGHTS, weights.memory},
                              {DNNL_ARG_BIAS, memory(biases, cpu(), const_cast<float*>(operation.biases.data()))},
                              {DNNL_ARG_DST, destination.memory},
                              {DNNL_ARG_SCRATCHPAD, scratchpad.memory}});
        channels = operation.outputs;
        height = outHeight;
        width = outWidth;
        if (operation.kind == Kind::Up) {
            destination = spreadOnto(destination.memory, channels, height, width);
            height *= 2;
            width *= 2;
        }
        source = std::move(destination);
        held.reset();
    }
    if (source.memory.get_data_handle() != output.data()) {
        memory destination(blocks(this->outputs(), height, width), cpu(), output.data());
        dnnl::reorder(source.memory, destination).execute(stream, source.memory, destination);
    }
    stream.wait();
    return output;
}

} // namespace Arvo::Learned
