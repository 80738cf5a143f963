#include "engine/correction/learned/Network.h"

#include "engine/correction/imaging/Pages.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/BlendedStage.h"
#include "engine/correction/learned/BuiltInWeights.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/WeightsFile.h"
#include "engine/correction/learned/Winograd.h"

#include <dnnl.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace Arvo::Learned {
namespace {

constexpr std::uint32_t kMostOperations = 256;
constexpr int kMostLevels = 6;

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
    if (operation.kind == Kind::Up)
        asPointwise(operation);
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

/// The input area from which a layer computes `result`, on the grid of its input.
Area inputOf(Kind kind, const Area& result)
{
    return kind == Kind::Convolution ? result.grown(1) : kind == Kind::Down ? result.enlarged(2) : result.reduced(2);
}

/// Of the first layer, the weights of the inputs that vary, in whole blocks of channels (those beyond weigh nothing),
/// and the biases that the constant inputs add to.
struct FirstLayer
{
    std::vector<float> weights;
    std::vector<float> biases;
};

FirstLayer folded(const Operation& first, int varied, std::span<const float> constants)
{
    const int block = Tensor::block(), padded = (varied + block - 1) / block * block;
    // The first step lies on the input's grid, so it does not rise: its weights are output, input, row, column.
    const auto perInput = std::size_t(tapsOf(first.kind));
    FirstLayer layer{std::vector<float>(std::size_t(first.outputs) * padded * perInput, 0), first.biases};
    for (int output = 0; output < first.outputs; ++output) {
        const float* weights = first.weights.data() + std::size_t(output) * first.inputs * perInput;
        std::copy_n(weights, varied * perInput, layer.weights.begin() + std::ptrdiff_t(output * padded * perInput));
        for (std::size_t constant = 0; constant < constants.size(); ++constant)
            for (std::size_t tap = 0; tap < perInput; ++tap)
                layer.biases[std::size_t(output)] +=
                    weights[(varied + constant) * perInput + tap] * constants[constant];
    }
    return layer;
}

float* samplesOf(const Buffer& buffer)
{
    return static_cast<float*>(buffer.memory.get_data_handle());
}

int blocksOf(const Buffer& buffer)
{
    return int(buffer.memory.get_desc().get_size() / (sizeof(float) * Tensor::block() * buffer.area.pixelCount()));
}

/// Calls `row(from, to, positions)` for each row of `area`, in each block of channels, with where that row lies in
/// the two buffers, which cover the area.
template <typename Row>
void forEachRow(const Buffer& from, const Buffer& to, const Area& area, Row row)
{
    const int count = std::min(blocksOf(from), blocksOf(to));
    const auto size = std::size_t(Tensor::block());
    const auto offset = [&](const Buffer& buffer, int block, int y) {
        return ((std::size_t(block) * buffer.area.height + std::size_t(y - buffer.area.y)) * buffer.area.width
                + std::size_t(area.x - buffer.area.x))
               * size;
    };
    for (int block = 0; block < count; ++block)
        for (int y = area.y; y < area.bottom(); ++y)
            row(samplesOf(from) + offset(from, block, y), samplesOf(to) + offset(to, block, y),
                std::size_t(area.width) * size);
}

/// The buffer, or a copy of just `area` of it.
Buffer croppedTo(Buffer buffer, const Area& area)
{
    if (buffer.area == area)
        return buffer;
    if (!buffer.area.contains(area))
        throw std::logic_error("A step of the network lacks some of its input");
    const int channels = blocksOf(buffer) * Tensor::block();
    Buffer part = allocate(blocks(channels, area), area);
    forEachRow(buffer, part, area,
               [](const float* from, float* to, std::size_t count) { std::copy_n(from, count, to); });
    return part;
}

/// Adds to the sum, over its area, what was kept there.
void addOnto(const Buffer& sum, const Buffer& kept)
{
    if (!kept.area.contains(sum.area) || blocksOf(kept) != blocksOf(sum))
        throw std::logic_error("The network adds results that do not fit together");
    forEachRow(kept, sum, sum.area, [](const float* from, float* to, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            to[i] += from[i];
    });
}

/// The output's area of the buffer, into the output.
void copyInto(const Buffer& buffer, Tensor& output)
{
    const Buffer target{
        {}, dnnl::memory(blocks(output.channels(), output.area()), cpu(), output.data()), output.area()};
    forEachRow(buffer, target, output.area(),
               [](const float* from, float* to, std::size_t count) { std::copy_n(from, count, to); });
}

/// The 1 x 1 convolution of a layer that rises wrote, for each cell, the outputs (row, column, channel) of its 2 x 2
/// on the finer grid, in blocks of Tensor::block() channels; each output goes to its place there, in the same layout.
/// Only the positions of `fine` are written, which lies within those of the coarse cells: the next step needs no more.
Buffer spreadOnto(const Buffer& coarse, int channels, const Area& fine)
{
    if (!coarse.area.enlarged(2).contains(fine))
        throw std::logic_error("A step of the network lacks some of its input");
    const int size = Tensor::block(), blockCount = (channels + size - 1) / size;
    Buffer spread = allocate(blocks(channels, fine), fine);
    const float* from = samplesOf(coarse);
    float* to = samplesOf(spread);
    const std::size_t plane = coarse.area.pixelCount() * size;
    // Where channel `channel` of the position `tap` lies in the coarse buffer, at its first cell.
    const auto sourceOf = [&](int tap, int channel) {
        const int index = tap * channels + channel;
        return from + std::size_t(index / size) * plane + std::size_t(index % size);
    };
    for (int block = 0; block < blockCount; ++block) {
        float* target = to + std::size_t(block) * fine.pixelCount() * size;
        const int lanes = std::min(size, channels - block * size);
        for (int y = fine.y; y < fine.bottom(); ++y) {
            // Where the row lies on the finer grid of the coarse area, which starts on a cell.
            const int down = y - 2 * coarse.area.y;
            for (int x = fine.x; x < fine.right(); ++x, target += size) {
                const int across = x - 2 * coarse.area.x, tap = 2 * (down % 2) + across % 2;
                const std::size_t cell = (std::size_t(down / 2) * coarse.area.width + std::size_t(across / 2)) * size;
                // Where the channels fill whole blocks, each position's block lies whole in the coarse buffer.
                if (channels % size == 0) {
                    std::memcpy(target, sourceOf(tap, block * size) + cell, size * sizeof(float));
                    continue;
                }
                for (int lane = 0; lane < lanes; ++lane)
                    target[lane] = sourceOf(tap, block * size + lane)[cell];
                std::fill(target + lanes, target + size, 0.0f);
            }
        }
    }
    return spread;
}

} // namespace

