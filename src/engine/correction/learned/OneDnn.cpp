/*
 * Wraps oneDNN for the networks' layers: it describes samples and weights in the memory formats
 * that the kernels read, converts between them and runs single convolutions. Convolution::run
 * leaves the format of the weights open, lets oneDNN choose one, and has reordered bring the
 * weights into it, in memory from allocate. A Buffer either owns its samples through a shared
 * plane or, where that pointer is empty, merely points at the caller's memory, which must then
 * outlive it. Whether bfloat16 may be used depends on the CPU and on one atomic flag shared by all
 * threads.
 */
#include "engine/correction/learned/OneDnn.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace Arvo::Learned {
namespace {

using dnnl::memory;

/// Weights of `inputs` channels as weights of whole blocks of channels, those beyond weighing nothing.
std::vector<float> paddedInputs(const float* weights, int outputs, int inputs, int taps)
{
    // Rounded up to whole blocks: with blocks of 16, 20 inputs become 32, and the last 12 kernels
    // of each output stay at the zeros that the vector starts with.
    const int padded = (inputs + Tensor::block() - 1) / Tensor::block() * Tensor::block();
    std::vector<float> result(std::size_t(outputs) * padded * taps, 0);
    for (int output = 0; output < outputs; ++output)
        std::copy_n(weights + std::size_t(output) * inputs * taps, inputs * taps,
                    result.begin() + std::ptrdiff_t(output) * padded * taps);
    return result;
}

std::atomic<bool>& floatsAsked()
{
    // The environment is read once, at the first call, so changing the variable later has no
    // effect. Any text but an empty one or "0" asks for floats.
    static std::atomic<bool> asked = [] {
        const char* const text = std::getenv("ARVO_FLOAT_PRODUCTS");
        return text && !std::string_view(text).empty() && std::string_view(text) != "0";
    }();
    return asked;
}

} // namespace

bool bfloat16Available()
{
    // The CPU's part of the answer is fixed at the first call, while the flag is read anew each
    // time, so that forceFloatProducts takes effect at once.
    static const bool supported = takesIn(dnnl::get_effective_cpu_isa(), dnnl::cpu_isa::avx512_core_bf16);
    return supported && !floatsAsked().load(std::memory_order_relaxed);
}

bool forceFloatProducts(bool floats)
{
    // Exchanged in one step, so that the value returned is the one replaced, which a caller can
    // pass back later to restore it.
    return floatsAsked().exchange(floats, std::memory_order_relaxed);
}

dnnl::memory::desc plain(const dnnl::memory::dims& dims, dnnl::memory::format_tag format, dnnl::memory::data_type type)
{
    return {dims, type, format};
}

dnnl::memory::desc blocks(int channels, const Area& area, dnnl::memory::data_type type)
{
    return plain({1, channels, area.height, area.width},
                 Tensor::block() == 16 ? dnnl::memory::format_tag::nChw16c : dnnl::memory::format_tag::nChw8c, type);
}

Buffer readAs(dnnl::stream& stream, const float* samples, int channels, const Area& area, dnnl::memory::data_type type)
{
    memory given(blocks(channels, area), cpu(), const_cast<float*>(samples));
    // The buffer returned here has no plane of its own: it points at `samples`, which the caller
    // has to keep alive.
    if (type == memory::data_type::f32)
        return {{}, given, area};
    Buffer converted = allocate(blocks(channels, area, type), area);
    dnnl::reorder(given, converted.memory).execute(stream, given, converted.memory);
    return converted;
}

Buffer allocate(const dnnl::memory::desc& layout, const Area& area)
{
    // The plane is one row of floats, whatever the sample type, so the bytes are rounded up: a
    // layout of 6 bytes takes (6 + 3) / 4 = 2 floats.
    auto samples = std::make_shared<Plane>(Area{0, 0, int((layout.get_size() + sizeof(float) - 1) / sizeof(float)), 1});
    // The oneDNN memory does not own what it points at; the shared plane returned beside it keeps
    // the samples alive.
    dnnl::memory memory(layout, cpu(), samples->row(0));
    return {std::move(samples), std::move(memory), area};
}

