#include "Exposure.h"
#include "LearnedFixtures.h"

#include "engine/correction/denoise/Stabilizer.h"
#include "engine/correction/denoise/Stages.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/BuiltInWeights.h"
#include "engine/correction/learned/CellGrid.h"
#include "engine/correction/learned/CorrectorStage.h"
#include "engine/correction/learned/FeatureCells.h"
#include "engine/correction/learned/Network.h"
#include "engine/correction/learned/OneDnn.h"
#include "engine/correction/learned/PieceCache.h"
#include "engine/correction/learned/Routing.h"
#include "engine/correction/learned/WeightsFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace LearnedTest {
namespace {

using namespace Arvo::Learned;
using namespace LearnedFixtures;
using Arvo::Imaging::Green;
using DenoiseTest::isNeoKlar;

bool isNeoKlarOrQM(Method method)
{
    return method == Method::NeoKlar || method == Method::NeoKlarQM;
}

/// The training program's floats and the engine's are summed in another order.
constexpr float kTolerance = 2e-5f;

/// The small network on X-Trans cells of train/fixtures.py --small, with weights drawn at random.
Network xtransNetwork()
{
    return Network::parse(readFile(BRISA_XTRANS_NETWORK));
}

/// Of a weights file's step, the weight that `output` gives `input` at `tap`, or with an input of -1 its bias.
using Weigher = std::function<float(std::size_t step, std::uint32_t output, int input, std::uint32_t tap)>;

/// A weights file of the given steps, with weights of zero and biases of `bias`, or those that `weigher` gives:
/// {kind} or {kind, inputs, outputs}. `cell`: its period, then the colour of each site; then the least deviation in
/// which the network reads and answers, and the least noise it learned on with the noise raised to the floor, if it
/// did.
std::vector<std::byte> weightsFile(std::initializer_list<std::array<std::uint32_t, 3>> steps, float serves = 1,
                                   std::uint32_t role = 0, std::vector<std::uint32_t> cell = {2, 0, 1, 1, 2},
                                   float leastScale = 0, float leastLearned = 0, float bias = 0,
                                   const Weigher& weigher = {})
{
    std::vector<std::uint32_t> words;
    std::uint32_t magic;
    std::memcpy(&magic, WeightsFile::kMagic.data(), sizeof magic);
    words.insert(words.end(), {magic, WeightsFile::kVersion, std::uint32_t(WeightsFile::Kind::Corrector),
                               std::bit_cast<std::uint32_t>(serves), cell.front()});
    // The colours of the cell's sites, a byte each, fill whole words: 4 or 36 of them.
    std::vector<std::uint8_t> colours(cell.begin() + 1, cell.end());
    colours.resize((colours.size() + 3) / 4 * 4);
    for (std::size_t site = 0; site < colours.size(); site += 4) {
        std::uint32_t word;
        std::memcpy(&word, &colours[site], sizeof word);
        words.push_back(word);
    }
    words.push_back(std::uint32_t(steps.size()));
    for (const float value : {4.0f, 0.5f, 1e-3f, 1.0f})
        words.push_back(std::bit_cast<std::uint32_t>(value));
    words.push_back(role);
    words.push_back(std::bit_cast<std::uint32_t>(leastScale));
    words.push_back(std::bit_cast<std::uint32_t>(leastLearned));
    std::size_t step = 0;
    for (const auto& [kind, inputs, outputs] : steps) {
        words.push_back(kind);
        if (kind > 2) {
            ++step;
            continue;
        }
        words.insert(words.end(), {1, inputs, outputs});
        const std::uint32_t taps = kind == 0 ? 9 : 4;
        const auto weight = [&](std::uint32_t output, int input, std::uint32_t tap) {
            return std::bit_cast<std::uint32_t>(weigher ? weigher(step, output, input, tap) : input < 0 ? bias : 0);
        };
        // Outputs first, but for a layer that rises, whose weights are those of a transposed convolution.
        for (std::uint32_t outer = 0; outer < (kind == 2 ? inputs : outputs); ++outer)
            for (std::uint32_t inner = 0; inner < (kind == 2 ? outputs : inputs); ++inner)
                for (std::uint32_t tap = 0; tap < taps; ++tap)
                    words.push_back(kind == 2 ? weight(inner, int(outer), tap) : weight(outer, int(inner), tap));
        for (std::uint32_t output = 0; output < outputs; ++output)
            words.push_back(weight(output, -1, 0));
        ++step;
    }
    std::vector<std::byte> bytes(words.size() * sizeof(std::uint32_t));
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

/// The bench's X-Trans cell, as a weights file gives it.
std::vector<std::uint32_t> cellOfSix()
{
    std::vector<std::uint32_t> cell{6};
    for (const char letter : std::string_view("GBGGRGRGRBGBGBGGRGGRGGBGBGBRGRGRGGBG"))
        cell.push_back(letter == 'R' ? 0 : letter == 'G' ? 1 : 2);
    return cell;
}

TEST(Network, RefusesAMalformedWeightsFile)
{
    const auto all = std::ranges::find(builtInWeights(), std::string_view("all"), &BuiltInWeights::name);
    ASSERT_NE(all, builtInWeights().end());
    const std::span<const std::byte> good = all->bytes;
    std::vector<std::byte> wrongMagic(good.begin(), good.end());
    wrongMagic[0] = std::byte{'X'};
    std::vector<std::byte> tooLong(good.begin(), good.end());
    tooLong.push_back(std::byte{0});
    std::vector<std::byte> hugeLayer(good.begin(), good.end());
    const std::uint32_t huge = 1u << 30;
    constexpr std::size_t kFirstInputs = 64; // After the header, the first step's kind and its rectifier.
    std::memcpy(hugeLayer.data() + kFirstInputs, &huge, sizeof huge);

    EXPECT_NO_THROW(Network::parse(good));
    const std::vector<std::byte> servesNothing = weightsFile({{0, 19, 12}}, 0);
    const std::vector<std::byte> unknownRole = weightsFile({{0, 19, 12}}, 1, 3);
    const std::vector<std::byte> cellOfThree = weightsFile({{0, 39, 27}}, 1, 0, {3, 1, 1, 1, 0, 1, 2, 1, 1, 1});
    const std::vector<std::byte> unknownColor = weightsFile({{0, 19, 12}}, 1, 0, {2, 0, 1, 3, 2});
    const std::vector<std::byte> notTheCellsInputs = weightsFile({{0, 19, 12}}, 1, 0, cellOfSix());
    const std::vector<std::byte> xtransPilot = weightsFile({{0, 147, 108}}, 1, 1, cellOfSix());
    const std::vector<std::byte> leastScaleOfWhite = weightsFile({{0, 19, 12}}, 1, 0, {2, 0, 1, 1, 2}, 1);
    const std::vector<std::byte> leastLearnedOfWhite = weightsFile({{0, 19, 12}}, 1, 0, {2, 0, 1, 1, 2}, 0, 1);
    for (const std::span<const std::byte> bad :
         {good.first(good.size() - 1), std::span<const std::byte>(wrongMagic), std::span<const std::byte>(tooLong),
          std::span<const std::byte>(hugeLayer), good.first(0), std::span<const std::byte>(servesNothing),
          std::span<const std::byte>(unknownRole), std::span<const std::byte>(cellOfThree),
          std::span<const std::byte>(unknownColor), std::span<const std::byte>(notTheCellsInputs),
          std::span<const std::byte>(xtransPilot), std::span<const std::byte>(leastScaleOfWhite),
          std::span<const std::byte>(leastLearnedOfWhite)})
        EXPECT_THROW(Network::parse(bad), std::runtime_error);
    EXPECT_TRUE(Network::parse(weightsFile({{0, 147, 108}}, 1, 0, cellOfSix())).cell().isXTrans());
    EXPECT_EQ(Network::parse(weightsFile({{0, 147, 108}}, 1, 2, cellOfSix())).passes(), Arvo::Denoise::Passes::Lean);
    EXPECT_TRUE(Network::parse(weightsFile({{0, 19, 12}}, 1, 0, {2, 0, 1, 1, 2}, 0, 1e-4f)).learnedOnRaisedNoise());
}

TEST(Network, FollowsItsGridsAndRefusesStepsThatDoNotFit)
{
    enum : std::uint32_t { Conv, Down, Up, Keep, Add };
    // Down and back up: an output's reach, on the finer grid, is the two layers' plus the coarse cell's other half.
    const Network small =
        Network::parse(weightsFile({{Conv, 19, 8}, {Keep}, {Down, 8, 8}, {Up, 8, 8}, {Add}, {Conv, 8, 12}}));
    EXPECT_EQ(small.reach(), 3);
    // The coarse grid's cells start on even cells. An output in the left one of them reaches a cell farther to the
    // left than to the right, and one in the right one the other way round.
    EXPECT_EQ(small.inputFor({4, 4, 1, 1}), (Area{1, 1, 6, 6}));
    EXPECT_EQ(small.inputFor({5, 4, 1, 1}), (Area{3, 1, 6, 6}));
    EXPECT_EQ(small.inputFor({4, 4, 2, 3}), (Area{1, 1, 8, 8}));

    for (const auto& bad : {
             weightsFile({{Conv, 19, 8}, {Add}, {Conv, 8, 12}}),        // nothing kept
             weightsFile({{Conv, 19, 8}, {Up, 8, 8}, {Conv, 8, 12}}),   // above the input's grid
             weightsFile({{Conv, 19, 8}, {Down, 8, 8}, {Conv, 8, 12}}), // ends on a coarser grid
             weightsFile({{Conv, 19, 8}, {Keep}, {Conv, 8, 12}}),       // kept, never added
             weightsFile(
                 {{Conv, 19, 8}, {Keep}, {Down, 8, 16}, {Up, 16, 16}, {Add}, {Conv, 16, 12}}), // adds unlike channels
             weightsFile({{Conv, 19, 8}, {Conv, 9, 12}}),                                      // layers do not fit
         })
        EXPECT_THROW(Network::parse(bad), std::runtime_error);
}

TEST(Network, RisesToChannelsThatFillNoWholeBlock)
{
    enum : std::uint32_t { Conv, Down, Up, Keep, Add };
    // The same network of 4 channels, once as it is and once padded with channels that weigh nothing to 16, which
    // fill whole blocks of the engine's, as 4 do not.
    const auto network = [](std::uint32_t width) {
        const Weigher weigher = [](std::size_t step, std::uint32_t output, int input, std::uint32_t tap) {
            const bool padding = (step < 5 && output >= 4) || (step > 0 && input >= 4);
            const auto drawn = std::uint32_t(step * 7919 + output * 131 + std::uint32_t(input + 1) * 31 + tap);
            return padding ? 0.0f : float(int(drawn * 2654435761u >> 24) - 128) / 512;
        };
        return Network::parse(
            weightsFile({{Conv, 19, width}, {Keep}, {Down, width, width}, {Up, width, width}, {Add}, {Conv, width, 12}},
                        1, 0, {2, 0, 1, 1, 2}, 0, 0, 0, weigher));
    };
    const Network narrow = network(4), padded = network(16);
    const Area wanted{3, 2, 9, 7};
    const auto run = [&](const Network& net) {
        Tensor input(16, net.inputFor(wanted));
        for (int channel = 0; channel < 16; ++channel)
            for (int y = input.area().y; y < input.area().bottom(); ++y)
                for (int x = 0; x < input.area().width; ++x)
                    input.row(channel, y)[x * Tensor::block()] = float((channel * 37 + y * 11 + x * 5) % 17) / 16;
        return net.run(std::move(input), std::array{0.5f, -0.25f, 1.0f}, wanted, {});
    };
    const Tensor expected = run(padded), result = run(narrow);
    float largest = 0, moved = 0;
    for (int channel = 0; channel < 12; ++channel)
        for (int y = wanted.y; y < wanted.bottom(); ++y)
            for (int x = wanted.x; x < wanted.right(); ++x) {
                largest = std::max(largest, std::abs(result.at(channel, x, y) - expected.at(channel, x, y)));
                moved = std::max(moved, std::abs(expected.at(channel, x, y)));
            }
    EXPECT_LT(largest, kTolerance * moved) << moved;
    EXPECT_GT(moved, 0.1f);
}

TEST(Network, ItsFirstLayerMadeOnceForManyRunsGivesWhatANetworkReadAnewGives)
{
    // Areas of the X-Trans network's first layer of several shapes and constants of several noises, on every core at
    // once and in no order: each the same to the bit as the same run of a network that has run nothing before.
    const Network shared = xtransNetwork();
    const int varied = shared.inputs() - 3;
    struct Run
    {
        Area result;
        std::array<float, 3> constants;
    };
    std::vector<Run> runs;
    for (const Area& area : {Area{0, 0, 48, 16}, Area{-5, 3, 17, 9}, Area{7, -2, 48, 16}, Area{2, 2, 5, 31}})
        for (const float noise : {-1.0f, 0.5f})
            runs.push_back({area, {noise, 0.25f * noise, 1.0f}});
    std::ranges::shuffle(runs, std::mt19937(3));
    const auto firstLayer = [&](const Network& network, const Run& run) {
        Tensor input(varied, network.firstLayerInputFor(run.result));
        for (int channel = 0; channel < varied; ++channel)
            for (int y = input.area().y; y < input.area().bottom(); ++y)
                for (int x = 0; x < input.area().width; ++x)
                    input.row(channel, y)[x * Tensor::block()] =
                        float((channel * 37 + y * 11 + (x + input.area().x) * 5) % 17) / 16 - 0.5f;
        return network.runFirstLayer(std::move(input), run.constants, run.result, {});
    };
    std::vector<int> differing(runs.size(), -1);
    Arvo::Imaging::parallelFor(int(runs.size()), [&](int index, const std::stop_token&) {
        const Run& run = runs[std::size_t(index)];
        const Tensor result = firstLayer(shared, run), alone = firstLayer(xtransNetwork(), run);
        int count = 0;
        for (int channel = 0; channel < result.channels(); ++channel)
            for (int y = run.result.y; y < run.result.bottom(); ++y)
                for (int x = run.result.x; x < run.result.right(); ++x)
                    count += std::bit_cast<std::uint32_t>(result.at(channel, x, y))
                             != std::bit_cast<std::uint32_t>(alone.at(channel, x, y));
        differing[std::size_t(index)] = count;
    });
    EXPECT_EQ(std::ranges::count(differing, 0), std::ssize(runs));
}

TEST(Network, ChoosesItsKernelsBySetsOfInstructionsAndNotByTheirNumbers)
{
    // oneDNN numbers a later set of instructions with more bits, not always with a larger number: AVX2 with VNNI
    // (the desktop CPUs without AVX-512) ranks above AVX-512 as a number and takes in none of it.
    using dnnl::cpu_isa;
    const struct
    {
        cpu_isa isa;
        cpu_isa older;
        bool takesIn;
    } cases[] = {
        {cpu_isa::avx2_vnni, cpu_isa::avx512_core, false},
        {cpu_isa::avx2, cpu_isa::avx512_core, false},
        {cpu_isa::avx512_core, cpu_isa::avx512_core, true},
        {cpu_isa::avx512_core_bf16, cpu_isa::avx512_core, true},
        {cpu_isa::avx512_core_amx, cpu_isa::avx512_core_bf16, true},
        {cpu_isa::avx512_core_vnni, cpu_isa::avx512_core_bf16, false},
        {cpu_isa::avx2_vnni, cpu_isa::avx2, true},
    };
    for (const auto& each : cases)
        EXPECT_EQ(takesIn(each.isa, each.older), each.takesIn) << int(each.isa) << " " << int(each.older);
    EXPECT_EQ(Tensor::block(), takesIn(dnnl::get_effective_cpu_isa(), cpu_isa::avx512_core) ? 16 : 8);
}

TEST(Network, EachFileIsServedByTheNetworkOfTheNarrowestBandThatHoldsItsNoise)
{
    const std::vector<Network> networks{Network::parse(weightsFile({{0, 19, 12}}, 0.008f)),
                                        Network::parse(weightsFile({{0, 19, 12}}, 1))};
    struct Case
    {
        float deviation;
        float served;
    };
    for (const Case c : {Case{1e-4f, 0.008f}, Case{0.008f, 0.008f}, Case{0.0081f, 1}, Case{1, 1}, Case{3, 1}})
        EXPECT_EQ(Network::serving(networks, ColorFilter(), c.deviation)->mostNoiseServed(), c.served) << c.deviation;

    // A file is served only by a network whose cells fit its filter, in any of its positions.
    const ColorFilter xtrans(DenoiseTest::kXTrans);
    EXPECT_EQ(Network::serving(networks, xtrans, 1e-4f), nullptr);
    const std::vector<Network> mixed{networks[0], Network::parse(weightsFile({{0, 147, 108}}, 0.02f, 0, cellOfSix())),
                                     networks[1]};
    EXPECT_TRUE(Network::serving(mixed, xtrans, 1e-4f)->cell().isXTrans());
    EXPECT_TRUE(Network::serving(mixed, xtrans, 1)->cell().isXTrans());
    EXPECT_EQ(Network::serving(mixed, ColorFilter("GBRG"), 0.01f)->mostNoiseServed(), 1);

    // A file whose noise was raised to the floor goes to a network that learned on such files, where one serves it.
    const std::vector<Network> clean{
        networks[0], Network::parse(weightsFile({{0, 19, 12}}, 0.008f, 0, {2, 0, 1, 1, 2}, 0, 1e-4f)), networks[1]};
    EXPECT_FALSE(Network::serving(clean, ColorFilter(), 0.007f)->learnedOnRaisedNoise());
    EXPECT_TRUE(Network::serving(clean, ColorFilter(), 0.007f, true)->learnedOnRaisedNoise());
    EXPECT_EQ(Network::serving(clean, ColorFilter(), 0.02f, true)->mostNoiseServed(), 1);
    EXPECT_TRUE(Network::serving(std::vector{clean[1]}, ColorFilter(), 0.007f)->learnedOnRaisedNoise());
    // A raised file goes to a wider band for such a network; any other stays with its own band's network, though
    // that one learned on raised files too, rather than go to a wider band's that never saw its noise.
    const std::vector<Network> raisedWide{networks[0],
                                          Network::parse(weightsFile({{0, 19, 12}}, 1, 0, {2, 0, 1, 1, 2}, 0, 1e-4f))};
    EXPECT_EQ(Network::serving(raisedWide, ColorFilter(), 0.007f, true), &raisedWide[1]);
    const std::vector<Network> raisedNarrow{clean[1], networks[1]};
    EXPECT_EQ(Network::serving(raisedNarrow, ColorFilter(), 0.007f), &raisedNarrow[0]);
    EXPECT_EQ(Network::serving(raisedNarrow, ColorFilter(), 0.02f), &raisedNarrow[1]);

    // Near a bound between two bands, or where a file's noise counts as raised in part, the networks on either side
    // share the result; elsewhere the one that `serving` takes has all of it.
    struct Shares
    {
        float deviation;
        float raised;
        float narrow;       ///< The share of clean[0], which serves up to 0.008.
        float narrowRaised; ///< Of clean[1], which serves as far and learned on raised noise.
    };
    for (const Shares c : {Shares{0.005f, 0, 1, 0}, Shares{0.005f, 1, 0, 1}, Shares{0.005f, 0.25f, 0.75f, 0.25f},
                           Shares{0.0072f, 0, 1, 0}, Shares{0.008f, 0, 0.5f, 0}, Shares{0.0084f, 0, 0.25f, 0},
                           Shares{0.0084f, 0.5f, 0.125f, 0.125f}, Shares{0.0088f, 0, 0, 0}, Shares{0.5f, 0.5f, 0, 0}}) {
        const auto served = Network::servingShares(clean, ColorFilter(), c.deviation, c.raised);
        const auto shareOf = [&](const Network& network) {
            const auto found = std::ranges::find(served, &network, &Network::Served::network);
            return found == served.end() ? 0 : found->share;
        };
        SCOPED_TRACE(testing::Message() << c.deviation << ", raised " << c.raised);
        EXPECT_NEAR(shareOf(clean[0]), c.narrow, 1e-4f);
        EXPECT_NEAR(shareOf(clean[1]), c.narrowRaised, 1e-4f);
        EXPECT_NEAR(shareOf(clean[2]), 1 - c.narrow - c.narrowRaised, 1e-4f);
        EXPECT_EQ(served.size(),
                  std::size_t(std::ranges::count_if(clean, [&](const Network& n) { return shareOf(n) > 0; })));
    }
    EXPECT_TRUE(Network::servingShares(networks, xtrans, 0.008f, 0).empty());

    // The built-in networks run on Bayer cells or on the bench's X-Trans cells, and the last serves every file.
    for (const Network& network : Network::builtIn()) {
        if (network.cell().isXTrans())
            continue;
        EXPECT_EQ(network.inputs(), CellGrid::kInputs);
        EXPECT_EQ(network.outputs(), CellGrid::kColorChannels);
    }
    EXPECT_GE(Network::builtIn().back().mostNoiseServed(), 1);
}

TEST(PieceCache, TilesInFlightReadWhatTheHandMadeStageRendersWhileSharingItsPieces)
{
    // Pieces far smaller than the image, and more tiles than the cache keeps pieces for, so that tiles wait for the
    // pieces of others, make pieces ahead and let go of old ones.
    constexpr float kRounding = 1e-6f;
    const Exposure exposure{.width = 300, .height = 260, .noise = {4e-3f, 2e-5f}};
    const Mosaic mosaic = exposure.mosaic();
    const Arvo::Denoise::DenoiseStage handmade(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar});
    constexpr int kBorder = 14;
    const Area extent = mosaic.bounds().grown(kBorder);
    const std::vector<Area> tiles = Arvo::Imaging::splitIntoTiles(mosaic.bounds(), 36);
    const auto render = [&](const Area& area, const std::stop_token& stop) {
        return handmade.renderStabilized(area, stop);
    };
    // The grid is laid for a region that is to be read, or else by the first area read: the whole image's corner, or
    // a region in the middle.
    const std::pair<Area, Area> layouts[] = {
        {{}, tiles.front().grown(kBorder)}, {{}, {121, 97, 50, 45}}, {{90, 70, 150, 120}, {121, 97, 50, 45}}};
    for (const auto& [prepared, first] : layouts) {
        const PieceCache cache(render, extent, 40);
        cache.prepare(prepared);
        EXPECT_LT(largestDifference(cache.read(first, {}), handmade.renderStabilized(first, {})), kRounding);
        std::vector<float> differences(tiles.size());
        Arvo::Imaging::parallelFor(int(tiles.size()), [&](int index, const std::stop_token& stop) {
            const Area area = tiles[std::size_t(index)].grown(kBorder);
            differences[std::size_t(index)] =
                largestDifference(cache.read(area, stop), handmade.renderStabilized(area, stop));
        });
        EXPECT_LT(*std::ranges::max_element(differences), kRounding) << first.x;
    }
    const PieceCache cache(render, extent, 40);
    // Beyond the extent the hand-made stage renders the area itself.
    const Area outside = mosaic.bounds().grown(kBorder + 1);
    EXPECT_LT(largestDifference(cache.read(outside, {}), handmade.renderStabilized(outside, {})), kRounding);
}

/// A tile whose green is each pixel's position, x + 1000 y.
RgbTile positionsOver(const Area& area)
{
    RgbTile tile(area);
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            tile[Green].at(x, y) = float(x + 1000 * y);
    return tile;
}

/// A render of positionsOver that counts its calls in `made`.
auto countedPositions(std::atomic<int>& made)
{
    return [&made](const Area& area, const std::stop_token&) {
        ++made;
        return positionsOver(area);
    };
}

TEST(PieceCache, MakesAPieceReadWholeForThatReadAloneAndKeepsThoseThatReadsShare)
{
    // A stage that reads no border around its tiles reads each piece once and whole: the cache keeps none of them.
    const Area extent{0, 0, 160, 120};
    std::atomic<int> made = 0;
    const PieceCache cache(countedPositions(made), extent, 40, 1);
    cache.prepare(extent);
    const Area piece{40, 40, 40, 40};
    for (int read = 1; read <= 2; ++read) {
        EXPECT_EQ(cache.read(piece, {})[Green].at(79, 79), float(79 + 1000 * 79));
        EXPECT_EQ(made, read);
    }
    // A read across it keeps the pieces it reaches into, which the next read whole takes.
    EXPECT_EQ(cache.read(piece.grown(2), {})[Green].at(38, 81), float(38 + 1000 * 81));
    EXPECT_EQ(made, 2 + 9);
    EXPECT_EQ(cache.read(piece, {})[Green].at(40, 40), float(40 + 1000 * 40));
    EXPECT_EQ(made, 2 + 9);
}

TEST(PieceCache, MakesEachPieceOnceForTilesWhoseBorderReachesIntoThreeRowsOfPieces)
{
    // Tiles of 36 pixels with a border of 30 read 96 rows, over three or four rows of pieces of 40, as a tile with the
    // wide border of the X-Trans network does. Taken row by row on one thread, every piece is made just once.
    constexpr int kBorder = 30;
    const Area bounds{0, 0, 340, 340};
    const Area extent = bounds.grown(kBorder);
    std::atomic<int> made = 0;
    const PieceCache cache(countedPositions(made), extent, 40, 1);
    cache.prepare(extent);
    for (const Area& tile : Arvo::Imaging::splitIntoTiles(bounds, 36)) {
        const Area area = tile.grown(kBorder);
        const RgbTile read = cache.read(area, {});
        const Plane& green = read[Green];
        EXPECT_EQ(green.at(area.x, area.y), float(area.x + 1000 * area.y));
        EXPECT_EQ(green.at(area.right() - 1, area.bottom() - 1), float(area.right() - 1 + 1000 * (area.bottom() - 1)));
    }
    EXPECT_EQ(made, (extent.width / 40) * (extent.height / 40));
}

TEST(PieceCache, LaysPiecesOnTheGridInWholeCellsSharedOutEvenly)
{
    // A span of 11 cells of 10, the last cut to 4 pixels, in pieces of at most 3 cells: spread by pixels and floored
    // to the grid, the last piece took 4 cells, larger than a piece may be, and the last row of pieces was the
    // longest to make.
    constexpr int kStep = 10, kSize = 3 * kStep;
    for (const Area& extent : {Area{0, 0, 156, 104}, Area{-20, 30, 104, 156}, Area{0, 0, 60, 30}}) {
        std::mutex mutex;
        std::vector<Area> made;
        const PieceCache cache(
            [&](const Area& area, const std::stop_token&) {
                const std::scoped_lock lock(mutex);
                made.push_back(area);
                return positionsOver(area);
            },
            extent, kSize, 8, PieceCache::kSparePerThread, kStep);
        cache.prepare(extent);
        const RgbTile read = cache.read(extent, {});
        EXPECT_EQ(read[Green].at(extent.right() - 1, extent.bottom() - 1),
                  float(extent.right() - 1 + 1000 * (extent.bottom() - 1)));
        SCOPED_TRACE(testing::Message() << extent.width << " x " << extent.height);
        long covered = 0;
        const auto cells = [&](int start, int end, int origin) {
            return Arvo::Imaging::ceilDiv(end - origin, kStep) - (start - origin) / kStep;
        };
        std::set<int> widths, heights;
        for (const Area& piece : made) {
            EXPECT_EQ((piece.x - extent.x) % kStep, 0);
            EXPECT_EQ((piece.y - extent.y) % kStep, 0);
            EXPECT_LE(piece.width, kSize);
            EXPECT_LE(piece.height, kSize);
            widths.insert(cells(piece.x, piece.right(), extent.x));
            heights.insert(cells(piece.y, piece.bottom(), extent.y));
            covered += long(piece.width) * piece.height;
        }
        EXPECT_EQ(covered, long(extent.width) * extent.height);
        EXPECT_LE(*widths.rbegin() - *widths.begin(), 1);
        EXPECT_LE(*heights.rbegin() - *heights.begin(), 1);
    }
}

/// The X-Trans filter with its period starting `shift` sites further down each column, twice as far along each row.
std::string shiftedXTrans(int shift)
{
    return patternOf(ColorFilter(DenoiseTest::kXTrans), 2 * shift, shift);
}

TEST(LearnedStage, ARegionEqualsTheSameCropOfTheWholeUnderEveryFilter)
{
    // oneDNN chooses its kernels by the size of a tile, and some sum in another order.
    constexpr float kRounding = 1e-6f;
    const std::vector<Network> xtrans{xtransNetwork()};
    for (const std::string& pattern : {std::string("RGGB"), std::string("GRBG"), std::string("GBRG"),
                                       std::string("BGGR"), shiftedXTrans(0), shiftedXTrans(1), shiftedXTrans(5)}) {
        const Exposure exposure{.pattern = pattern, .width = 151, .height = 107, .noise = {4e-3f, 2e-5f}};
        const Mosaic mosaic = exposure.mosaic();
        const auto stage =
            mosaic.filter.isXTrans()
                ? makeCorrectorStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar}, xtrans)
                : makeDenoisingStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar}, isNeoKlar);
        const RgbTile whole = stage->render(mosaic.bounds(), {});
        for (const Area& area : {Area{0, 0, 33, 20}, Area{61, 37, 58, 45}, Area{150, 106, 1, 1}, Area{3, 100, 7, 7}})
            EXPECT_LT(largestDifference(stage->render(area, {}), whole), kRounding) << pattern;
    }
}

