#include "Exposure.h"
#include "LearnedFixtures.h"

#include "engine/correction/denoise/Stages.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/DemosaicingStage.h"
#include "engine/correction/learned/NetworkColours.h"
#include "engine/correction/learned/Routing.h"
#include "engine/correction/learned/WeightsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace DemosaicTest {
namespace {

using namespace Arvo::Learned;
using namespace LearnedFixtures;
using Arvo::Denoise::DenoiseSettings;
using Arvo::Denoise::renderedMethod;
using Arvo::Imaging::Area;
using Arvo::Imaging::Plane;
using Arvo::Imaging::RgbTile;

const std::string kFixture = BRISA_DEMOSAIC_FIXTURE;
const std::string kBayerFixture = BRISA_BAYER_DEMOSAIC_FIXTURE;
const std::string kXTransCellsFixture = BRISA_XTRANS_CELLS_DEMOSAIC_FIXTURE;
/// As kXTransCellsFixture, but its cells unpack into 6 channels a site: its layer at full size reads 9, which fill
/// more than a block of 8 channels.
const std::string kXTransUnpackedFixture = BRISA_XTRANS_UNPACKED_DEMOSAIC_FIXTURE;
/// Of X-Trans on cells of 2 x 2 sites, whose colours differ from cell to cell: each site packs into its three colours.
const std::string kXTransCellsOf2Fixture = BRISA_XTRANS_CELLS_OF_2_DEMOSAIC_FIXTURE;
/// As kXTransCellsOf2Fixture, with a 3 x 3 layer of 8 channels at full size after the one that reads the mosaic.
const std::string kXTransFullLayerFixture = BRISA_XTRANS_FULL_LAYER_DEMOSAIC_FIXTURE;
/// The same with three such layers and with four: the stream of layers from the one that reads the mosaic on holds
/// four and five.
const std::string kXTransThreeFullLayersFixture = BRISA_XTRANS_THREE_FULL_DEMOSAIC_FIXTURE;
const std::string kXTransFourFullLayersFixture = BRISA_XTRANS_FOUR_FULL_DEMOSAIC_FIXTURE;
/// As kBayerFixture, with two such layers.
const std::string kBayerFullLayersFixture = BRISA_BAYER_FULL_LAYERS_DEMOSAIC_FIXTURE;

std::vector<float> readFloats(const std::string& path)
{
    const std::vector<std::byte> bytes = readFile(path);
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

DemosaicNetwork fixtureNetwork(const std::string& fixture = kFixture)
{
    return DemosaicNetwork::parse(readFile(fixture + ".bin"));
}

/// The network's filter with its period starting `dx` sites further along each row and `dy` down each column.
ColorFilter shifted(const ColorFilter& filter, int dx, int dy)
{
    return ColorFilter(patternOf(filter, dx, dy));
}

TEST(DemosaicNetwork, ComputesWhatTheTrainingProgramComputedAtAnyPosition)
{
    // Two layers of 8 channels each: X-Trans at full size; on cells of 2 x 2 sites of Bayer and of 6 x 6 of X-Trans,
    // each fixture's mosaic of whole cells starting at the network's own period. A layer on cells takes a cell's
    // width of margin and shares its work among the cell's sites: on X-Trans cells, packing 3 x 36 x 36 / 36, a layer
    // 36 x 8 x 9 / 36, the gated one 8 x 16 x 9 / 36 and unpacking 8 x 108 / 36, then at full size 6 x 8 x 9 and
    // 8 x 3; unpacking into 6 channels a site, 8 x 216 / 36, then 9 x 8 x 9. On X-Trans cells of 2 x 2, packing
    // 3 x 12 x 4 / 4, a layer 12 x 8 x 9 / 4, the gated one 8 x 16 x 9 / 4 and unpacking 8 x 12 / 4. Each 3 x 3
    // layer at full size after the one that reads the mosaic takes a pixel of margin and 8 x 8 x 9.
    struct Case
    {
        std::string fixture;
        int rows, columns, margin;
        double work;
    };
    for (const auto& [fixture, kRows, kColumns, margin, work] :
         {Case{kFixture, 30, 36, 3, 216 + 576 + 792 + 24},
          Case{kBayerFixture, 30, 36, 5, 12 + 72 + 288 + 24 + 432 + 24},
          Case{kXTransCellsFixture, 42, 48, 13, 108 + 72 + 32 + 24 + 432 + 24},
          Case{kXTransUnpackedFixture, 42, 48, 13, 108 + 72 + 32 + 48 + 648 + 24},
          Case{kXTransCellsOf2Fixture, 30, 36, 5, 36 + 216 + 288 + 24 + 432 + 24},
          Case{kXTransFullLayerFixture, 30, 36, 6, 36 + 216 + 288 + 24 + 432 + 576 + 24},
          Case{kXTransThreeFullLayersFixture, 30, 36, 8, 36 + 216 + 288 + 24 + 432 + 3 * 576 + 24},
          Case{kXTransFourFullLayersFixture, 30, 36, 9, 36 + 216 + 288 + 24 + 432 + 4 * 576 + 24},
          Case{kBayerFullLayersFixture, 30, 36, 7, 12 + 72 + 288 + 24 + 432 + 2 * 576 + 24}}) {
        const DemosaicNetwork network = fixtureNetwork(fixture);
        ASSERT_EQ(network.margin(), margin) << fixture;
        EXPECT_EQ(network.work(), work) << fixture;
        const std::vector<float> samples = readFloats(fixture + "-mosaic.f32");
        const std::vector<float> expected = readFloats(fixture + "-colours.f32");
        const Area inner = Area{0, 0, kColumns, kRows}.grown(-margin);
        ASSERT_EQ(samples.size(), std::size_t(kRows * kColumns));
        ASSERT_EQ(expected.size(), 3 * inner.pixelCount());
        // The network is the same everywhere: the mosaic moved, with its filter, gives the same colours, its cells
        // moving with it. Asked for a pixel less on each side, the network on cells still reads whole cells. The
        // X-Trans filter is its own shifted by three rows and three columns, so that its cells could lie either way
        // (cells of 2 x 2 on grids of either parity); they lie from the first of its rows at which it starts anew,
        // which for a mosaic moved by fewer than three rows past whole periods, as here, is where the training
        // program had them.
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{5, -5}, std::pair{-1, 2}})
            for (const int less : {0, 1}) {
                Plane mosaic({dx, dy, kColumns, kRows});
                for (int y = 0; y < kRows; ++y)
                    std::copy_n(samples.begin() + y * kColumns, kColumns, mosaic.row(dy + y));
                const Area wanted = inner.moved(dx, dy).grown(-less);
                const RgbTile colours =
                    network.run(mosaic, shifted(network.filter(), -dx, -dy), {2.1f, 1.0f, 1.6f}, wanted, {});
                float worst = 0;
                for (int channel = 0; channel < 3; ++channel)
                    for (int y = less; y < inner.height - less; ++y)
                        for (int x = less; x < inner.width - less; ++x) {
                            const float want = expected[(std::size_t(channel) * inner.height + y) * inner.width + x];
                            const float got = colours[channel].at(inner.x + dx + x, inner.y + dy + y);
                            worst = std::max(worst, std::abs(got - want) / std::max(std::abs(want), 1e-2f));
                        }
                // The training program sums in another order, the 3 x 3 layers' transforms round to some
                // millionths of their values (the weights here are of 0.3, more than trained ones hold), and the
                // return to linear light raises the coded answer's rounding to the power of 2.4. On X-Trans cells,
                // whose layers read 36 sites, the answers here stray by up to some ten-thousandths.
                EXPECT_LT(worst, 3e-4f) << fixture << " at " << dx << ", " << dy << ", " << less << " less";
            }
    }
}