struct FirstLayerWeights
{
    struct Made
    {
        int varied;
        dnnl::memory::desc layout;
        /// The folded weights, which `weights` may be itself where the kernel reads them so.
        std::vector<float> folded;
        Buffer weights;
    };
    std::mutex mutex;
    std::vector<std::shared_ptr<const Made>> made;
};

namespace {

/// The first layer's weights of the `varied` inputs of `layer` in `layout`, made once for each layout and kept, so
/// that the many cells of a file share them: the constants go into the biases alone.
std::shared_ptr<const FirstLayerWeights::Made> firstLayerWeights(FirstLayerWeights& kept, dnnl::stream& stream,
                                                                 const FirstLayer& layer,
                                                                 const dnnl::memory::dims& kernel, int varied,
                                                                 const dnnl::memory::desc& layout)
{
    const std::scoped_lock lock(kept.mutex);
    for (const auto& made : kept.made)
        if (made->varied == varied && made->layout == layout)
            return made;
    // A layout for each shape of the areas that oneDNN lays out its weights for: a few at most.
    if (kept.made.size() >= 8)
        kept.made.erase(kept.made.begin());
    auto made = std::make_shared<FirstLayerWeights::Made>(FirstLayerWeights::Made{varied, layout, layer.weights, {}});
    made->weights = reordered(
        stream, {{}, dnnl::memory(plain(kernel, dnnl::memory::format_tag::oihw), cpu(), made->folded.data()), {}},
        layout);
    // Other threads read it as soon as the lock is let go of.
    stream.wait();
    kept.made.push_back(made);
    return made;
}

} // namespace