/// Features that tell every position and channel apart, as a first layer of 12 outputs would give them.
Tensor featuresOver(const Area& area)
{
    Tensor features(12, area);
    for (int channel = 0; channel < features.channels(); ++channel)
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                features.row(channel, y)[(x - area.x) * Tensor::block()] = float(x + 1000 * y) + float(channel) / 16;
    return features;
}

float departureFromPositions(const Tensor& features)
{
    const Tensor expected = featuresOver(features.area());
    float largest = 0;
    for (int channel = 0; channel < features.channels(); ++channel)
        for (int y = features.area().y; y < features.area().bottom(); ++y)
            for (int x = features.area().x; x < features.area().right(); ++x)
                largest = std::max(largest, std::abs(features.at(channel, x, y) - expected.at(channel, x, y)));
    return largest;
}

TEST(FeatureCells, TilesTakenInTurnShareEachCellAndTilesInAnyOrderReadWhatTheMakerGives)
{
    // Tiles that read a border of 11 around themselves on a grid of 16 x 8 that does not fit them, on one thread row
    // by row, and on every core in no order.
    constexpr int kBorder = 11;
    const Area image{0, 0, 200, 122};
    const Area extent = image.grown(kBorder);
    std::atomic<int> made = 0;
    const auto maker = [&made](const Area& area, const std::stop_token&) {
        ++made;
        return featuresOver(area);
    };
    std::vector<Area> tiles = Arvo::Imaging::splitIntoTiles(image, 40);
    {
        const FeatureCells cells(maker, extent, 16, 8, 1000);
        cells.prepare(image);
        for (const Area& tile : tiles)
            EXPECT_EQ(departureFromPositions(cells.read(tile.grown(kBorder), tile, {})), 0);
        using Arvo::Imaging::ceilDiv, Arvo::Imaging::floorDiv;
        EXPECT_EQ(made, (ceilDiv(extent.right(), 16) - floorDiv(extent.x, 16))
                            * (ceilDiv(extent.bottom(), 8) - floorDiv(extent.y, 8)));
    }
    std::ranges::shuffle(tiles, std::mt19937(7));
    for (const std::size_t mostKept : {std::size_t(1000), std::size_t(3)}) {
        const FeatureCells cells(maker, extent, 16, 8, mostKept);
        cells.prepare(image);
        std::vector<float> differences(tiles.size());
        Arvo::Imaging::parallelFor(int(tiles.size()), [&](int index, const std::stop_token& stop) {
            const Area& tile = tiles[std::size_t(index)];
            differences[std::size_t(index)] = departureFromPositions(cells.read(tile.grown(kBorder), tile, stop));
        });
        EXPECT_EQ(*std::ranges::max_element(differences), 0) << mostKept;
    }
}