TEST(DemosaicNetwork, ANetworkOnCellsGivesTheSameAnswerInBandsOfAnyHeight)
{
    // A tall mosaic off the grid of cells and of tiles, asked for an area that starts and ends mid-cell; bands of
    // one row, of an odd number and larger than the answer, which is then computed in one. The bands pack fewer rows
    // of cells than of pixels, a sixth on X-Trans cells of 6 x 6, a half on those of 2 x 2, whose input starts off
    // the filter's period.
    for (const auto& [fixture, dx, dy, wanted] : {std::tuple{kBayerFixture, 1, 0, Area{4, -3, 27, 151}},
                                                  std::tuple{kXTransCellsFixture, 4, 3, Area{7, -5, 29, 151}},
                                                  std::tuple{kXTransUnpackedFixture, 4, 3, Area{7, -5, 29, 151}},
                                                  std::tuple{kXTransCellsOf2Fixture, 4, 3, Area{7, -5, 29, 151}},
                                                  std::tuple{kXTransCellsOf2Fixture, 1, 4, Area{-2, 6, 30, 97}},
                                                  std::tuple{kXTransFullLayerFixture, 1, 4, Area{-2, 6, 30, 97}},
                                                  std::tuple{kXTransFullLayerFixture, 4, 3, Area{7, -5, 29, 151}},
                                                  std::tuple{kXTransThreeFullLayersFixture, 1, 4, Area{-2, 6, 30, 97}},
                                                  std::tuple{kXTransFourFullLayersFixture, 4, 3, Area{7, -5, 29, 151}},
                                                  std::tuple{kBayerFullLayersFixture, 1, 1, Area{3, -4, 28, 120}}}) {
        const DemosaicNetwork network = fixtureNetwork(fixture);
        const ColorFilter filter = shifted(network.filter(), dx, dy);
        const Area input = network.inputFor(wanted, filter);
        // The input holds whole cells, which lie on the grid that starts where the filter repeats the network's own.
        ASSERT_TRUE(input.contains(wanted.grown(network.margin()))) << fixture;
        const int cell = network.cell(), period = network.filter().period();
        EXPECT_EQ(input.width % cell + input.height % cell, 0) << fixture;
        bool onGrid = false;
        for (int y = 0; y < period; y += cell)
            for (int x = 0; x < period; x += cell)
                onGrid = onGrid || patternOf(filter, input.x - x, input.y - y) == patternOf(network.filter());
        EXPECT_TRUE(onGrid) << fixture;
        std::mt19937 random(3);
        std::uniform_real_distribution<float> uniform(0, 1.2f);
        Plane mosaic(input);
        for (int y = input.y; y < input.bottom(); ++y)
            for (int x = input.x; x < input.right(); ++x)
                mosaic.at(x, y) = uniform(random);
        const RgbTile whole = network.run(mosaic, filter, {2.1f, 1.0f, 1.6f}, wanted, {}, 1000);
        for (const int rows : {1, 7, DemosaicNetwork::kBandRows}) {
            const RgbTile banded = network.run(mosaic, filter, {2.1f, 1.0f, 1.6f}, wanted, {}, rows);
            int differing = 0;
            for (int channel = 0; channel < 3; ++channel)
                for (int y = wanted.y; y < wanted.bottom(); ++y)
                    for (int x = wanted.x; x < wanted.right(); ++x)
                        differing += banded[channel].at(x, y) != whole[channel].at(x, y);
            EXPECT_EQ(differing, 0) << fixture << ", " << rows << " rows a band";
        }
    }
}

/// Weights and biases of a 3 x 3 layer, of the order of 0.2 and 0.1.
std::pair<std::vector<float>, std::vector<float>> randomLayer(std::mt19937& random, int inputs, int outputs)
{
    std::normal_distribution<float> normal(0, 1);
    std::vector<float> weights(std::size_t(outputs) * inputs * 9), biases(outputs);
    for (float& weight : weights)
        weight = normal(random) * 0.2f;
    for (float& bias : biases)
        bias = normal(random) * 0.1f;
    return {std::move(weights), std::move(biases)};
}

Tensor randomTensor(std::mt19937& random, int channels, const Area& area)
{
    std::normal_distribution<float> normal(0, 1);
    Tensor tensor(channels, area);
    for (int channel = 0; channel < channels; ++channel)
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = 0; x < area.width; ++x)
                tensor.row(channel, y)[x * Tensor::block()] = normal(random);
    return tensor;
}

TEST(Tensor, ClearsTheChannelsBeyondItsLastInMemoryThatHeldOtherSamples)
{
    // The layers read the channels that fill the last block: NaN left there by a plane let go of would spoil every
    // output that weighs them by nothing.
    const Arvo::Imaging::PlaneRecycling recycling;
    const int block = Tensor::block();
    const Area area{-3, 2, 37, 5};
    for (const int channels : {1, 3, block - 1, 2 * block + 5}) {
        SCOPED_TRACE(channels);
        const int blocked = (channels + block - 1) / block * block;
        const float* used = nullptr;
        {
            Tensor earlier(blocked, area);
            std::fill_n(earlier.data(), std::size_t(blocked) * area.pixelCount(),
                        std::numeric_limits<float>::quiet_NaN());
            used = earlier.data();
        }
        const Tensor tensor(channels, area);
        ASSERT_EQ(tensor.data(), used) << "the tensor was not given the memory of the one before";
        int unclear = 0;
        for (int channel = channels; channel < blocked; ++channel)
            for (int y = area.y; y < area.bottom(); ++y)
                for (int x = area.x; x < area.right(); ++x)
                    unclear += tensor.at(channel, x, y) != 0.0f;
        EXPECT_EQ(unclear, 0);
    }
}