Network Network::parseHead(WeightsFile& weights, std::uint32_t& count)
{
    Reader& reader = weights.body();
    Network network;
    network.m_firstLayerWeights = std::make_shared<FirstLayerWeights>();
    network.m_mostServed = weights.mostNoiseServed();
    network.m_cell = weights.filter();
    count = reader.take<std::uint32_t>();
    network.m_noiseOffset = reader.take<float>();
    network.m_noiseScale = reader.take<float>();
    network.m_leastNoise = reader.take<float>();
    network.m_mostNoise = reader.take<float>();
    const std::uint32_t role = reader.take<std::uint32_t>();
    // 0 corrects the hand-made result, 1 the pilot of its last pass, 2 the result of the lean passes of an X-Trans
    // file (Denoise::Passes).
    if (role > 2)
        throw std::runtime_error("The network's output is of an unknown kind");
    network.m_guidesLastPass = role == 1;
    network.m_passes = role == 2 ? Denoise::Passes::Lean : Denoise::Passes::OfFilter;
    network.m_leastScale = reader.take<float>();
    if (!(network.m_leastScale >= 0 && network.m_leastScale < 1))
        throw std::runtime_error("The network's least deviation is out of range");
    network.m_leastLearned = reader.take<float>();
    if (!(network.m_leastLearned >= 0 && network.m_leastLearned < 1))
        throw std::runtime_error("The least noise that the network learned on is out of range");
    if (!(network.m_leastNoise > 0 && network.m_leastNoise < network.m_mostNoise))
        throw std::runtime_error("The network's range of noise is empty");
    if (count == 0 || count > kMostOperations)
        throw std::runtime_error("The network has an impossible number of steps");
    return network;
}

Network Network::parse(std::span<const std::byte> file)
{
    WeightsFile weights = WeightsFile::parseAs(file, WeightsFile::Kind::Corrector);
    Reader& reader = weights.body();
    std::uint32_t count = 0;
    Network network = parseHead(weights, count);
    for (std::uint32_t i = 0; i < count; ++i)
        network.m_operations.push_back(readOperation(reader));
    if (!reader.atEnd())
        throw std::runtime_error("The network's weights go on past their last step");
    if (!network.m_operations.front().hasWeights())
        throw std::runtime_error("The network does not start with a layer");
    const int sites = network.m_cell.period() * network.m_cell.period();
    // The colours and what the mosaic adds to its own at each site, then the three deviations of the noise.
    if (network.inputs() != 4 * sites + 3 || network.outputs() != 3 * sites)
        throw std::runtime_error("The network's inputs or outputs do not fit its cells");
    if (network.m_guidesLastPass && network.m_cell.isXTrans())
        throw std::runtime_error("A network that guides the last pass works on Bayer cells");
    network.m_levels = checkShapes(network.m_operations);
    network.m_addedAt.resize(network.m_operations.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < network.m_operations.size(); ++i) {
        if (network.m_operations[i].kind == Kind::Keep)
            open.push_back(i);
        if (network.m_operations[i].kind == Kind::Add) {
            network.m_addedAt[open.back()] = i;
            open.pop_back();
        }
    }
    network.m_reach = network.measureReach();
    network.m_bfloat16 = bfloat16Available();
    return network;
}

const std::vector<std::unique_ptr<const WinogradLayer>>& Network::winogradLayers() const
{
    // The X-Trans networks' 3 x 3 layers after the first, on every grid, by Winograd's minimal filtering where the
    // CPU runs it: the first takes weights folded with each file's constants. Their weights, transformed, take four
    // times the room, so only the networks that serve a file make them. The coarser grids' layers, which have the
    // most weights and the least to do, take a little less time so too, for a little more memory (train/LOG.md).
    std::call_once(m_winograd->made, [this] {
        m_winograd->layers.resize(m_operations.size());
        if (!m_cell.isXTrans() || !WinogradLayer::available())
            return;
        for (std::size_t i = 1; i < m_operations.size(); ++i) {
            const Operation& step = m_operations[i];
            if (step.kind == Kind::Convolution)
                m_winograd->layers[i] = std::make_unique<const WinogradLayer>(step.weights.data(), step.biases.data(),
                                                                              step.inputs, step.outputs);
        }
    });
    return m_winograd->layers;
}

const Network& Network::fromFile(const std::string& path)
{
    return WeightsFile::readOnce<Network>(path, "the network's weights");
}

std::span<const Network> Network::builtIn()
{
    static const std::vector<Network> networks = [] {
        std::vector<Network> networks;
        for (const auto& [name, file] : builtInWeights())
            if (WeightsFile::isOfKind(file, WeightsFile::Kind::Corrector))
                networks.push_back(parse(file));
        std::ranges::stable_sort(networks, {}, &Network::mostNoiseServed);
        return networks;
    }();
    return networks;
}