TEST(LearnedStage, XTransTilesThatShareTheFirstLayerGetWhatEachComputesOfItsOwn)
{
    // The X-Trans network's first layer over several rows and columns of its cells, made by whichever tile reaches
    // them first, on every core and in no order.
    const Exposure exposure{.pattern = DenoiseTest::kXTrans, .width = 600, .height = 420, .noise = {4e-3f, 2e-5f}};
    const Mosaic mosaic = exposure.mosaic();
    const auto noise = estimateNoise(mosaic);
    const std::vector<Network> xtrans{xtransNetwork()};
    const auto stage = makeCorrectorStage(mosaic, noise, {.method = Method::NeoKlar}, xtrans);
    stage->prepare(mosaic.bounds());
    std::vector<Area> tiles = Arvo::Imaging::splitIntoTiles(mosaic.bounds(), 100);
    std::ranges::shuffle(tiles, std::mt19937(7));
    std::vector<float> differences(tiles.size());
    Arvo::Imaging::parallelFor(int(tiles.size()), [&](int index, const std::stop_token& stop) {
        const Area& tile = tiles[std::size_t(index)];
        const RgbTile alone =
            makeCorrectorStage(mosaic, noise, {.method = Method::NeoKlar}, xtrans)->render(tile, stop);
        differences[std::size_t(index)] = largestDifference(stage->render(tile, stop), alone);
    });
    EXPECT_EQ(*std::ranges::max_element(differences), 0);
}

