#include "engine/correction/learned/DemosaicNetwork.h"

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/BuiltInWeights.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/Tensor.h"
#include "engine/correction/learned/WeightsReader.h"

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

constexpr std::array<char, 4> kMagic{'A', 'B', 'D', 'M'};
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kMostSteps = 256;
constexpr int kMaxChannels = 1024;
/// The input: a plane of each colour, at its own sites.
constexpr int kColors = 3;
static_assert(std::endian::native == std::endian::little, "the weights file is little-endian");

using Kind = DemosaicNetwork::Step::Kind;
using dnnl::memory;

int tapsOf(Kind kind)
{
    return kind == Kind::Pointwise ? 1 : 9;
}

DemosaicNetwork::Step readStep(Reader& reader)
{
    DemosaicNetwork::Step step;
    const auto kind = reader.take<std::uint32_t>();
    if (kind > std::uint32_t(Kind::Pointwise))
        throw std::runtime_error("The demosaicing network has a step of an unknown kind");
    step.kind = Kind(kind);
    step.inputs = int(reader.take<std::uint32_t>());
    step.outputs = int(reader.take<std::uint32_t>());
    if (step.inputs <= 0 || step.outputs <= 0 || step.inputs > kMaxChannels || step.outputs > kMaxChannels)
        throw std::runtime_error("The demosaicing network has a layer of an impossible size");
    step.weights = reader.floats(std::size_t(step.inputs) * step.outputs * tapsOf(step.kind));
    step.biases = reader.floats(step.outputs);
    return step;
}

/// Follows the channels through the steps and returns the margin that the 3 x 3 layers take.
int checkShapes(std::span<const DemosaicNetwork::Step> steps)
{
    int channels = kColors, margin = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const DemosaicNetwork::Step& step = steps[i];
        const bool last = i + 1 == steps.size();
        const int expected = step.kind == Kind::WithInput ? kColors + channels : channels;
        if (step.inputs != expected || (step.kind == Kind::WithInput && i == 0))
            throw std::runtime_error("The demosaicing network's layers do not fit together");
        if ((step.kind == Kind::Pointwise) != last || (last && step.outputs != kColors))
            throw std::runtime_error("The demosaicing network does not end in one 1 x 1 layer of the three colours");
        channels = step.outputs;
        margin += step.kind == Kind::Pointwise ? 0 : 1;
    }
    return margin;
}

memory::desc plain(const memory::dims& dims, memory::format_tag format)
{
    return {dims, memory::data_type::f32, format};
}

memory::desc blocks(int channels, const Imaging::Area& area)
{
    return plain({1, channels, area.height, area.width},
                 Tensor::block() == 16 ? memory::format_tag::nChw16c : memory::format_tag::nChw8c);
}

/// Memory for a layout, in planes that the pipeline's threads recycle.
struct Buffer
{
    Imaging::Plane samples;
    dnnl::memory handle;
};

Buffer allocate(const memory::desc& layout)
{
    Imaging::Plane samples(Imaging::Area{0, 0, int((layout.get_size() + sizeof(float) - 1) / sizeof(float)), 1});
    dnnl::memory memory(layout, cpu(), samples.row(0));
    return {std::move(samples), std::move(memory)};
}

/// Weights of `inputs` channels as weights of whole blocks of channels, those beyond weighing nothing.
std::vector<float> paddedInputs(const float* weights, int outputs, int inputs, int taps)
{
    const int padded = (inputs + Tensor::block() - 1) / Tensor::block() * Tensor::block();
    std::vector<float> result(std::size_t(outputs) * padded * taps, 0);
    for (int output = 0; output < outputs; ++output)
        std::copy_n(weights + std::size_t(output) * inputs * taps, inputs * taps,
                    result.begin() + std::ptrdiff_t(output) * padded * taps);
    return result;
}

/// One unpadded convolution of `source` into `destination`, added to what it holds if `accumulate`, rectified if
/// `rectified`.
struct Convolution
{
    const float* weights;
    int inputs;
    int outputs;
    int taps;
    const float* biases; ///< Or none.
    bool accumulate;
    bool rectified;