Buffer reordered(dnnl::stream& stream, Buffer from, const dnnl::memory::desc& layout)
{
    if (from.memory.get_desc() == layout)
        return from;
    Buffer to = allocate(layout);
    dnnl::reorder(from.memory, to.memory).execute(stream, from.memory, to.memory);
    return to;
}

void Convolution::run(dnnl::stream& stream, const Tensor& source, Tensor& destination) const
{
    // A source whose channels do not fill their last block is read in whole blocks, those beyond weighing
    // nothing, as the kernels of oneDNN read them.
    const int read = source.blockedChannels();
    // Stays empty where the inputs fill their blocks; otherwise it has to live until the weights
    // have been read, since `given` below points into it.
    const std::vector<float> padded =
        read == inputs ? std::vector<float>() : paddedInputs(weights, outputs, inputs, edge * edge);
    dnnl::primitive_attr attributes;
    attributes.set_scratchpad_mode(dnnl::scratchpad_mode::user);
    dnnl::post_ops operations;
    // The order counts: the sum comes first, so that rectifying applies to the total. With -3 held
    // and 2 computed, the result is 0; rectified first, it would be -1.
    if (accumulate)
        operations.append_sum(1.0f);
    if (rectified)
        operations.append_eltwise(1, dnnl::algorithm::eltwise_relu, 0, 0);
    attributes.set_post_ops(operations);
    const memory from(blocks(read, source.area()), cpu(), const_cast<float*>(source.data()));
    const memory to(blocks(outputs, destination.area()), cpu(), destination.data());
    const memory::dims kernel{outputs, read, edge, edge};
    const memory::desc biasLayout = plain({outputs}, memory::format_tag::x);
    const auto description = [&] {
        const auto kind = dnnl::prop_kind::forward_inference;
        const auto algorithm = dnnl::algorithm::convolution_direct;
        // Left open so that oneDNN picks the order of weights that suits its kernel;
        // primitive.weights_desc() tells later which it took.
        const memory::desc anyWeights = plain(kernel, memory::format_tag::any);
        if (biases)
            return dnnl::convolution_forward::desc(kind, algorithm, from.get_desc(), anyWeights, biasLayout,
                                                   to.get_desc(), {stride, stride}, {0, 0}, {0, 0});
        // Without padding the destination must already have the size that follows: a source 10
        // wide under a kernel of 3 gives 8 columns at stride 1 and 4 at stride 2.
        return dnnl::convolution_forward::desc(kind, algorithm, from.get_desc(), anyWeights, to.get_desc(),
                                               {stride, stride}, {0, 0}, {0, 0});
    }();
    const dnnl::convolution_forward::primitive_desc primitive(description, attributes, cpu());
    const memory given(plain(kernel, memory::format_tag::oihw), cpu(),
                       const_cast<float*>(padded.empty() ? weights : padded.data()));
    const Buffer reorderedWeights = reordered(stream, {{}, given, {}}, primitive.weights_desc());
    const Buffer scratchpad = allocate(primitive.scratchpad_desc());
    std::unordered_map<int, memory> arguments{{DNNL_ARG_SRC, from},
                                              {DNNL_ARG_WEIGHTS, reorderedWeights.memory},
                                              {DNNL_ARG_DST, to},
                                              {DNNL_ARG_SCRATCHPAD, scratchpad.memory}};
    if (biases)
        arguments.emplace(DNNL_ARG_BIAS, memory(biasLayout, cpu(), const_cast<float*>(biases)));
    dnnl::convolution_forward(primitive).execute(stream, arguments);
    // The weights, the scratchpad and the padded copy are released on return, so the computation
    // has to be over by then.
    stream.wait();
}

std::vector<float> inputsOf(const std::vector<float>& weights, int outputs, int inputs, int taps, int first, int count)
{
    // For 4 inputs of 9 taps, first 2 and count 2, output 1 is read from (1 * 4 + 2) * 9 = 54 and
    // its 18 weights are written from 18. The range must lie within the inputs.
    std::vector<float> result(std::size_t(outputs) * count * taps);
    for (int output = 0; output < outputs; ++output)
        std::copy_n(weights.begin() + (std::ptrdiff_t(output) * inputs + first) * taps, count * taps,
                    result.begin() + std::ptrdiff_t(output) * count * taps);
    return result;
}

} // namespace Arvo::Learned