std::span<const Network> Network::builtInToChoose()
{
    // A file takes one or two of the networks: read whole, all of them had stayed in memory twice over, as the
    // program's pages and as the copies read from them.
    static const std::vector<Network> networks = [] {
        std::vector<Network> networks;
        for (const auto& [name, file] : builtInWeights())
            if (WeightsFile::isOfKind(file, WeightsFile::Kind::Corrector)) {
                WeightsFile weights = WeightsFile::parseAs(file, WeightsFile::Kind::Corrector);
                std::uint32_t steps = 0;
                Network network = parseHead(weights, steps);
                network.m_unread = std::make_shared<Unread>();
                network.m_unread->file = file;
                networks.push_back(std::move(network));
            }
        std::ranges::stable_sort(networks, {}, &Network::mostNoiseServed);
        return networks;
    }();
    return networks;
}

const Network& Network::whole() const
{
    if (!m_unread)
        return *this;
    std::call_once(m_unread->read, [this] {
        m_unread->whole = std::make_unique<const Network>(parse(m_unread->file));
        Imaging::releasePages(m_unread->file);
    });
    return *m_unread->whole;
}

const Network* Network::serving(std::span<const Network> networks, const Imaging::ColorFilter& filter, float deviation,
                                bool raised)
{
    const Network* widest = nullptr;
    const Network* narrowest = nullptr;
    for (const Network& network : networks) {
        if (!CellGrid::fits(filter, network.cell()))
            continue;
        if (deviation <= network.mostNoiseServed()) {
            // A raised file goes as far as it must for a network that learned on such files. Any other keeps to the
            // narrowest band that holds it: a network there that learned on raised files learned on its band's files
            // as they are too, where a wider band's network never saw this noise.
            const bool ofNarrowestBand = !narrowest || network.mostNoiseServed() == narrowest->mostNoiseServed();
            if (network.learnedOnRaisedNoise() == raised && (raised || ofNarrowestBand))
                return &network;
            narrowest = narrowest ? narrowest : &network;
        }
        widest = &network;
    }
    return narrowest ? narrowest : widest;
}

std::vector<Network::Served> Network::servingShares(std::span<const Network> networks,
                                                    const Imaging::ColorFilter& filter, float deviation, float raised)
{
    // The deviations on either side of the nearest bound of a band, each with its share.
    std::vector<std::pair<float, float>> sides{{deviation, 1.0f}};
    for (const Network& network : networks) {
        const float bound = network.mostNoiseServed();
        const float beyond = shareBeyond(deviation, bound);
        if (CellGrid::fits(filter, network.cell()) && beyond > 0 && beyond < 1) {
            sides = {{bound, 1 - beyond}, {std::nextafter(bound, INFINITY), beyond}};
            break;
        }
    }
    std::vector<Served> served;
    for (const auto& [side, share] : sides)
        for (const auto& [isRaised, part] : {std::pair{true, raised}, std::pair{false, 1 - raised}}) {
            const Network* network = serving(networks, filter, side, isRaised);
            if (!network || share * part <= 0)
                continue;
            const auto same = std::ranges::find(served, network, &Served::network);
            if (same == served.end())
                served.push_back({network, share * part});
            else
                same->share += share * part;
        }
    return served;
}

float Network::noiseFeature(float sigma) const
{
    return m_noiseScale * (std::log(std::clamp(sigma, m_leastNoise, m_mostNoise)) + m_noiseOffset);
}

std::vector<Imaging::Area> Network::areasFor(const Imaging::Area& wanted) const
{
    using Imaging::Area;
    const auto united = [](const Area& a, const Area& b) {
        return Area::fromEdges(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.right(), b.right()),
                               std::max(a.bottom(), b.bottom()));
    };
    // Walked backwards: what a step needs of its input is what the step before it must give. A result that was kept
    // on the way down is needed as far as the step after it needs it, and as far as what it is added to.
    std::vector<Area> areas(m_operations.size() + 1);
    Area needed = wanted;
    std::vector<Area> added;
    for (std::size_t i = m_operations.size(); i-- > 0;) {
        areas[i + 1] = needed;
        switch (m_operations[i].kind) {
        case Kind::Convolution:
        case Kind::Down:
        case Kind::Up:
            needed = inputOf(m_operations[i].kind, needed);
            break;
        case Kind::Add:
            added.push_back(needed);
            break;
        case Kind::Keep:
            needed = united(needed, added.back());
            added.pop_back();
            break;
        }
    }
    areas[0] = needed;
    return areas;
}

Imaging::Area Network::inputFor(const Imaging::Area& wanted) const
{
    return areasFor(wanted).front();
}