    void run(dnnl::stream& stream, const memory& source, const memory& destination) const
    {
        dnnl::primitive_attr attributes;
        attributes.set_scratchpad_mode(dnnl::scratchpad_mode::user);
        dnnl::post_ops operations;
        if (accumulate)
            operations.append_sum(1.0f);
        if (rectified)
            operations.append_eltwise(1, dnnl::algorithm::eltwise_relu, 0, 0);
        attributes.set_post_ops(operations);
        const memory::dims kernel{outputs, inputs, taps, taps};
        const memory::desc biasLayout = plain({outputs}, memory::format_tag::x);
        const auto description = [&] {
            const auto kind = dnnl::prop_kind::forward_inference;
            const auto algorithm = dnnl::algorithm::convolution_direct;
            const memory::desc anyWeights = plain(kernel, memory::format_tag::any);
            if (biases)
                return dnnl::convolution_forward::desc(kind, algorithm, source.get_desc(), anyWeights, biasLayout,
                                                       destination.get_desc(), {1, 1}, {0, 0}, {0, 0});
            return dnnl::convolution_forward::desc(kind, algorithm, source.get_desc(), anyWeights,
                                                   destination.get_desc(), {1, 1}, {0, 0}, {0, 0});
        }();
        const dnnl::convolution_forward::primitive_desc primitive(description, attributes, cpu());
        memory given(plain(kernel, memory::format_tag::oihw), cpu(), const_cast<float*>(weights));
        Buffer reordered;
        if (primitive.weights_desc() != given.get_desc()) {
            reordered = allocate(primitive.weights_desc());
            dnnl::reorder(given, reordered.handle).execute(stream, given, reordered.handle);
            given = reordered.handle;
        }
        const Buffer scratchpad = allocate(primitive.scratchpad_desc());
        std::unordered_map<int, memory> arguments{{DNNL_ARG_SRC, source},
                                                  {DNNL_ARG_WEIGHTS, given},
                                                  {DNNL_ARG_DST, destination},
                                                  {DNNL_ARG_SCRATCHPAD, scratchpad.handle}};
        if (biases)
            arguments.emplace(DNNL_ARG_BIAS, memory(biasLayout, cpu(), const_cast<float*>(biases)));
        dnnl::convolution_forward(primitive).execute(stream, arguments);
    }
};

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

/// Each colour at its own sites, balanced and coded, and 0 elsewhere, over `area` of the mosaic.
Tensor planesOf(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter, const std::array<float, 3>& gains,
                const Imaging::Area& area)
{
    Tensor planes(kColors, area);
    const int block = Tensor::block();
    for (int y = area.y; y < area.bottom(); ++y) {
        float* row = planes.row(0, y);
        const float* samples = mosaic.row(y);
        for (int x = area.x; x < area.right(); ++x, row += block) {
            const int color = filter.at(x, y);
            std::fill_n(row, kColors, 0.0f);
            const float balanced = samples[x - mosaic.area().x] * gains[std::size_t(color)];
            row[color] = balanced > 0 ? toCoded(balanced) : 0;
        }
    }
    return planes;
}

} // namespace

bool DemosaicNetwork::isWeightsFile(std::span<const std::byte> file)
{
    return file.size() >= kMagic.size() && std::memcmp(file.data(), kMagic.data(), kMagic.size()) == 0;
}

DemosaicNetwork DemosaicNetwork::parse(std::span<const std::byte> file)
{
    Reader reader(file);
    if (reader.take<std::array<char, 4>>() != kMagic || reader.take<std::uint32_t>() != kVersion)
        throw std::runtime_error("Not a demosaicing network's weights file of this version");
    DemosaicNetwork network;
    network.m_mostServed = reader.take<float>();
    if (!(network.m_mostServed > 0))
        throw std::runtime_error("The demosaicing network serves no noise");
    network.m_filter = readFilter<std::uint8_t>(reader);
    const auto count = reader.take<std::uint32_t>();
    if (count < 2 || count > kMostSteps)
        throw std::runtime_error("The demosaicing network has an impossible number of steps");
    for (std::uint32_t i = 0; i < count; ++i)
        network.m_steps.push_back(readStep(reader));
    if (!reader.atEnd())
        throw std::runtime_error("The demosaicing network's weights go on past their last step");
    network.m_margin = checkShapes(network.m_steps);
    return network;
}

std::span<const DemosaicNetwork> DemosaicNetwork::builtIn()
{
    static const std::vector<DemosaicNetwork> networks = [] {
        std::vector<DemosaicNetwork> networks;
        for (const std::span<const std::byte> file : builtInWeights())
            if (isWeightsFile(file))
                networks.push_back(parse(file));
        return networks;
    }();
    return networks;
}