TEST(LearnedStage, CorrectsAnXTransFileOnlyWithANetworkOfItsCells)
{
    const Exposure exposure{.pattern = DenoiseTest::kXTrans, .width = 96, .height = 84, .noise = {4e-3f, 2e-5f}};
    const Mosaic mosaic = exposure.mosaic();
    const RgbTile handmade = exposure.denoised({.method = Method::NeoKlar});
    const RgbTile learned =
        makeCorrectorStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar}, std::vector{xtransNetwork()})
            ->render(mosaic.bounds(), {});
    EXPECT_GT(largestDifference(learned, handmade), 1e-4f);
    std::vector<Network> bayer;
    std::ranges::copy_if(Network::builtIn(), std::back_inserter(bayer),
                         [](const Network& network) { return !network.cell().isXTrans(); });
    EXPECT_THROW(makeCorrectorStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar}, bayer),
                 std::invalid_argument);
}

TEST(LearnedStage, ANetworkOfTheLeanPassesCorrectsTheirResultAndLeavesBayerFilesAsTheyWere)
{
    using Arvo::Denoise::DenoiseStage;
    using Arvo::Denoise::Passes;
    using Arvo::Denoise::Pilot;
    const std::vector<std::byte> lean = weightsFile({{0, 147, 108}}, 1, 2, cellOfSix());
    const std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("lean-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(lean.data()), std::streamsize(lean.size()));
    for (const char* pattern : {DenoiseTest::kXTrans, DenoiseTest::kBayer})
        for (const Method method : {Method::NeoKlar, Method::NeoKlarQM}) {
            const Exposure exposure{.pattern = pattern, .width = 96, .height = 84, .noise = {4e-3f, 2e-5f}};
            const Mosaic mosaic = exposure.mosaic();
            const auto noise = estimateNoise(mosaic);
            const Arvo::Denoise::DenoiseSettings settings{.method = method};
            const RgbTile leanPasses =
                DenoiseStage(mosaic, noise, settings, Pilot::HandMade, Passes::Lean).render(mosaic.bounds(), {});
            const RgbTile ownPasses = DenoiseStage(mosaic, noise, settings).render(mosaic.bounds(), {});
            const bool xtrans = mosaic.filter.isXTrans();
            // The lean passes are an X-Trans file's alone; an untrained network gives the passes' own result.
            EXPECT_EQ(largestDifference(leanPasses, ownPasses) > 1e-4f, xtrans) << pattern << int(method);
            const RgbTile before =
                makeDenoisingStage(mosaic, noise, settings, isNeoKlarOrQM)->render(mosaic.bounds(), {});
            setenv("ARVO_XTRANS_WEIGHTS", path.c_str(), 1);
            const RgbTile measured =
                makeDenoisingStage(mosaic, noise, settings, isNeoKlarOrQM)->render(mosaic.bounds(), {});
            unsetenv("ARVO_XTRANS_WEIGHTS");
            EXPECT_EQ(largestDifference(measured, xtrans ? leanPasses : before), 0) << pattern << int(method);
        }
    std::filesystem::remove(path);
}

TEST(LearnedStage, CorrectsACleanFileWholeOnlyWithANetworkThatLearnedOnItsRaisedNoise)
{
    // Far cleaner than the floor that demosaicing sets, which the noise is raised to.
    const Exposure exposure{.width = 96, .height = 84, .noise = {2e-5f, 1e-8f}};
    const Mosaic mosaic = exposure.mosaic();
    const Arvo::Denoise::NoiseModel noise = estimateNoise(mosaic);
    const float share = noise.luminanceShare;
    ASSERT_LT(share, 0.5f);
    // Green's noise relative to white, as measured.
    const float measured = share / Arvo::Denoise::Stabilizer(noise, mosaic.whiteBalance).white();
    const double handmade = DenoiseTest::mean(
        exposure.error(Arvo::Denoise::makeDenoiseStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar})
                           ->render(mosaic.bounds(), {}),
                       DenoiseTest::kLuminance));
    // Networks that brighten every colour of every site alike, by a tenth of a deviation.
    const auto brightening = [&](float leastLearned) {
        const Network network =
            Network::parse(weightsFile({{0, 19, 12}}, 1, 0, {2, 0, 1, 1, 2}, 0, leastLearned, 0.1f));
        const RgbTile learned =
            makeCorrectorStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlar}, std::vector{network})
                ->render(mosaic.bounds(), {});
        return DenoiseTest::mean(exposure.error(learned, DenoiseTest::kLuminance)) - handmade;
    };
    const double faded = brightening(0), whole = brightening(measured / 2);
    EXPECT_GT(faded, 0);
    EXPECT_NEAR(faded / whole, share, 0.1 * share);
    // A file cleaner than any it learned on gets less.
    EXPECT_NEAR(brightening(4 * measured) / whole, 0.25, 0.025);
}