TEST(WinogradLayer, EqualsTheDirectConvolutionOnAnyShape)
{
    if (!WinogradLayer::available())
        GTEST_SKIP() << "this CPU lacks AVX2 or FMA";
    // Channels that fill no whole vector and areas of no whole tiles, the first layer's few inputs and a gated
    // half's many, outputs of a partial tile at the right and the bottom.
    struct Case
    {
        int inputs, outputs;
        Area area;
    };
    for (const Case& shape : {Case{4, 64, {3, -2, 13, 11}}, Case{64, 64, {0, 0, 22, 19}}, Case{3, 12, {-5, 7, 7, 6}},
                              Case{20, 8, {1, 1, 3, 3}}, Case{64, 24, {2, 0, 38, 9}}}) {
        std::mt19937 random(11);
        const auto [weights, biases] = randomLayer(random, shape.inputs, shape.outputs);
        const Tensor source = randomTensor(random, shape.inputs, shape.area);
        const WinogradLayer layer(weights.data(), biases.data(), shape.inputs, shape.outputs);
        for (const bool rectified : {false, true}) {
            Tensor result(shape.outputs, shape.area.grown(-1));
            layer.run(source, result, rectified);
            float worst = 0;
            for (int output = 0; output < shape.outputs; ++output)
                for (int y = result.area().y; y < result.area().bottom(); ++y)
                    for (int x = result.area().x; x < result.area().right(); ++x) {
                        double sum = biases[std::size_t(output)];
                        for (int input = 0; input < shape.inputs; ++input)
                            for (int dy = 0; dy < 3; ++dy)
                                for (int dx = 0; dx < 3; ++dx)
                                    sum +=
                                        double(
                                            weights[((std::size_t(output) * shape.inputs + input) * 3 + dy) * 3 + dx])
                                        * source.at(input, x - 1 + dx, y - 1 + dy);
                        const double want = rectified ? std::max(sum, 0.0) : sum;
                        worst = std::max(worst, float(std::abs(result.at(output, x, y) - want)));
                    }
            // The inputs and the weights are of the order of 1 and 0.2: the transforms round to some millionths.
            EXPECT_LT(worst, 2e-5f * std::sqrt(float(shape.inputs)))
                << shape.inputs << " to " << shape.outputs << (rectified ? ", rectified" : "");
        }
    }
}

TEST(WinogradLayer, TransformsItsOwnCopyOfTheWeightsOnceWhicheverThreadsRunItFirst)
{
    if (!WinogradLayer::available())
        GTEST_SKIP() << "this CPU lacks AVX2 or FMA";
    constexpr int kInputs = 24, kOutputs = 32, kRuns = 8;
    std::mt19937 random(7);
    const auto [weights, biases] = randomLayer(random, kInputs, kOutputs);
    const Tensor source = randomTensor(random, kInputs, {-3, 2, 37, 29});
    const WinogradLayer alone(weights.data(), biases.data(), kInputs, kOutputs);
    Tensor expected(kOutputs, source.area().grown(-1));
    alone.run(source, expected, true);
    // The weights it was made from are spoilt and gone before it first runs, as a network's file may be.
    std::optional<WinogradLayer> layer;
    {
        std::vector<float> given = weights, givenBiases = biases;
        layer.emplace(given.data(), givenBiases.data(), kInputs, kOutputs);
        std::ranges::fill(given, std::nanf(""));
        std::ranges::fill(givenBiases, std::nanf(""));
    }
    std::array<int, kRuns> differing{};
    Arvo::Imaging::parallelFor(
        kRuns,
        [&](int run, const std::stop_token&) {
            Tensor result(kOutputs, expected.area());
            layer->run(source, result, true);
            for (int channel = 0; channel < kOutputs; ++channel)
                for (int y = expected.area().y; y < expected.area().bottom(); ++y)
                    for (int x = expected.area().x; x < expected.area().right(); ++x)
                        differing[std::size_t(run)] += result.at(channel, x, y) != expected.at(channel, x, y);
        },
        {}, kRuns);
    EXPECT_EQ(differing, (std::array<int, kRuns>{}));
}

TEST(WinogradLayer, AChainRunBandByBandOrGivenItsSourceInBandsEqualsItsLayersRunOneAfterAnother)
{
    if (!WinogradLayer::available())
        GTEST_SKIP() << "this CPU lacks AVX2 or FMA";
    // Channels that fill no whole block, a gated layer in the middle and one at the end; areas smaller than a band,
    // of odd sizes and starting off the grid of tiles, and a tall one of many bands. A stream is given the source in
    // bands of one row, of a few rows off the grid of tiles, and all at once.
    struct Link
    {
        int inputs, outputs;
        bool gated;
    };
    const std::vector<Link> links{{5, 16, false}, {16, 48, true}, {24, 24, false}, {24, 32, true}};
    std::mt19937 random(5);
    // The chain's layers, and the same ungated, whose halves the expected answer multiplies.
    std::vector<WinogradLayer> layers, ungated;
    for (const Link& link : links) {
        const auto [weights, biases] = randomLayer(random, link.inputs, link.outputs);
        layers.emplace_back(weights.data(), biases.data(), link.inputs, link.outputs, link.gated);
        ungated.emplace_back(weights.data(), biases.data(), link.inputs, link.outputs);
    }
    std::vector<const WinogradLayer*> chain;
    for (const WinogradLayer& layer : layers)
        chain.push_back(&layer);
    // The layers one after another, the last rectified or not.
    const auto oneAfterAnother = [&](const Tensor& source, bool lastRectified) {
        std::optional<Tensor> expected;
        for (std::size_t i = 0; i < links.size(); ++i) {
            const Tensor& before = expected ? *expected : source;
            Tensor both(links[i].outputs, before.area().grown(-1));
            ungated[i].run(before, both, lastRectified || i + 1 < links.size());
            if (!links[i].gated) {
                expected.emplace(std::move(both));
                continue;
            }
            const int half = links[i].outputs / 2;
            Tensor gated(half, both.area());
            for (int channel = 0; channel < half; ++channel)
                for (int y = gated.area().y; y < gated.area().bottom(); ++y)
                    for (int x = 0; x < gated.area().width; ++x)
                        gated.row(channel, y)[x * Tensor::block()] = both.row(channel, y)[x * Tensor::block()]
                                                                     * both.row(half + channel, y)[x * Tensor::block()];
            expected.emplace(std::move(gated));
        }
        return std::move(*expected);
    };
    for (const Area& area : {Area{3, -2, 13, 11}, Area{1, 1, 9, 9}, Area{-5, 7, 29, 41}, Area{2, -9, 18, 75}}) {
        const Tensor source = randomTensor(random, links.front().inputs, area);
        const std::optional<Tensor> expected = oneAfterAnother(source, true);
        const Tensor result = WinogradLayer::run(chain, source, {});
        ASSERT_EQ(result.area(), area.grown(-int(links.size())));
        ASSERT_EQ(result.channels(), expected->channels());
        float worst = 0;
        for (int channel = 0; channel < result.channels(); ++channel)
            for (int y = result.area().y; y < result.area().bottom(); ++y)
                for (int x = result.area().x; x < result.area().right(); ++x)
                    worst = std::max(worst, std::abs(result.at(channel, x, y) - expected->at(channel, x, y)));
        EXPECT_EQ(worst, 0) << area.x << ", " << area.y << ", " << area.width << " x " << area.height;
        for (const int rows : {1, 5, area.height}) {
            Tensor streamed(result.channels(), result.area());
            int handed = streamed.area().y;
            WinogradStream stream(chain, area, [&](Tensor band) {
                ASSERT_EQ(band.area().y, handed);
                ASSERT_EQ(band.area().x, streamed.area().x);
                ASSERT_EQ(band.area().width, streamed.area().width);
                for (int channel = 0; channel < band.channels(); ++channel)
                    for (int y = band.area().y; y < band.area().bottom(); ++y)
                        for (int x = 0; x < band.area().width; ++x)
                            streamed.row(channel, y)[x * Tensor::block()] = band.row(channel, y)[x * Tensor::block()];
                handed = band.area().bottom();
            });
            for (int top = area.y; top < area.bottom(); top += rows) {
                Tensor band(source.channels(),
                            Area::fromEdges(area.x, top, area.right(), std::min(top + rows, area.bottom())));
                for (int channel = 0; channel < source.channels(); ++channel)
                    for (int y = band.area().y; y < band.area().bottom(); ++y)
                        for (int x = 0; x < area.width; ++x)
                            band.row(channel, y)[x * Tensor::block()] = source.row(channel, y)[x * Tensor::block()];
                stream.give(band);
            }
            ASSERT_EQ(handed, streamed.area().bottom()) << rows << " rows a band";
            float streamedWorst = 0;
            for (int channel = 0; channel < result.channels(); ++channel)
                for (int y = result.area().y; y < result.area().bottom(); ++y)
                    for (int x = result.area().x; x < result.area().right(); ++x)
                        streamedWorst =
                            std::max(streamedWorst, std::abs(streamed.at(channel, x, y) - expected->at(channel, x, y)));
            EXPECT_EQ(streamedWorst, 0) << area.x << ", " << area.y << ", " << area.width << " x " << area.height
                                        << ", " << rows << " rows a band";
        }
    }
    // Into a buffer of its own, as a network runs its consecutive layers, the last unrectified: the outputs below
    // zero that it hands on are those of the layers one after another too.
    for (const Area& area : {Area{3, -2, 13, 11}, Area{-5, 7, 29, 41}}) {
        const Tensor source = randomTensor(random, links.front().inputs, area);
        const Tensor expected = oneAfterAnother(source, false);
        Tensor result(expected.channels(), area.grown(-int(links.size())));
        WinogradLayer::run(chain, source.data(), area, result.data(), false, {});
        int differing = 0, negative = 0;
        for (int channel = 0; channel < result.channels(); ++channel)
            for (int y = result.area().y; y < result.area().bottom(); ++y)
                for (int x = result.area().x; x < result.area().right(); ++x) {
                    differing += result.at(channel, x, y) != expected.at(channel, x, y);
                    negative += expected.at(channel, x, y) < 0;
                }
        EXPECT_EQ(differing, 0) << area.x << ", " << area.y << ", " << area.width << " x " << area.height;
        EXPECT_GT(negative, 0);
    }
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(WinogradLayer::run(chain, randomTensor(random, 5, {0, 0, 20, 20}), stopped.get_token()),
                 Arvo::Imaging::Cancelled);
}