/// An output depends on more on one side than on the other, by where it lies on the coarsest grid.
int Network::measureReach() const
{
    int reach = 0;
    for (int position = 0; position < 1 << m_levels; ++position) {
        const Imaging::Area input = inputFor({position, position, 1, 1});
        reach = std::max({reach, position - input.x, input.right() - 1 - position});
    }
    return reach;
}

Imaging::Area Network::firstLayerFor(const Imaging::Area& wanted) const
{
    return areasFor(wanted)[1];
}

Imaging::Area Network::firstLayerInputFor(const Imaging::Area& result) const
{
    return inputOf(m_operations.front().kind, result);
}

Tensor Network::run(Tensor input, std::span<const float> constants, const Imaging::Area& wanted,
                    const std::stop_token& stop) const
{
    const std::vector<Imaging::Area> areas = areasFor(wanted);
    return runSteps(std::move(input), constants, areas, 0, m_operations.size(), stop);
}

Tensor Network::runFirstLayer(Tensor input, std::span<const float> constants, const Imaging::Area& result,
                              const std::stop_token& stop) const
{
    const std::vector<Imaging::Area> areas{firstLayerInputFor(result), result};
    return runSteps(std::move(input), constants, areas, 0, 1, stop);
}

Tensor Network::runAfterFirstLayer(Tensor firstLayer, const Imaging::Area& wanted, const std::stop_token& stop) const
{
    const std::vector<Imaging::Area> areas = areasFor(wanted);
    return runSteps(std::move(firstLayer), {}, areas, 1, m_operations.size(), stop);
}

