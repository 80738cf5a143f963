#include "Exposure.h"
#include "LearnedFixtures.h"

#include "engine/correction/denoise/Stages.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/learned/DemosaicNetwork.h"
#include "engine/correction/learned/LearnedStage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <vector>

namespace DemosaicTest {
namespace {

using namespace Arvo::Learned;
using namespace LearnedFixtures;
using Arvo::Denoise::DenoiseSettings;
using Arvo::Imaging::Area;
using Arvo::Imaging::Plane;
using Arvo::Imaging::RgbTile;

const std::string kFixture = BRISA_DEMOSAIC_FIXTURE;

std::vector<float> readFloats(const std::string& path)
{
    const std::vector<std::byte> bytes = readFile(path);
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

DemosaicNetwork fixtureNetwork()
{
    return DemosaicNetwork::parse(readFile(kFixture + ".bin"));
}

/// The network's filter with its period starting `dx` sites further along each row and `dy` down each column.
ColorFilter shifted(const ColorFilter& filter, int dx, int dy)
{
    return ColorFilter(patternOf(filter, dx, dy));
}

TEST(DemosaicNetwork, ComputesWhatTheTrainingProgramComputedAtAnyPosition)
{
    constexpr int kRows = 30, kColumns = 36, kMargin = 3;
    const DemosaicNetwork network = fixtureNetwork();
    ASSERT_EQ(network.margin(), kMargin);
    const std::vector<float> samples = readFloats(kFixture + "-mosaic.f32");
    const std::vector<float> expected = readFloats(kFixture + "-colours.f32");
    const Area inner = Area{0, 0, kColumns, kRows}.grown(-kMargin);
    ASSERT_EQ(samples.size(), std::size_t(kRows * kColumns));
    ASSERT_EQ(expected.size(), 3 * inner.pixelCount());
    // The network is the same everywhere: the mosaic moved, with its filter, gives the same colours.
    for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{5, -7}, std::pair{-1, 2}}) {
        Plane mosaic({dx, dy, kColumns, kRows});
        for (int y = 0; y < kRows; ++y)
            std::copy_n(samples.begin() + y * kColumns, kColumns, mosaic.row(dy + y));
        const Area wanted{inner.x + dx, inner.y + dy, inner.width, inner.height};
        const RgbTile colours =
            network.run(mosaic, shifted(network.filter(), -dx, -dy), {2.1f, 1.0f, 1.6f}, wanted, {});
        float worst = 0;
        for (int channel = 0; channel < 3; ++channel)
            for (int y = 0; y < inner.height; ++y)
                for (int x = 0; x < inner.width; ++x) {
                    const float want = expected[(std::size_t(channel) * inner.height + y) * inner.width + x];
                    const float got = colours[channel].at(wanted.x + x, wanted.y + y);
                    worst = std::max(worst, std::abs(got - want) / std::max(std::abs(want), 1e-2f));
                }
        // The training program sums in another order, and the return to linear light raises the coded answer's
        // rounding to the power of 2.4.
        EXPECT_LT(worst, 2e-5f) << dx << ", " << dy;
    }
}

TEST(DemosaicNetwork, RefusesAMalformedWeightsFile)
{
    const std::vector<std::byte> good = readFile(kFixture + ".bin");
    ASSERT_NO_THROW(DemosaicNetwork::parse(good));
    // The header: "ABDM", version, most noise, period, 36 colours, steps; then each step's kind, inputs, outputs.
    constexpr std::size_t kFirstColour = 16, kSteps = 52, kFirstStep = 56;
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
             {"no noise served", [&](auto& file) { word(0)(file, 8); }},
             {"period", [&](auto& file) { word(5)(file, 12); }},
             {"colour", [](auto& file) { file[kFirstColour + 7] = std::byte{3}; }},
             {"one step", [&](auto& file) { word(1)(file, kSteps); }},
             {"kind", [&](auto& file) { word(3)(file, kFirstStep); }},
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
}

/// A clean X-Trans file through the fixture network's filter, shifted.
Exposure cleanXTrans(const DemosaicNetwork& network, int width = 151, int height = 107)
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

TEST(LearnedStage, DemosaicsACleanXTransFileWithTheNetworkThenDenoisesItInFullColour)
{
    const std::vector<DemosaicNetwork> networks{fixtureNetwork()};
    const ColorFilter own = shifted(networks.front().filter(), 2, 1);
    struct Case
    {
        const char* what;
        std::string pattern;
        Arvo::Denoise::ChannelNoise noise;
        Method method;
        bool (*learned)(Method);
        bool taken;
    };
    // Clean, but noisy enough that its noise is measured steadily; at the floor that demosaicing sets, whose noise
    // is not raised; and beyond what the network learned on.
    const Arvo::Denoise::ChannelNoise clean{8e-5f, 1e-8f}, floor{2.5e-4f, 1e-7f}, noisy{4e-3f, 2e-5f};
    for (const Case& c : {
             Case{"QM", patternOf(own), clean, Method::NeoKlarQM, everyMethod, true},
             Case{"NeoKLAR", patternOf(own), clean, Method::NeoKlar, everyMethod, true},
             Case{"QM2s", patternOf(own), clean, Method::NeoKlarQM2s, everyMethod, false},
             Case{"at the floor", patternOf(own), floor, Method::NeoKlarQM, everyMethod, true},
             Case{"noisy", patternOf(own), noisy, Method::NeoKlarQM, everyMethod, false},
             Case{"Bayer", DenoiseTest::kBayer, clean, Method::NeoKlarQM, everyMethod, false},
             Case{"another X-Trans", patternOf(own).replace(0, 2, "RR"), clean, Method::NeoKlarQM, everyMethod, false},
             Case{"not learned", patternOf(own), clean, Method::NeoKlarQM, [](Method) { return false; }, false},
         }) {
        const Exposure exposure{.pattern = c.pattern, .width = 72, .height = 60, .noise = c.noise};
        const Mosaic mosaic = exposure.mosaic();
        const auto noise = estimateNoise(mosaic);
        const DenoiseSettings settings{.method = c.method};
        EXPECT_EQ(demosaicNetworkFor(mosaic, noise, settings, networks, c.learned) != nullptr, c.taken) << c.what;
        if (!c.taken)
            continue;
        // The file's own noise, not the raised one, is what the full-colour denoiser is told.
        const auto demosaiced = makeNetworkDemosaicStage(mosaic, noise, settings, networks.front());
        const RgbTile expected = Arvo::Denoise::makeDenoiseStage(*demosaiced, mosaic.whiteBalance,
                                                                 Arvo::Denoise::measureNoise(mosaic), settings)
                                     ->render(mosaic.bounds(), {});
        const RgbTile result =
            makeDenoisingStage(mosaic, noise, settings, c.learned, networks)->render(mosaic.bounds(), {});
        EXPECT_EQ(largestDifference(result, expected), 0) << c.what;
    }
    {
        // Nearly without noise, what is measured is the scene's texture: the network's answer stands alone.
        const Exposure exposure{.pattern = patternOf(own), .width = 72, .height = 60, .noise = {2e-6f, 1e-9f}};
        const Mosaic mosaic = exposure.mosaic();
        const auto noise = estimateNoise(mosaic);
        const DenoiseSettings settings{.method = Method::NeoKlarQM};
        const RgbTile alone =
            makeNetworkDemosaicStage(mosaic, noise, settings, networks.front())->render(mosaic.bounds(), {});
        const RgbTile result =
            makeDenoisingStage(mosaic, noise, settings, everyMethod, networks)->render(mosaic.bounds(), {});
        EXPECT_EQ(largestDifference(result, alone), 0);
    }
    // Served only up to the most noise that the network serves.
    const Mosaic mosaic = cleanXTrans(networks.front()).mosaic();
    const auto noise = estimateNoise(mosaic);
    std::vector<std::byte> file = readFile(kFixture + ".bin");
    const float little = 1e-6f;
    std::memcpy(&file[8], &little, sizeof little);
    EXPECT_EQ(demosaicNetworkFor(mosaic, noise, {.method = Method::NeoKlarQM},
                                 std::vector{DemosaicNetwork::parse(file)}, everyMethod),
              nullptr);
}

TEST(LearnedStage, ARegionDemosaicedByTheNetworkEqualsTheSameCropOfTheWhole)
{
    // oneDNN chooses its kernels by the size of a tile, and some sum in another order.
    constexpr float kRounding = 1e-6f;
    const std::vector<DemosaicNetwork> networks{fixtureNetwork()};
    const Mosaic mosaic = cleanXTrans(networks.front()).mosaic();
    const DenoiseSettings settings{.method = Method::NeoKlarQM};
    const auto stage = makeDenoisingStage(mosaic, estimateNoise(mosaic), settings, everyMethod, networks);
    ASSERT_NE(demosaicNetworkFor(mosaic, estimateNoise(mosaic), settings, networks, everyMethod), nullptr);
    const RgbTile whole = stage->render(mosaic.bounds(), {});
    for (const Area& area : {Area{0, 0, 33, 20}, Area{61, 37, 58, 45}, Area{150, 106, 1, 1}, Area{3, 100, 7, 7}}) {
        const auto fresh = makeDenoisingStage(mosaic, estimateNoise(mosaic), settings, everyMethod, networks);
        fresh->prepare(area);
        EXPECT_LT(largestDifference(fresh->render(area, {}), whole), kRounding);
    }
}

TEST(LearnedStage, TheNetworkReadsTheMosaicWithItsDeadPixelsRepaired)
{
    const DemosaicNetwork network = fixtureNetwork();
    const Mosaic clean = cleanXTrans(network, 72, 60).mosaic();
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
        return makeNetworkDemosaicStage(mosaic, noise, settings, network)->render(mosaic.bounds(), {});
    };
    const RgbTile expected = demosaiced(clean, 0);
    EXPECT_GT(largestDifference(demosaiced(stuck, 0), expected), 0.1f);
    EXPECT_LT(largestDifference(demosaiced(stuck, DenoiseSettings{}.deadPixels), expected), 0.02f);
    // Where nothing is repaired, the samples are read as they are.
    EXPECT_EQ(largestDifference(demosaiced(clean, DenoiseSettings{}.deadPixels), expected), 0);
}