struct Layer
{
    std::uint32_t kind, inputs, outputs;
};

/// A weights file of a network of `layers` through `filter`, with random weights.
std::vector<std::byte> networkFile(const ColorFilter& filter, const std::vector<Layer>& layers)
{
    std::vector<std::byte> file;
    const auto put = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::byte*>(data);
        file.insert(file.end(), bytes, bytes + size);
    };
    const auto word = [&](std::uint32_t value) { put(&value, 4); };
    put(WeightsFile::kMagic.data(), WeightsFile::kMagic.size());
    word(WeightsFile::kVersion);
    word(std::uint32_t(WeightsFile::Kind::Demosaicing));
    const float serves = 0.011f;
    put(&serves, 4);
    word(std::uint32_t(filter.period()));
    for (int site = 0; site < filter.period() * filter.period(); ++site)
        file.push_back(std::byte(filter.at(site % filter.period(), site / filter.period())));
    word(std::uint32_t(layers.size()));
    std::mt19937 random(7);
    std::normal_distribution<float> weight(0, 0.05f);
    // The taps of each kind: 3 x 3, 3 x 3 on the input and the step before, 1 x 1, the sites of a cell (the filter's
    // period squared, or a third of the outputs), gated 3 x 3, 1 x 1.
    const std::uint32_t sites = std::uint32_t(filter.period() * filter.period());
    for (const Layer& layer : layers) {
        word(layer.kind);
        word(layer.inputs);
        word(layer.outputs);
        const std::array<std::uint32_t, 6> taps{9, 9, 1, layer.outputs == sites ? sites : layer.outputs / 3, 9, 1};
        std::vector<float> values(layer.inputs * layer.outputs * taps.at(layer.kind) + layer.outputs);
        for (float& value : values)
            value = weight(random);
        put(values.data(), values.size() * sizeof(float));
    }
    return file;
}