/// The built-in network of all noise, made to correct the pilot of the last pass instead of the result.
Network pilotOfAllNoise()
{
    for (const auto& [name, file] : builtInWeights()) {
        if (!WeightsFile::isOfKind(file, WeightsFile::Kind::Corrector))
            continue;
        const Network network = Network::parse(file);
        if (network.mostNoiseServed() < 1 || network.cell().isXTrans())
            continue;
        std::vector<std::byte> bytes(file.begin(), file.end());
        constexpr std::size_t kRole = 44;
        const std::uint32_t pilot = 1;
        std::memcpy(bytes.data() + kRole, &pilot, sizeof pilot);
        return Network::parse(bytes);
    }
    throw std::runtime_error("no network of all noise is built in");
}

TEST(LearnedStage, TheResultMovesLittleAcrossTheBoundsBetweenTheBuiltInNetworks)
{
    // Each bound at which one built-in network takes over from another: of green's deviation relative to white, and
    // of the share of its raised noise that a file's luminance has. A file just below a bound and one just above it
    // differ about as much as either network's results for the two noises do, far less than the two networks' results
    // differ there.
    struct Bound
    {
        const char* what;
        const char* pattern;
        float deviation;
        float share = 1;
        bool acrossShare = false;
    };
    const Bound bounds[] = {
        {"Bayer, low to middle", DenoiseTest::kBayer, 0.011f},
        {"Bayer, middle to high", DenoiseTest::kBayer, 0.0225f},
        {"Bayer, high to all", DenoiseTest::kBayer, 0.064f},
        {"Bayer, raised to measured", DenoiseTest::kBayer, 0.008f, 0.9f, true},
        {"X-Trans, noisy to all", DenoiseTest::kXTrans, 0.064f},
        {"X-Trans, raised to measured", DenoiseTest::kXTrans, 0.008f, 0.9f, true},
    };
    constexpr float kApart = 5e-4f;
    const std::span<const Network> builtIn = Network::builtIn();
    for (const Bound& bound : bounds) {
        SCOPED_TRACE(bound.what);
        const Exposure exposure{.pattern = bound.pattern,
                                .width = 120,
                                .height = 96,
                                .noise = {4 * bound.deviation * bound.deviation, 1e-7f}};
        const Mosaic mosaic = exposure.mosaic();
        // The noise told, green's deviation relative to white set by the shot noise of every channel.
        const auto noiseOf = [&](float deviation, float share) {
            Arvo::Denoise::NoiseModel noise;
            noise.typicalLevel = 0.2f;
            noise.luminanceShare = share;
            float low = 1e-7f, high = 1;
            for (int i = 0; i < 40; ++i) {
                const float shot = std::sqrt(low * high);
                noise.channels.fill({shot, 1e-3f * shot});
                const float measured = 1 / Arvo::Denoise::Stabilizer(noise, mosaic.whiteBalance).white();
                (measured < deviation ? low : high) = shot;
            }
            return noise;
        };
        const auto render = [&](float deviation, float share, std::span<const Network> networks) {
            return makeCorrectorStage(mosaic, noiseOf(deviation, share), {.method = Method::NeoKlar}, networks)
                ->render(mosaic.bounds(), {});
        };
        const auto across = [&](float apart) {
            return bound.acrossShare ? std::pair{render(bound.deviation, bound.share * (1 - apart), builtIn),
                                                 render(bound.deviation, bound.share * (1 + apart), builtIn)}
                                     : std::pair{render(bound.deviation * (1 - apart), bound.share, builtIn),
                                                 render(bound.deviation * (1 + apart), bound.share, builtIn)};
        };
        const float deviation = bound.deviation, beyond = std::nextafter(deviation, INFINITY);
        const Network* below = Network::serving(builtIn, mosaic.filter, deviation, bound.acrossShare);
        const Network* above = Network::serving(builtIn, mosaic.filter, bound.acrossShare ? deviation : beyond);
        ASSERT_NE(below, above);
        const auto difference = [](const RgbTile& a, const RgbTile& b) {
            double sum = 0;
            for (int channel = 0; channel < 3; ++channel)
                for (int y = a.area().y; y < a.area().bottom(); ++y)
                    for (int x = a.area().x; x < a.area().right(); ++x)
                        sum += std::pow(double(a[channel].at(x, y) - b[channel].at(x, y)), 2);
            return std::sqrt(sum / (3.0 * a.area().width * a.area().height));
        };
        const double jump = difference(render(deviation, bound.share, std::span(below, 1)),
                                       render(deviation, bound.share, std::span(above, 1)));
        const double own = difference(render(deviation * (1 - kApart), bound.share, std::span(below, 1)),
                                      render(deviation * (1 + kApart), bound.share, std::span(below, 1)));
        const auto [justBelow, justAbove] = across(kApart);
        EXPECT_GT(jump, 2 * own);
        EXPECT_LT(difference(justBelow, justAbove), own + 0.1 * jump) << jump;
    }
}

