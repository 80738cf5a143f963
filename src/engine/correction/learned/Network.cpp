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

constexpr int kTaps = 9;
constexpr std::uint32_t kVersion = 2;
constexpr int kMaxDilation = 64;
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
    layer.dilation = int(reader.take<std::uint32_t>());
    if (layer.inputs <= 0 || layer.outputs <= 0 || layer.inputs > kMaxChannels || layer.outputs > kMaxChannels
        || layer.dilation <= 0 || layer.dilation > kMaxDilation)
        throw std::runtime_error("The network has a layer of an impossible size");
    layer.weights = reader.floats(std::size_t(layer.inputs) * layer.outputs * kTaps);
    layer.biases = reader.floats(layer.outputs);
    return layer;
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

float Network::noiseFeature(float sigma) const
{
    return m_noiseScale * (std::log(std::clamp(sigma, m_leastNoise, m_mostNoise)) + m_noiseOffset);
}

int Network::reach() const
{
    int reach = 0;
    for (const Convolution& layer : m_layers)
        reach += layer.dilation;
    return reach;
}

Tensor Network::run(const Tensor& input, const std::stop_token& stop) const
{
    using dnnl::memory;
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
    // The convolutions choose their layouts, which differ from the tensors'; reorders lead in and out.
    const auto reordered = [&](memory from, const memory::desc& layout) {
        if (from.get_desc() == layout)
            return from;
        memory to(layout, cpu());
        dnnl::reorder(from, to).execute(stream, from, to);
        return to;
    };

    memory source(descriptionOf(input), cpu(), const_cast<float*>(input.data()));
    Area area = input.area();
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        Imaging::throwIfStopped(stop);
        const Convolution& layer = m_layers[i];
        const int d = layer.dilation;
        area = area.grown(-d);
        const memory::desc biases = plain({layer.outputs}, memory::format_tag::x);
        const dnnl::convolution_forward::primitive_desc description(
            dnnl::convolution_forward::desc(
                dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct,
                plain({1, layer.inputs, area.height + 2 * d, area.width + 2 * d}, memory::format_tag::any),
                plain({layer.outputs, layer.inputs, 3, 3}, memory::format_tag::any), biases,
                plain({1, layer.outputs, area.height, area.width}, memory::format_tag::any), {1, 1}, {d - 1, d - 1},
                {0, 0}, {0, 0}),
            attributes(i + 1 < m_layers.size()), cpu());

        source = reordered(source, description.src_desc());
        const memory weights = reordered(memory(plain({layer.outputs, layer.inputs, 3, 3}, memory::format_tag::oihw),
                                                cpu(), const_cast<float*>(layer.weights.data())),
                                         description.weights_desc());
        memory result(description.dst_desc(), cpu());
        memory scratchpad(description.scratchpad_desc(), cpu());
        dnnl::convolution_forward(description)
            .execute(stream, {{DNNL_ARG_SRC, source},
                              {DNNL_ARG_WEIGHTS, weights},
                              {DNNL_ARG_BIAS, memory(biases, cpu(), const_cast<float*>(layer.biases.data()))},
                              {DNNL_ARG_DST, result},
                              {DNNL_ARG_SCRATCHPAD, scratchpad}});
        source = result;
    }

    Tensor output(outputs(), area);
    memory destination(descriptionOf(output), cpu(), output.data());
    dnnl::reorder(source, destination).execute(stream, source, destination);
    stream.wait();
    return output;
}

} // namespace Arvo::Learned