TEST(DemosaicNetwork, RefusesAMalformedWeightsFile)
{
    const std::vector<std::byte> good = readFile(kFixture + ".bin");
    ASSERT_NO_THROW(DemosaicNetwork::parse(good));
    // The header: magic, version, kind, most noise, period, 36 colours, steps; then each step's kind, inputs, outputs.
    constexpr std::size_t kFirstColour = 20, kSteps = 56, kFirstStep = 60;
    const auto word = [](std::uint32_t value) {
        return [value](std::vector<std::byte>& file, std::size_t at) { std::memcpy(&file[at], &value, 4); };
    };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::byte>&)> spoil;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"magic", [](auto& file) { file[3] = std::byte{'N'}; }},
             {"version", [&](auto& file) { word(2)(file, 4); }},
             {"a corrector's", [&](auto& file) { word(0)(file, 8); }},
             {"no noise served", [&](auto& file) { word(0)(file, 12); }},
             {"period", [&](auto& file) { word(5)(file, 16); }},
             {"colour", [](auto& file) { file[kFirstColour + 7] = std::byte{3}; }},
             {"one step", [&](auto& file) { word(1)(file, kSteps); }},
             {"kind", [&](auto& file) { word(6)(file, kFirstStep); }},
             {"inputs", [&](auto& file) { word(4)(file, kFirstStep + 4); }},
             {"no channels", [&](auto& file) { word(0)(file, kFirstStep + 8); }},
             {"first layer 1 x 1", [&](auto& file) { word(2)(file, kFirstStep); }},
             {"short", [](auto& file) { file.pop_back(); }},
             {"long", [](auto& file) { file.push_back(std::byte{0}); }},
             {"empty", [](auto& file) { file.clear(); }},
         }) {
        std::vector<std::byte> file = good;
        c.spoil(file);
        EXPECT_THROW(DemosaicNetwork::parse(file), std::runtime_error) << c.what;
    }
    // Networks on cells, whose every layer holds its weights, that pack, gate or unpack where they cannot, or into
    // cells of another filter's period or of an edge that does not divide their own's.
    const ColorFilter bayer = fixtureNetwork(kBayerFixture).filter(), xtrans = fixtureNetwork().filter();
    const Layer pack{3, 3, 4}, onCells{0, 4, 8}, gated{4, 8, 16}, unpack{5, 8, 12}, withInput{1, 6, 8}, last{2, 8, 3};
    const Layer xtransPack{3, 3, 36}, onXTransCells{0, 36, 8}, xtransUnpack{5, 8, 108};
    // X-Trans cells of 2 x 2 and of 3 x 3, each site packed into its three colours.
    const Layer packOf2{3, 3, 12}, onCellsOf2{0, 12, 8}, packOf3{3, 3, 27}, onCellsOf3{0, 27, 8}, unpackOf3{5, 8, 27};
    // Cells may unpack into more channels a site than its colours, which the layer at full size reads after them.
    const Layer unpackInto5{5, 8, 20}, xtransUnpackInto8{5, 8, 288}, withInputOf11{1, 11, 8};
    ASSERT_NO_THROW(DemosaicNetwork::parse(networkFile(bayer, {pack, onCells, gated, unpack, withInput, last})));
    ASSERT_NO_THROW(
        DemosaicNetwork::parse(networkFile(xtrans, {xtransPack, onXTransCells, gated, xtransUnpack, withInput, last})));
    ASSERT_NO_THROW(DemosaicNetwork::parse(networkFile(bayer, {pack, onCells, gated, unpackInto5, {1, 8, 8}, last})));
    ASSERT_NO_THROW(DemosaicNetwork::parse(
        networkFile(xtrans, {xtransPack, onXTransCells, gated, xtransUnpackInto8, withInputOf11, last})));
    ASSERT_NO_THROW(DemosaicNetwork::parse(networkFile(xtrans, {packOf2, onCellsOf2, gated, unpack, withInput, last})));
    ASSERT_NO_THROW(
        DemosaicNetwork::parse(networkFile(xtrans, {packOf3, onCellsOf3, gated, unpackOf3, withInput, last})));
    struct Shape
    {
        const char* what;
        ColorFilter filter;
        std::vector<Layer> layers;
    };
    for (const Shape& c : std::initializer_list<Shape>{
             {"packed after the first step", bayer, {{0, 3, 3}, pack, onCells, gated, unpack, withInput, last}},
             {"never unpacked", bayer, {pack, onCells, {1, 11, 8}, last}},
             {"gated at full size", bayer, {{0, 3, 8}, gated, {1, 11, 8}, last}},
             {"unpacked at full size", bayer, {{0, 3, 8}, unpack, withInput, last}},
             {"gated into an odd count", bayer, {pack, onCells, {4, 8, 15}, {5, 7, 12}, withInput, last}},
             {"unpacked into 8", bayer, {pack, onCells, gated, {5, 8, 8}, withInput, last}},
             {"Bayer cells on X-Trans", xtrans, {pack, onCells, gated, unpack, withInput, last}},
             {"X-Trans cells on Bayer", bayer, {xtransPack, onXTransCells, gated, xtransUnpack, withInput, last}},
             {"X-Trans cells unpacked into 12", xtrans, {xtransPack, onXTransCells, gated, unpack, withInput, last}},
             {"X-Trans cells unpacked into 200",
              xtrans,
              {xtransPack, onXTransCells, gated, {5, 8, 200}, withInputOf11, last}},
             {"X-Trans cells unpacked into 72",
              xtrans,
              {xtransPack, onXTransCells, gated, {5, 8, 72}, {1, 5, 8}, last}},
             {"unpacked into 5 read as 3", bayer, {pack, onCells, gated, unpackInto5, withInput, last}},
             {"unpacked into 8 read as 9",
              xtrans,
              {xtransPack, onXTransCells, gated, xtransUnpackInto8, {1, 12, 8}, last}},
             {"unpacked into 3 read as 8",
              xtrans,
              {xtransPack, onXTransCells, gated, xtransUnpack, withInputOf11, last}},
             {"X-Trans packed into cells of 4 x 4",
              xtrans,
              {{3, 3, 48}, {0, 48, 8}, gated, {5, 8, 48}, withInput, last}},
             {"Bayer packed into cells of 3 x 3", bayer, {packOf3, onCellsOf3, gated, unpackOf3, withInput, last}},
             {"X-Trans cells of 2 x 2 unpacked as of 3 x 3",
              xtrans,
              {packOf2, onCellsOf2, gated, unpackOf3, withInput, last}},
         })
        EXPECT_THROW(DemosaicNetwork::parse(networkFile(c.filter, c.layers)), std::runtime_error) << c.what;
}

/// A clean file through the network's filter, shifted.
Exposure cleanFile(const DemosaicNetwork& network, int width = 151, int height = 107)
{
    return {.pattern = patternOf(shifted(network.filter(), 2, 1)),
            .width = width,
            .height = height,
            .noise = {2e-5f, 1e-8f}};
}

bool everyMethod(Method)
{
    return true;
}