TEST(LearnedStage, ANetworkThatGuidesTheLastPassStartsFromTheHandMadeEstimateAndKeepsToItsTiles)
{
    constexpr float kRounding = 1e-5f;
    const Exposure exposure{.width = 151, .height = 107, .noise = {2e-2f, 1e-4f}};
    const Mosaic mosaic = exposure.mosaic();
    for (const Method method : {Method::NeoKlar, Method::NeoKlarQM, Method::NeoKlarQM2s}) {
        // A network whose output is zero leaves the estimate that it would correct as the last pass's pilot.
        const std::vector<Network> idle{Network::parse(weightsFile({{0, 19, 12}}, 1, 1))};
        ASSERT_TRUE(idle.front().guidesLastPass());
        const RgbTile handmade = Arvo::Denoise::DenoiseStage(mosaic, estimateNoise(mosaic), {.method = method},
                                                             Arvo::Denoise::Pilot::Learned)
                                     .render(mosaic.bounds(), {});
        EXPECT_LT(largestDifference(makeCorrectorStage(mosaic, estimateNoise(mosaic), {.method = method}, idle)
                                        ->render(mosaic.bounds(), {}),
                                    handmade),
                  kRounding)
            << int(method);

        const std::vector<Network> trained{pilotOfAllNoise()};
        const auto stage = makeCorrectorStage(mosaic, estimateNoise(mosaic), {.method = method}, trained);
        const RgbTile whole = stage->render(mosaic.bounds(), {});
        EXPECT_GT(largestDifference(whole, handmade), 100 * kRounding) << int(method);
        for (const Area& area : {Area{0, 0, 33, 20}, Area{61, 37, 58, 45}, Area{150, 106, 1, 1}})
            EXPECT_LT(largestDifference(stage->render(area, {}), whole), kRounding) << int(method);
    }
}