/// A network of the size that the engine builds in, 11 layers of 64 channels, with random weights.
std::vector<std::byte> fullSizeNetwork(const ColorFilter& filter)
{
    std::vector<std::byte> file;
    const auto put = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::byte*>(data);
        file.insert(file.end(), bytes, bytes + size);
    };
    const auto word = [&](std::uint32_t value) { put(&value, 4); };
    put("ABDM", 4);
    word(1);
    const float serves = 0.011f;
    put(&serves, 4);
    word(6);
    for (int site = 0; site < 36; ++site)
        file.push_back(std::byte(filter.at(site % 6, site / 6)));
    struct Step
    {
        std::uint32_t kind, inputs, outputs;
    };
    std::vector<Step> steps{{0, 3, 64}};
    steps.insert(steps.end(), 10, Step{0, 64, 64});
    steps.push_back({1, 67, 64});
    steps.push_back({2, 64, 3});
    word(std::uint32_t(steps.size()));
    std::mt19937 random(7);
    std::normal_distribution<float> weight(0, 0.05f);
    for (const Step& step : steps) {
        word(step.kind);
        word(step.inputs);
        word(step.outputs);
        std::vector<float> values(step.inputs * step.outputs * (step.kind == 2 ? 1 : 9) + step.outputs);
        for (float& value : values)
            value = weight(random);
        put(values.data(), values.size() * sizeof(float));
    }
    return file;
}

TEST(LearnedStage, DemosaicingWithTheNetworkStopsSoonWhenCancelled)
{
    const ColorFilter own = shifted(fixtureNetwork().filter(), 0, 0);
    const std::vector<DemosaicNetwork> networks{DemosaicNetwork::parse(fullSizeNetwork(own))};
    const Mosaic mosaic = cleanXTrans(networks.front(), 600, 600).mosaic();
    const auto stage =
        makeDenoisingStage(mosaic, estimateNoise(mosaic), {.method = Method::NeoKlarQM}, everyMethod, networks);
    std::stop_source source;
    std::promise<void> started;
    auto rendering = std::async(std::launch::async, [&] {
        started.set_value();
        return stage->render(mosaic.bounds(), source.get_token());
    });
    started.get_future().wait();
    // Well into the network's layers, which take seconds for the whole.
    ASSERT_EQ(rendering.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    const auto asked = std::chrono::steady_clock::now();
    source.request_stop();
    EXPECT_THROW(rendering.get(), Arvo::Imaging::Cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(200));
}

} // namespace
} // namespace DemosaicTest