bool DemosaicNetwork::fits(const Imaging::ColorFilter& filter) const
{
    const int period = Imaging::ColorFilter::kMaxPeriod;
    if (filter.period() != m_filter.period())
        return false;
    for (int dy = 0; dy < period; ++dy)
        for (int dx = 0; dx < period; ++dx) {
            bool same = true;
            for (int y = 0; y < period && same; ++y)
                for (int x = 0; x < period && same; ++x)
                    same = filter.at(x + dx, y + dy) == m_filter.at(x, y);
            if (same)
                return true;
        }
    return false;
}

Imaging::RgbTile DemosaicNetwork::run(const Imaging::Plane& mosaic, const Imaging::ColorFilter& filter,
                                      const std::array<float, 3>& whiteBalance, const Imaging::Area& wanted,
                                      const std::stop_token& stop) const
{
    const Imaging::Area input = wanted.grown(m_margin);
    if (!mosaic.area().contains(input))
        throw std::logic_error("The demosaicing network's input does not cover its margin");
    const OneThread oneThread;
    dnnl::stream stream(cpu());
    const std::array<float, 3> gains = gainsOf(whiteBalance);
    const int block = Tensor::block();

    std::optional<Tensor> planes(planesOf(mosaic, filter, gains, input));
    Imaging::Area area = input;
    memory source(blocks(block, area), cpu(), planes->data());
    Buffer held;
    std::optional<Tensor> output;
    for (const Step& step : m_steps) {
        Imaging::throwIfStopped(stop);
        const bool last = step.kind == Kind::Pointwise;
        const Imaging::Area result = last ? area : area.grown(-1);
        if (last)
            output.emplace(kColors, result);
        Buffer destination = last ? Buffer{{}, memory(blocks(kColors, result), cpu(), output->data())}
                                  : allocate(blocks(step.outputs, result));
        const int taps = step.kind == Kind::Pointwise ? 1 : 3;
        const bool first = &step == &m_steps.front();
        if (step.kind == Kind::WithInput) {
            // The input's share of the layer, then the features' added to it.
            const std::vector<float> weights = [&] {
                std::vector<float> own(std::size_t(step.outputs) * kColors * 9);
                for (int o = 0; o < step.outputs; ++o)
                    std::copy_n(step.weights.begin() + std::ptrdiff_t(o) * step.inputs * 9, kColors * 9,
                                own.begin() + std::ptrdiff_t(o) * kColors * 9);
                return paddedInputs(own.data(), step.outputs, kColors, 9);
            }();
            std::vector<float> features(std::size_t(step.outputs) * (step.inputs - kColors) * 9);
            for (int o = 0; o < step.outputs; ++o)
                std::copy_n(step.weights.begin() + std::ptrdiff_t(o) * step.inputs * 9 + kColors * 9,
                            (step.inputs - kColors) * 9,
                            features.begin() + std::ptrdiff_t(o) * (step.inputs - kColors) * 9);
            Tensor cut(kColors, area);
            for (int y = area.y; y < area.bottom(); ++y)
                std::copy_n(planes->row(0, y) + std::ptrdiff_t(area.x - input.x) * block,
                            std::size_t(area.width) * block, cut.row(0, y));
            Convolution{weights.data(), block, step.outputs, 3, step.biases.data(), false, false}.run(
                stream, memory(blocks(block, area), cpu(), cut.data()), destination.handle);
            Convolution{features.data(), step.inputs - kColors, step.outputs, 3, nullptr, true, true}.run(
                stream, source, destination.handle);
        } else if (first) {
            const std::vector<float> weights = paddedInputs(step.weights.data(), step.outputs, kColors, 9);
            Convolution{weights.data(), block, step.outputs, 3, step.biases.data(), false, true}.run(
                stream, source, destination.handle);
        } else {
            Convolution{step.weights.data(), step.inputs, step.outputs, taps, step.biases.data(), false, !last}.run(
                stream, source, destination.handle);
        }
        held = std::move(destination);
        source = held.handle;
        area = result;
    }
    stream.wait();

    Imaging::RgbTile colours(wanted);
    for (int channel = 0; channel < kColors; ++channel) {
        const float gain = gains[std::size_t(channel)];
        for (int y = wanted.y; y < wanted.bottom(); ++y) {
            float* row = colours[channel].row(y);
            const float* coded = output->row(channel, y);
            for (int x = 0; x < wanted.width; ++x)
                row[x] = toLinear(coded[std::ptrdiff_t(x) * block]) / gain;
        }
    }
    return colours;
}

} // namespace Arvo::Learned