TEST(LearnedStage, DemosaicsACleanFileWithTheNetworkThenDenoisesItInFullColour)
{
    const std::vector<DemosaicNetwork> networks{fixtureNetwork(), fixtureNetwork(kBayerFixture)};
    const ColorFilter own = shifted(networks[0].filter(), 2, 1), bayer = shifted(networks[1].filter(), 1, 1);
    struct Case
    {
        const char* what;
        std::string pattern;
        Arvo::Denoise::ChannelNoise noise;
        Method method;
        bool (*learned)(Method);
        bool taken;
    };
    // Clean, but noisy enough that its noise is measured steadily, and nearly without noise, where what is measured
    // is the scene's texture; at the floor that demosaicing sets, whose noise is not raised; and beyond what the
    // network learned on. On Bayer too the network serves all three.
    // And clean at white but with an old camera's dark, noisier than any the networks learned on.
    const Arvo::Denoise::ChannelNoise clean{8e-5f, 1e-8f}, floor{2.5e-4f, 1e-7f}, noisy{4e-3f, 2e-5f},
        darkNoisy{1e-5f, 3e-5f};
    for (const Case& c : {
             Case{"QM", patternOf(own), clean, Method::NeoKlarQM, everyMethod, true},
             Case{"nearly without noise", patternOf(own), {2e-6f, 1e-9f}, Method::NeoKlarQM, everyMethod, true},
             Case{"NeoKLAR", patternOf(own), clean, Method::NeoKlar, everyMethod, true},
             Case{"QM2s, handed over to QM", patternOf(own), clean, Method::NeoKlarQM2s, everyMethod, true},
             Case{"at the floor", patternOf(own), floor, Method::NeoKlarQM, everyMethod, true},
             Case{"noisy", patternOf(own), noisy, Method::NeoKlarQM, everyMethod, false},
             Case{"another X-Trans", patternOf(own).replace(0, 2, "RR"), clean, Method::NeoKlarQM, everyMethod, false},
             Case{"not learned", patternOf(own), clean, Method::NeoKlarQM, [](Method) { return false; }, false},
             Case{"Bayer QM2s", patternOf(bayer), clean, Method::NeoKlarQM2s, everyMethod, true},
             Case{"Bayer QM", patternOf(bayer), clean, Method::NeoKlarQM, everyMethod, true},
             Case{"Bayer NeoKLAR", patternOf(bayer), clean, Method::NeoKlar, everyMethod, true},
             Case{"noisy Bayer", patternOf(bayer), noisy, Method::NeoKlarQM2s, everyMethod, false},
             Case{"noisy in the dark", patternOf(own), darkNoisy, Method::NeoKlarQM, everyMethod, false},
             Case{"Bayer noisy in the dark", patternOf(bayer), darkNoisy, Method::NeoKlarQM2s, everyMethod, false},
         }) {
        const Exposure exposure{.pattern = c.pattern, .width = 72, .height = 60, .noise = c.noise};
        const Mosaic mosaic = exposure.mosaic();
        const auto noise = estimateNoise(mosaic);
        const DenoiseSettings settings{.method = c.method};
        const DemosaicNetwork* network = demosaicNetworkFor(mosaic, noise, settings, networks, c.learned);
        EXPECT_EQ(network != nullptr, c.taken) << c.what;
        if (!network)
            continue;
        EXPECT_TRUE(network->fits(mosaic.filter)) << c.what;
        // The full-colour denoiser is told the measured noise, its colour no less than ISO 400's; on a Bayer file
        // the luminance is told a quarter of the way from the measured one to the raised one's. It runs the passes
        // of the method that renders an X-Trans file, as the X-Trans network's answer takes them, and NeoKLAR's on a
        // Bayer one.
        const auto demosaiced = makeNetworkColours(mosaic, noise, settings, *network);
        const bool xtrans = mosaic.filter.isXTrans();
        const DenoiseSettings fullColor{.method = xtrans ? renderedMethod(c.method, true) : Method::NeoKlar};
        Arvo::Denoise::NoiseModel told = Arvo::Denoise::withFloor(Arvo::Denoise::measureNoise(mosaic), 16000, 1.5);
        if (!xtrans) {
            const auto deviation = [](const Arvo::Denoise::NoiseModel& model) {
                return std::sqrt(model.channels[Arvo::Imaging::Green].variance(model.typicalLevel));
            };
            told.luminanceShare =
                std::min(1.0f, std::pow(noise.luminanceShare, 0.75f) * deviation(noise) / deviation(told));
        }
        const auto origin =
            xtrans ? Arvo::Denoise::FullColorOrigin::XTransNetwork : Arvo::Denoise::FullColorOrigin::Any;
        const RgbTile expected =
            Arvo::Denoise::makeDenoiseStage(*demosaiced, mosaic.whiteBalance, told, fullColor, origin)
                ->render(mosaic.bounds(), {});
        const RgbTile result =
            makeDenoisingStage(mosaic, noise, settings, c.learned, networks)->render(mosaic.bounds(), {});
        EXPECT_EQ(largestDifference(result, expected), 0) << c.what;
    }
    // Served only up to the most noise that the network serves.
    const Mosaic mosaic = cleanFile(networks.front()).mosaic();
    const auto noise = estimateNoise(mosaic);
    std::vector<std::byte> file = readFile(kFixture + ".bin");
    const float little = 1e-6f;
    std::memcpy(&file[12], &little, sizeof little);
    EXPECT_EQ(demosaicNetworkFor(mosaic, noise, {.method = Method::NeoKlarQM},
                                 std::vector{DemosaicNetwork::parse(file)}, everyMethod),
              nullptr);
    // Around that bound the result fades from the network's path into the other's, halfway at the bound itself, so
    // that it does not jump as the measured noise crosses it.
    const float measured = measuredGreenNoise(mosaic, noise);
    const auto servingUpTo = [&](float most) {
        std::memcpy(&file[12], &most, sizeof most);
        const std::vector given{DemosaicNetwork::parse(file)};
        return makeDenoisingStage(mosaic, noise, {.method = Method::NeoKlarQM}, everyMethod, given)
            ->render(mosaic.bounds(), {});
    };
    const RgbTile network = servingUpTo(2 * measured), other = servingUpTo(measured / 2);
    const RgbTile halfway = servingUpTo(measured);
    ASSERT_GT(largestDifference(network, other), 0.01f);
    RgbTile mean(network.area());
    for (int channel = 0; channel < 3; ++channel)
        for (int y = 0; y < mosaic.height; ++y)
            for (int x = 0; x < mosaic.width; ++x)
                mean[channel].at(x, y) = (network[channel].at(x, y) + other[channel].at(x, y)) / 2;
    EXPECT_LT(largestDifference(halfway, mean), 1e-5f);

    // So it does about the most read noise that a network serves, 0.003 of white in green.
    std::memcpy(&file[12], &measured, sizeof measured);
    const auto withReadNoise = [&](float deviation) {
        Arvo::Denoise::NoiseModel told = noise;
        told.channels[Arvo::Imaging::Green].read = deviation * deviation;
        const float most = 4 * measuredGreenNoise(mosaic, told);
        std::memcpy(&file[12], &most, sizeof most);
        const std::vector given{DemosaicNetwork::parse(file)};
        return makeDenoisingStage(mosaic, told, {.method = Method::NeoKlarQM}, everyMethod, given)
            ->render(mosaic.bounds(), {});
    };
    const float apart = largestDifference(withReadNoise(0.0025f), withReadNoise(0.0035f));
    EXPECT_GT(apart, 0.01f);
    EXPECT_LT(largestDifference(withReadNoise(0.003f * (1 - 5e-4f)), withReadNoise(0.003f * (1 + 5e-4f))), apart / 10);
}

TEST(DemosaicNetwork, TheMostNoiseTheBuiltInNetworksServeIsReadFromTheirHeaders)
{
    // A file noisier than this never waits for the networks to be prepared: read from the wrong place, it would keep
    // them from every file, or from the files they were meant for.
    float most = 0;
    for (const DemosaicNetwork& network : DemosaicNetwork::builtIn())
        most = std::max(most, network.mostNoiseServed());
    EXPECT_EQ(DemosaicNetwork::mostNoiseServedBuiltIn(), most);
    EXPECT_FALSE(DemosaicNetwork::builtIn().empty());
}

/// A weights file of a network on cells of `features` channels, with `plain` layers between its first and its gated
/// one, unpacked into three channels a site.
std::vector<std::byte> networkOnCellsFile(const ColorFilter& filter, int features, int plain)
{
    const int sites = filter.period() * filter.period();
    const std::uint32_t width = std::uint32_t(features);
    std::vector<Layer> layers{{3, 3, std::uint32_t(sites)}, {0, std::uint32_t(sites), width}};
    layers.insert(layers.end(), plain, Layer{0, width, width});
    layers.insert(layers.end(), {{4, width, 2 * width}, {5, width, 3 * std::uint32_t(sites)}, {1, 6, 64}, {2, 64, 3}});
    return networkFile(filter, layers);
}