Tensor Network::runSteps(Tensor input, std::span<const float> constants, const std::vector<Imaging::Area>& areas,
                         std::size_t first, std::size_t end, const std::stop_token& stop) const
{
    using dnnl::memory;
    if (input.area() != areas[first])
        throw std::logic_error("The network's input does not cover what its output needs");
    const auto channelsBefore = [&](std::size_t step) {
        for (std::size_t i = step; i-- > 0;)
            if (m_operations[i].hasWeights())
                return m_operations[i].outputs;
        return inputs();
    };
    if (input.channels() + (first == 0 ? int(constants.size()) : 0) != channelsBefore(first))
        throw std::logic_error("The network's input has the wrong channels");
    const int outputChannels = channelsBefore(end);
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
    const int varied = input.channels();
    const FirstLayer firstLayer = first == 0 ? folded(m_operations.front(), varied, constants) : FirstLayer{};
    // Products of bfloat16 read their sources converted layer by layer: the steps between the layers, and Winograd's,
    // add and crop floats.
    const memory::data_type products = m_bfloat16 ? memory::data_type::bf16 : memory::data_type::f32;
    const std::vector<std::unique_ptr<const WinogradLayer>>& winograd = winogradLayers();

    // The output is made only when the last layer writes it, after the layers before it have let go of theirs.
    std::optional<Tensor> output;
    std::optional<Tensor> held(std::move(input));
    Buffer source{{}, memory(blocks(held->blockedChannels(), held->area()), cpu(), held->data()), held->area()};
    std::vector<Buffer> kept;
    for (std::size_t i = first; i < end; ++i) {
        const Operation& operation = m_operations[i];
        const Imaging::Area& result = areas[i + 1];
        Imaging::throwIfStopped(stop);
        // What is kept is kept over just what it is added to: the step after the keeping reads more of it.
        if (operation.kind == Kind::Keep) {
            kept.push_back(croppedTo(source, areas[m_addedAt[i] + 1]));
            continue;
        }
        if (operation.kind == Kind::Add) {
            if (kept.empty())
                throw std::logic_error("The network adds a result that it did not keep");
            source = croppedTo(std::move(source), result);
            addOnto(source, kept.back());
            kept.pop_back();
            continue;
        }

        // Each layer computes just the area that the steps after it need, from just the input that it needs: no
        // output of it reads the zeros beyond its input.
        const bool isFirst = i == 0, isLast = i + 1 == end && operation.kind != Kind::Up;
        const Imaging::Area from = inputOf(operation.kind, result);
        source = croppedTo(std::move(source), from);
        if (winograd[i]) {
            // Consecutive 3 x 3 layers run as a chain, in bands of rows, so that the results between them stay in the
            // caches instead of being written whole and read again: the same bits as one after another. Only the
            // last of a chain may hand on its result unrectified.
            std::vector<const WinogradLayer*> chain{winograd[i].get()};
            std::size_t next = i + 1;
            for (bool rectified = operation.rectified;
                 rectified && next < end && winograd[next] && m_operations[next].kind == Kind::Convolution; ++next) {
                chain.push_back(winograd[next].get());
                rectified = m_operations[next].rectified;
            }
            const std::size_t lastStep = next - 1;
            const Imaging::Area& chainResult = areas[lastStep + 1];
            if (from.grown(-int(chain.size())) != chainResult)
                throw std::logic_error("The network's consecutive 3 x 3 layers do not fit together");
            const bool chainIsLast = next == end;
            Buffer destination;
            float* samples;
            if (chainIsLast) {
                output.emplace(outputChannels, areas[end]);
                samples = output->data();
            } else {
                destination = allocate(blocks(m_operations[lastStep].outputs, chainResult), chainResult);
                samples = samplesOf(destination);
            }
            if (chain.size() == 1)
                winograd[i]->run(samplesOf(source), from, samples, operation.rectified);
            else
                WinogradLayer::run(chain, samplesOf(source), from, samples, m_operations[lastStep].rectified, stop);
            i = lastStep;
            source = std::move(destination);
            if (std::ranges::all_of(kept, [](const Buffer& buffer) { return buffer.samples != nullptr; }))
                held.reset();
            continue;
        }
        const int taps = operation.kind == Kind::Convolution ? 3 : operation.kind == Kind::Down ? 2 : 1;
        const int step = operation.kind == Kind::Down ? 2 : 1;
        // A transposed convolution of 2 x 2 at a step of 2 is a 1 x 1 convolution to four times its outputs, which
        // then take their places on the finer grid: oneDNN's own is many times as slow.
        const int outputs = operation.kind == Kind::Up ? 4 * operation.outputs : operation.outputs;
        const Imaging::Area written = operation.kind == Kind::Up ? from : result;
        const int inputs = isFirst ? int(firstLayer.weights.size()) / (outputs * taps * taps) : operation.inputs;
        const memory::dims kernel{outputs, inputs, taps, taps};
        const memory::desc biases = plain({outputs}, memory::format_tag::x);
        const Buffer converted = readAs(stream, samplesOf(source), inputs, from, products);
        const dnnl::convolution_forward::primitive_desc description(
            dnnl::convolution_forward::desc(dnnl::prop_kind::forward_inference, dnnl::algorithm::convolution_direct,
                                            converted.memory.get_desc(),
                                            plain(kernel, memory::format_tag::any, products), biases,
                                            blocks(outputs, written), {step, step}, {0, 0}, {0, 0}),
            attributes(operation.rectified), cpu());
        // Held while the layer runs: where more layouts take turns than are kept, another run may let it go meanwhile.
        const std::shared_ptr<const FirstLayerWeights::Made> madeBefore =
            isFirst && m_firstLayerWeights ? firstLayerWeights(*m_firstLayerWeights, stream, firstLayer, kernel, varied,
                                                               description.weights_desc())
                                           : nullptr;
        const Buffer weights =
            madeBefore
                ? madeBefore->weights
                : reordered(stream,
                            {{},
                             memory(plain(kernel, memory::format_tag::oihw), cpu(),
                                    const_cast<float*>(isFirst ? firstLayer.weights.data() : operation.weights.data())),
                             {}},
                            description.weights_desc());
        if (isLast)
            output.emplace(outputChannels, areas[end]);
        Buffer destination = isLast ? Buffer{{}, memory(description.dst_desc(), cpu(), output->data()), result}
                                    : allocate(description.dst_desc(), written);
        const Buffer scratchpad = allocate(description.scratchpad_desc(), {});
        const float* bias = isFirst ? firstLayer.biases.data() : operation.biases.data();
        dnnl::convolution_forward(description)
            .execute(stream, {{DNNL_ARG_SRC, converted.memory},
                              {DNNL_ARG_WEIGHTS, weights.memory},
                              {DNNL_ARG_BIAS, memory(biases, cpu(), const_cast<float*>(bias))},
                              {DNNL_ARG_DST, destination.memory},
                              {DNNL_ARG_SCRATCHPAD, scratchpad.memory}});
        // Only what the step after it needs goes onto the finer grid.
        if (operation.kind == Kind::Up)
            destination = spreadOnto(destination, operation.outputs, result);
        source = std::move(destination);
        // The input goes once no kept result lies in it.
        if (std::ranges::all_of(kept, [](const Buffer& buffer) { return buffer.samples != nullptr; }))
            held.reset();
    }
    if (!output) {
        output.emplace(outputChannels, areas[end]);
        copyInto(source, *output);
    }
    stream.wait();
    return std::move(*output);
}

} // namespace Arvo::Learned