TEST(LearnedStage, FiltersAPilotAsTheTrainingProgramDoes)
{
    // Written by train/wiener.py: a small mosaic, a pilot of the last pass that is not the hand-made one, and what
    // the training program's copy of that pass made of them, on the stabilised scale divided by the white.
    const std::vector<std::byte> bytes = readFile(BRISA_LAST_PASS_FIXTURE);
    std::size_t offset = 0;
    const auto take = [&](void* to, std::size_t size) {
        ASSERT_LE(offset + size, bytes.size());
        std::memcpy(to, bytes.data() + offset, size);
        offset += size;
    };
    std::int32_t header[7];
    float numbers[5];
    take(header, sizeof header);
    take(numbers, sizeof numbers);
    const auto [width, height, method, x, y, columns, rows] = header;
    auto samples = std::make_shared<std::uint16_t[]>(std::size_t(width) * height);
    take(samples.get(), sizeof(std::uint16_t) * std::size_t(width) * height);
    Mosaic mosaic;
    mosaic.width = width;
    mosaic.height = height;
    mosaic.stride = width;
    mosaic.samples = samples;
    for (auto& row : mosaic.black)
        row.fill(numbers[0]);
    mosaic.white = numbers[1];
    mosaic.whiteBalance = {numbers[2], numbers[3], numbers[4]};

    const Arvo::Denoise::DenoiseStage stage(mosaic, estimateNoise(mosaic), {.method = Method(method)});
    const Area area{x, y, columns, rows};
    const Arvo::Denoise::DenoiseStage::Draft draft = stage.draft(area, {});
    const auto takeTile = [&](const Area& over) {
        RgbTile tile(over);
        for (Plane& plane : tile)
            for (int row = over.y; row < over.bottom(); ++row)
                take(plane.row(row), sizeof(float) * std::size_t(over.width));
        return tile;
    };
    const RgbTile pilot = takeTile(draft.pilot.area());
    const RgbTile expected = takeTile(area);
    ASSERT_EQ(offset, bytes.size());

    const Arvo::Denoise::OpponentBasis& basis = stage.basis();
    const RgbTile result = basis.toRgb(stage.finish(draft, basis.fromRgb(pilot), area, {}));
    const float white = stage.stabilizer().white();
    float largest = 0, handmade = 0;
    const RgbTile unguided = basis.toRgb(stage.finish(draft, draft.pilot, area, {}));
    for (int channel = 0; channel < 3; ++channel) {
        for (int row = area.y; row < area.bottom(); ++row) {
            for (int column = area.x; column < area.right(); ++column) {
                const float wanted = expected[channel].at(column, row);
                largest = std::max(largest, std::abs(result[channel].at(column, row) / white - wanted));
                handmade = std::max(handmade, std::abs(unguided[channel].at(column, row) / white - wanted));
            }
        }
    }
    // The two sum in other orders; the pilot itself moves the result far more.
    EXPECT_LT(largest, kTolerance);
    EXPECT_GT(handmade, 100 * kTolerance);
}