TEST(LearnedStage, EachMethodTakesTheNetworkOnCellsOfMostWorkWithinItsTimeAndOneAtFullSizeOnlyWhereNoneFits)
{
    // Networks that serve a clean file. On Bayer cells the small fixture's and two of some 32,000 and 106,000
    // multiplications a pixel; on X-Trans cells the small fixture's and two of some 30,000 and 63,000; and the small
    // X-Trans fixture at full size, of more work than the small ones on cells. NeoKLAR has time for 25,000 on Bayer and
    // 61,000 on X-Trans, NeoKLAR QM for 95,000 on Bayer and 61,000 on X-Trans, NeoKLAR QM2s for any on Bayer and hands
    // X-Trans files over to NeoKLAR QM.
    const DemosaicNetwork bayerFixture = fixtureNetwork(kBayerFixture), xtransFixture = fixtureNetwork(),
                          xtransCellsFixture = fixtureNetwork(kXTransCellsFixture);
    const ColorFilter bayer = bayerFixture.filter(), xtrans = xtransFixture.filter();
    const auto onCells = [](const ColorFilter& filter, int features, int plain) {
        return DemosaicNetwork::parse(networkOnCellsFile(filter, features, plain));
    };
    const std::vector<DemosaicNetwork> pool{
        bayerFixture,       onCells(bayer, 64, 1),   onCells(bayer, 64, 9),   xtransFixture,
        xtransCellsFixture, onCells(xtrans, 128, 4), onCells(xtrans, 128, 12)};
    enum : int {
        kNone = -1,
        kBayerSmall,
        kBayerMiddle,
        kBayerDeep,
        kXTransFullSize,
        kXTransSmall,
        kXTransMiddle,
        kXTransDeep
    };
    ASSERT_LT(pool[kBayerSmall].work(), 25'000);
    ASSERT_TRUE(pool[kBayerMiddle].work() > 25'000 && pool[kBayerMiddle].work() < 60'000);
    ASSERT_GT(pool[kBayerDeep].work(), 95'000);
    ASSERT_TRUE(!pool[kXTransFullSize].onCells() && pool[kXTransFullSize].work() > pool[kXTransSmall].work());
    ASSERT_TRUE(pool[kXTransMiddle].work() > 25'000 && pool[kXTransMiddle].work() < 60'000);
    ASSERT_GT(pool[kXTransDeep].work(), 61'000);
    struct Case
    {
        const char* what;
        ColorFilter filter;
        std::vector<int> given;
        std::array<int, 3> taken; ///< By NeoKLAR, NeoKLAR QM and NeoKLAR QM2s.
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Bayer", bayer, {kBayerSmall, kBayerMiddle, kBayerDeep}, {kBayerSmall, kBayerMiddle, kBayerDeep}},
             {"Bayer, none in NeoKLAR's time",
              bayer,
              {kBayerMiddle, kXTransFullSize, kXTransSmall},
              {kNone, kBayerMiddle, kBayerMiddle}},
             {"X-Trans at full size alone",
              xtrans,
              {kXTransFullSize, kBayerSmall},
              {kXTransFullSize, kXTransFullSize, kXTransFullSize}},
             {"X-Trans on cells of less work than at full size",
              xtrans,
              {kXTransFullSize, kXTransSmall, kBayerDeep},
              {kXTransSmall, kXTransSmall, kXTransSmall}},
             {"X-Trans on cells",
              xtrans,
              {kXTransFullSize, kXTransSmall, kXTransMiddle, kXTransDeep},
              {kXTransMiddle, kXTransMiddle, kXTransMiddle}},
             {"X-Trans on cells, none in the methods' time, which keep the one at full size",
              xtrans,
              {kXTransFullSize, kXTransDeep},
              {kXTransFullSize, kXTransFullSize, kXTransFullSize}},
             {"X-Trans on cells alone",
              xtrans,
              {kXTransMiddle, kXTransDeep},
              {kXTransMiddle, kXTransMiddle, kXTransMiddle}},
             {"X-Trans on cells alone, none in the methods' time", xtrans, {kXTransDeep}, {kNone, kNone, kNone}},
         }) {
        const Mosaic mosaic = Exposure{.pattern = patternOf(shifted(c.filter, 1, 1)), .noise = {2e-5f, 1e-8f}}.mosaic();
        const auto noise = estimateNoise(mosaic);
        // In every order.
        std::vector<int> order = c.given;
        std::ranges::sort(order);
        do {
            std::vector<DemosaicNetwork> given;
            for (int i : order)
                given.push_back(pool[std::size_t(i)]);
            for (const auto& [method, taken] :
                 {std::pair{Method::NeoKlar, c.taken[0]}, std::pair{Method::NeoKlarQM, c.taken[1]},
                  std::pair{Method::NeoKlarQM2s, c.taken[2]}}) {
                const DemosaicNetwork* chosen =
                    demosaicNetworkFor(mosaic, noise, {.method = method}, given, everyMethod);
                if (taken == kNone) {
                    EXPECT_EQ(chosen, nullptr) << c.what << ", method " << int(method);
                    continue;
                }
                ASSERT_NE(chosen, nullptr) << c.what << ", method " << int(method);
                EXPECT_EQ(chosen->work(), pool[std::size_t(taken)].work()) << c.what << ", method " << int(method);
            }
        } while (std::ranges::next_permutation(order).found);
    }
}

TEST(LearnedStage, ADemosaicingNetworkNamedForMeasuringServesWhateverItsWork)
{
    // arvo_develop's demosaic=FILE, for timing a network that is not built in: one of more work than any method has
    // time for serves each in place of the built-in ones.
    const ColorFilter bayer = fixtureNetwork(kBayerFixture).filter();
    const std::vector<std::byte> file = networkOnCellsFile(bayer, 64, 9);
    const DemosaicNetwork deep = DemosaicNetwork::parse(file);
    ASSERT_GT(deep.work(), 95'000);
    const std::string path = (std::filesystem::temp_directory_path() / "deep.bin").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    const Mosaic mosaic = Exposure{.pattern = patternOf(bayer), .noise = {2e-5f, 1e-8f}}.mosaic();
    const auto noise = estimateNoise(mosaic);
    for (const Method method : {Method::NeoKlar, Method::NeoKlarQM}) {
        const DenoiseSettings settings{.method = method};
        const std::vector given{deep};
        EXPECT_EQ(demosaicNetworkFor(mosaic, noise, settings, given, everyMethod), nullptr) << int(method);
        EXPECT_EQ(demosaicNetworkFor(mosaic, noise, settings, given, everyMethod, false), &given.front())
            << int(method);
        const RgbTile expected =
            makeDenoisingStage(mosaic, noise, settings, everyMethod, given, false)->render(mosaic.bounds(), {});
        const RgbTile builtIn = makeDenoisingStage(mosaic, noise, settings, everyMethod)->render(mosaic.bounds(), {});
        setenv("ARVO_DEMOSAIC_WEIGHTS", path.c_str(), 1);
        const RgbTile named = makeDenoisingStage(mosaic, noise, settings, everyMethod)->render(mosaic.bounds(), {});
        unsetenv("ARVO_DEMOSAIC_WEIGHTS");
        EXPECT_EQ(largestDifference(named, expected), 0) << int(method);
        EXPECT_GT(largestDifference(named, builtIn), 0.001f) << int(method);
    }
}

TEST(LearnedStage, ARegionDemosaicedByTheNetworkEqualsTheSameCropOfTheWholeToTheBit)
{
    // oneDNN chooses its kernels by the size of a part, and some sum in another order; a part's edge also decides how
    // the 3 x 3 layers' transforms cut it. A last bit's difference can then take the full-colour denoiser's block
    // matching to other groups, which moves a patch of the picture visibly. The parts lie on the image's grid however
    // the pieces are laid: for a region, or for as many pieces as there are cores (the whole image prepared) against
    // the fewest (not prepared). The networks' cells start off the file's first row, and the regions start on odd and
    // even sites.
    struct Case
    {
        std::string fixture;
        Method method;
        int width;
        int height;
    };
    for (const Case& c :
         {Case{kFixture, Method::NeoKlarQM, 151, 107}, Case{kBayerFixture, Method::NeoKlarQM2s, 151, 107},
          Case{kXTransCellsFixture, Method::NeoKlar, 151, 107},
          Case{kXTransCellsOf2Fixture, Method::NeoKlarQM, 151, 107}, Case{kFixture, Method::NeoKlarQM, 600, 250},
          Case{kBayerFixture, Method::NeoKlarQM2s, 810, 420}}) {
        SCOPED_TRACE(c.fixture + " " + std::to_string(c.width));
        const std::vector<DemosaicNetwork> networks{fixtureNetwork(c.fixture)};
        const Mosaic mosaic = cleanFile(networks.front(), c.width, c.height).mosaic();
        const DenoiseSettings settings{.method = c.method};
        const auto stage = makeDenoisingStage(mosaic, estimateNoise(mosaic), settings, everyMethod, networks);
        ASSERT_NE(demosaicNetworkFor(mosaic, estimateNoise(mosaic), settings, networks, everyMethod), nullptr);
        const RgbTile whole = stage->render(mosaic.bounds(), {});
        for (const Area& area : {mosaic.bounds(), Area{0, 0, 33, 20}, Area{61, 37, 58, 45}, Area{150, 106, 1, 1},
                                 Area{3, 100, 7, 7}, Area{8, 11, 2, 2}}) {
            const auto fresh = makeDenoisingStage(mosaic, estimateNoise(mosaic), settings, everyMethod, networks);
            fresh->prepare(area);
            EXPECT_EQ(largestDifference(fresh->render(area, {}), whole), 0) << area.x << ", " << area.y;
        }
    }
}

TEST(LearnedStage, TheNetworkReadsTheMosaicWithItsDeadPixelsRepaired)
{
    const DemosaicNetwork network = fixtureNetwork();
    const Mosaic clean = cleanFile(network, 72, 60).mosaic();
    // One sample stuck at white, on a site of red in the middle.
    Mosaic stuck = clean;
    const auto samples = std::make_shared<std::uint16_t[]>(std::size_t(clean.width) * clean.height);
    std::copy_n(clean.samples.get(), std::size_t(clean.width) * clean.height, samples.get());
    int x = 36, y = 30;
    while (clean.filter.at(x, y) != Arvo::Imaging::Red)
        ++x;
    samples[std::size_t(y) * clean.width + x] = std::uint16_t(clean.white);
    stuck.samples = samples;
    const auto noise = estimateNoise(clean);
    const auto demosaiced = [&](const Mosaic& mosaic, int deadPixels) {
        const DenoiseSettings settings{.method = Method::NeoKlarQM, .deadPixels = deadPixels};
        return makeNetworkColours(mosaic, noise, settings, network)->render(mosaic.bounds(), {});
    };
    const RgbTile expected = demosaiced(clean, 0);
    EXPECT_GT(largestDifference(demosaiced(stuck, 0), expected), 0.1f);
    EXPECT_LT(largestDifference(demosaiced(stuck, DenoiseSettings{}.deadPixels), expected), 0.02f);
    // Where nothing is repaired, the samples are read as they are.
    EXPECT_EQ(largestDifference(demosaiced(clean, DenoiseSettings{}.deadPixels), expected), 0);
}

/// The processor time that this process has spent: its work, however busy the machine is with others.
std::chrono::nanoseconds workDone()
{
    timespec spent = {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

TEST(LearnedStage, DemosaicingWithTheNetworkStopsSoonWhenCancelled)
{
    // Networks of the sizes that the engine builds in, with random weights: 11 layers of 64 channels at full size, and
    // 8 on cells.
    std::vector<Layer> fullSize{{0, 3, 64}}, cells{{3, 3, 4}, {0, 4, 64}};
    fullSize.insert(fullSize.end(), 10, Layer{0, 64, 64});
    cells.insert(cells.end(), 6, Layer{0, 64, 64});
    cells.insert(cells.end(), {{4, 64, 128}, {5, 64, 12}});
    fullSize.insert(fullSize.end(), {{1, 67, 64}, {2, 64, 3}});
    cells.insert(cells.end(), {{1, 6, 64}, {2, 64, 3}});
    for (const auto& [fixture, layers, method, edge] : {std::tuple{kFixture, fullSize, Method::NeoKlarQM, 600},
                                                        std::tuple{kBayerFixture, cells, Method::NeoKlarQM2s, 1000}}) {
        const ColorFilter own = fixtureNetwork(fixture).filter();
        const std::vector<DemosaicNetwork> networks{DemosaicNetwork::parse(networkFile(own, layers))};
        const Mosaic mosaic = cleanFile(networks.front(), edge, edge).mosaic();
        // Stages of their own, since a stage keeps what its tiles share.
        const auto makeStage = [&, &method = method] {
            return makeDenoisingStage(mosaic, estimateNoise(mosaic), {.method = method}, everyMethod, networks);
        };
        const auto whole = [&, stage = makeStage()] {
            const auto begun = workDone();
            stage->render(mosaic.bounds(), {});
            return workDone() - begun;
        }();

        const auto stage = makeStage();
        std::stop_source source;
        const auto begun = workDone();
        auto rendering =
            std::async(std::launch::async, [&] { return stage->render(mosaic.bounds(), source.get_token()); });
        // A quarter of the work lies well into the network's layers.
        while (workDone() - begun < whole / 4)
            ASSERT_EQ(rendering.wait_for(std::chrono::milliseconds(1)), std::future_status::timeout) << fixture;
        source.request_stop();
        EXPECT_THROW(rendering.get(), Arvo::Imaging::Cancelled) << fixture;
        EXPECT_LT(workDone() - begun, whole / 2) << fixture;
    }
}

} // namespace
} // namespace DemosaicTest