TEST(LearnedStage, LeavesTheHandMadeMethodsAndFiltersWithoutANetworkToTheHandMadeStage)
{
    struct Case
    {
        const char* pattern;
        Method method;
        bool learned;
    };
    const bool xtransNetwork =
        std::ranges::any_of(Network::builtIn(), [](const Network& network) { return network.cell().isXTrans(); });
    for (const Case& c :
         {Case{DenoiseTest::kBayer, Method::Norv, false}, Case{DenoiseTest::kBayer, Method::Klar, false},
          Case{DenoiseTest::kBayer, Method::NeoKlar, true}, Case{DenoiseTest::kXTrans, Method::Norv, false},
          Case{DenoiseTest::kXTrans, Method::NeoKlarQM, xtransNetwork}}) {
        const Exposure exposure{.pattern = c.pattern, .width = 72, .height = 60};
        const Mosaic mosaic = exposure.mosaic();
        const auto noise = estimateNoise(mosaic);
        const RgbTile result =
            makeDenoisingStage(mosaic, noise, {.method = c.method}, isNeoKlar)->render(mosaic.bounds(), {});
        const float fromHandMade = largestDifference(
            result, Arvo::Denoise::makeDenoiseStage(mosaic, noise, {.method = c.method})->render(mosaic.bounds(), {}));
        if (c.learned)
            EXPECT_GT(fromHandMade, 1e-4f) << c.pattern << " method " << int(c.method);
        else
            EXPECT_EQ(fromHandMade, 0) << c.pattern << " method " << int(c.method);
    }
}

TEST(LearnedStage, StopsWhenCancelled)
{
    const Mosaic mosaic = Exposure().mosaic();
    std::stop_source source;
    source.request_stop();
    const auto stage = makeDenoisingStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlarQM}, isNeoKlar);
    EXPECT_THROW(stage->render(mosaic.bounds(), source.get_token()), Arvo::Imaging::Cancelled);
}

} // namespace
} // namespace LearnedTest
