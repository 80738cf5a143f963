#include "LearnedFixtures.h"

#include "engine/correction/denoise/DenoiseStage.h"
#include "engine/correction/learned/BlendingNetwork.h"
#include "engine/correction/learned/JointStage.h"
#include "engine/correction/learned/PassLevel.h"
#include "engine/correction/learned/WeightsFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>

namespace BlendingNetworkTest {
namespace {

using namespace Arvo::Learned;
using namespace LearnedFixtures;
using Arvo::Imaging::Area;
using Arvo::Imaging::Plane;
using Arvo::Imaging::RgbTile;

std::string fixture(const std::string& design)
{
    return std::string(BRISA_LEARNED_FIXTURES "/") + design + "-fixture";
}

/// PyTorch's answer on the tile.
RgbTile expected(const std::string& design, int& size, int& margin)
{
    return torchAnswer(fixture(design) + "-answer.bin", WeightsFile::Kind::Blending, size, margin);
}

struct Design
{
    const char* name;
    BlendingNetwork::Space space;
    bool readsPass = false;
};

/// train/fixtures.py's hand-made result of the tile, over `area`.
RgbTile passedTile(const Area& area)
{
    RgbTile passed(area);
    for (int c = 0; c < 3; ++c)
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x)
                passed[c].at(x, y) =
                    float((3 * x + 11 * y + 97 * c) % 512 + int(hashed(x, y, std::uint32_t(c) + 1) % 256)) / 1024.0f;
    return passed;
}

void PrintTo(const Design& design, std::ostream* out)
{
    *out << design.name;
}

class OfEachDesign : public testing::TestWithParam<Design>
{};

TEST_P(OfEachDesign, ComputesWhatPyTorchComputedAndHearsTheNoiseItIsTold)
{
    const BlendingNetwork network = BlendingNetwork::parse(readFile(fixture(GetParam().name) + ".bin"));
    EXPECT_EQ(network.space(), GetParam().space);
    int size = 0, margin = 0;
    const RgbTile want = expected(GetParam().name, size, margin);
    ASSERT_EQ(network.margin(), margin);
    // The tile's first site is green on a row of red ones, as the network's own filter.
    const ColorFilter filter("GRBG");
    const Plane mosaic = fixtureTile({0, 0, size, size});
    ASSERT_EQ(network.inputFor(want.area(), filter), mosaic.area());
    ASSERT_EQ(network.passesOf().has_value(), GetParam().readsPass);
    const bool passed = GetParam().readsPass;
    // The network codes the hand-made result in place: each run is given its own.
    const auto run = [&](const Noise& noise) {
        RgbTile given = passedTile(mosaic.area());
        return network.run(mosaic, filter, kFixtureWhiteBalance, noise, want.area(), {}, nullptr,
                           passed ? &given : nullptr);
    };
    // PyTorch sums in another order, and Winograd's filtering rounds to some millionths.
    EXPECT_LT(largestRelative(run(kFixtureNoise), want, want.area()), 1e-4f);
    if (passed) {
        // The hand-made result moves the answer: a network given another has a far other answer.
        RgbTile other = passedTile(mosaic.area());
        for (Plane& plane : other)
            for (int y = plane.area().y; y < plane.area().bottom(); ++y)
                for (int x = plane.area().x; x < plane.area().right(); ++x)
                    plane.at(x, y) *= 0.5f;
        EXPECT_GT(largestRelative(network.run(mosaic, filter, kFixtureWhiteBalance, kFixtureNoise, want.area(), {},
                                              nullptr, &other),
                                  want, want.area()),
                  0.01f);
    }

    // Told twice the noise, or none at all, its answer moves far beyond that.
    Noise more = kFixtureNoise, none;
    for (int colour = 0; colour < 3; ++colour) {
        more.atWhite[std::size_t(colour)] *= 2;
        more.inDark[std::size_t(colour)] *= 2;
    }
    for (const Noise& other : {more, none})
        EXPECT_GT(largestRelative(run(other), want, want.area()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(BlendingNetwork, OfEachDesign,
                         testing::Values(Design{"blending", BlendingNetwork::Space::RedGreenBlue},
                                         Design{"opponent", BlendingNetwork::Space::Opponent},
                                         Design{"passes", BlendingNetwork::Space::Opponent, true}),
                         [](const testing::TestParamInfo<Design>& info) { return std::string(info.param.name); });

BlendingNetwork opponent()
{
    return BlendingNetwork::parse(readFile(fixture("opponent") + ".bin"));
}

TEST(BlendingNetwork, AnswersEachPartAsItAnswersTheWhole)
{
    expectPartsAnsweredAsTheWhole(opponent(), kFixtureWhiteBalance, kFixtureNoise);
}

TEST(BlendingStage, RendersAPhotographInPartsAsTheNetworkDoesTheWholeToldTheMeasuredNoise)
{
    const auto network = std::make_shared<const BlendingNetwork>(opponent());
    const Mosaic mosaic = Exposure{.pattern = "BGGR", .width = 1100, .height = 560, .noise = {4e-4f, 4e-6f}}.mosaic();
    expectStageRendersAsTheNetwork(
        *network, mosaic, toldNoise(Arvo::Denoise::measureNoise(mosaic)),
        [&](const auto&... arguments) { return makeBlendingStage(arguments..., network); }, Area{500, 250, 180, 140});
}

/// The header, "ABNW", version, kind, noise served, period and its four sites; then the fields.
constexpr std::size_t kFields = 4 + 4 * 4 + 4;
std::size_t field(int index)
{
    return kFields + 4 * std::size_t(index);
}

/// Where the method lies in a file of a network that reads a hand-made result: after its blurs.
std::size_t methodWord(const std::vector<std::byte>& passes)
{
    std::uint32_t blurs = 0;
    std::memcpy(&blurs, passes.data() + field(14), sizeof blurs);
    return field(15 + int(blurs));
}

class OfEachMethod : public testing::TestWithParam<Method>
{};

TEST_P(OfEachMethod, GivesANetworkThatReadsAHandMadeResultThatResultMirroredAsTheMosaicAndRendersInPartsAsTheWhole)
{
    // The fixture's network, said to read the method's result.
    std::vector<std::byte> bytes = readFile(fixture("passes") + ".bin");
    const auto number = std::uint32_t(GetParam() == Method::Norv ? 0 : 1);
    std::memcpy(bytes.data() + methodWord(bytes), &number, sizeof number);
    const auto network = std::make_shared<const BlendingNetwork>(BlendingNetwork::parse(bytes));
    ASSERT_EQ(network->passesOf(), GetParam());
    // Dark enough on the left that the answer is held to the result's level there.
    const auto darkOnTheLeft = [](int x, int y) {
        DenoiseTest::Color color = DenoiseTest::stillLife(x, y);
        for (float& value : color)
            value *= x < 550 ? 0.2f : 1.0f;
        return color;
    };
    const Exposure exposure{
        .scene = darkOnTheLeft, .pattern = "BGGR", .width = 1100, .height = 560, .noise = {4e-4f, 4e-6f}};
    const Mosaic mosaic = exposure.mosaic();
    const Arvo::Denoise::NoiseModel noise = estimateNoise(mosaic);
    const Area whole = mosaic.bounds(), reach = whole.grown(kLevelReach);
    const Area input = network->inputFor(reach, mosaic.filter);
    // The network's answer given the method's result over the photograph, mirrored beyond its edges about the
    // outermost pixels; it answers as far beyond the photograph as it is held to that result's level.
    const RgbTile handMade =
        Arvo::Denoise::DenoiseStage(mosaic, noise, {.method = GetParam(), .deadPixels = 0}).render(whole, {});
    const auto mirroredOver = [&](const Area& area) {
        const auto mirrored = [](int position, int size) {
            const int folded = Arvo::Imaging::floorMod(position, 2 * (size - 1));
            return folded < size ? folded : 2 * (size - 1) - folded;
        };
        RgbTile result(area);
        for (int c = 0; c < 3; ++c)
            for (int y = area.y; y < area.bottom(); ++y)
                for (int x = area.x; x < area.right(); ++x)
                    result[c].at(x, y) = handMade[c].at(mirrored(x, whole.width), mirrored(y, whole.height));
        return result;
    };
    RgbTile passed = mirroredOver(input);
    const RgbTile answer = network->run(mosaic.read(input), mosaic.filter, mosaic.whiteBalance,
                                        toldNoise(Arvo::Denoise::measureNoise(mosaic)), reach, {}, nullptr, &passed);
    const RgbTile expected = heldToLevel(answer, mirroredOver(reach), whole, mosaic.whiteBalance);
    ASSERT_GT(largestRelative(expected, answer, whole), 1e-2f) << "the level is not held anywhere";
    const auto stage = makeBlendingStage(mosaic, noise, {.method = Method::NeoKlar, .deadPixels = 0}, network);
    EXPECT_LT(largestRelative(stage->render(whole, {}), expected, whole), 1e-3f);
    for (const Area& tile : {Area{500, 250, 180, 140}, Area{0, 0, 70, 90}, Area{1030, 480, 70, 80}})
        EXPECT_LT(largestRelative(stage->render(tile, {}), expected, tile), 1e-3f) << tile.x << ", " << tile.y;
}

INSTANTIATE_TEST_SUITE_P(BlendingStage, OfEachMethod, testing::Values(Method::Norv, Method::Klar),
                         [](const testing::TestParamInfo<Method>& info) {
                             return std::string(info.param == Method::Norv ? "Norv" : "Klar");
                         });

/// The fixture's file of `design` with the word at `offset` set to `value`.
std::vector<std::byte> withWord(std::size_t offset, std::uint32_t value, const std::string& design = "opponent")
{
    std::vector<std::byte> bytes = readFile(fixture(design) + ".bin");
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

TEST(BlendingNetwork, RefusesAMalformedFile)
{
    const std::vector<std::byte> bytes = readFile(fixture("opponent") + ".bin");
    ASSERT_NO_THROW(BlendingNetwork::parse(bytes));
    const std::vector<std::byte> cut(bytes.begin(), bytes.end() - 4), longer = [&] {
        std::vector<std::byte> more = bytes;
        more.resize(more.size() + 4);
        return more;
    }();
    std::vector<std::vector<std::byte>> malformed{
        cut,
        longer,
        withWord(8, 2),                   // of the joint network's kind
        withWord(field(0), 4),            // more layers in the held network than the file holds
        withWord(field(2), 0),            // a level of no channels
        withWord(field(2), 1u << 20),     // or of more than any layer has
        withWord(field(5), 2),            // a grid whose cells do not fit
        withWord(field(10), 6),           // other channels of noise
        withWord(field(11), 2),           // colours of an unknown kind
        withWord(field(14), 0),           // no blurs
        withWord(field(15), 4),           // a blur of even size
        withWord(field(15 + 6), 131),     // one reaching beyond the held answer
        withWord(field(12), 0x7f800000u), // a gain of no finite value
    };
    // Of a network that reads a hand-made result, after its blurs: the method and its own blurs.
    const std::vector<std::byte> passes = readFile(fixture("passes") + ".bin");
    ASSERT_NO_THROW(BlendingNetwork::parse(passes));
    const std::size_t method = methodWord(passes);
    malformed.insert(malformed.end(), {
                                          withWord(method, 2, "passes"),          // NeoKLAR's, or
                                          withWord(method, 7, "passes"),          // an unknown method's
                                          withWord(method + 4, 0, "passes"),      // no blurs of its own
                                          withWord(method + 8, 131, "passes"),    // one beyond its input
                                          withWord(field(11), 0x101, "opponent"), // an old file said to read one
                                          withWord(field(11), 1, "passes"),       // or one that reads one said not to
                                      });
    for (std::size_t i = 0; i < malformed.size(); ++i)
        EXPECT_THROW(BlendingNetwork::parse(malformed[i]), std::runtime_error) << i;
}

} // namespace
} // namespace BlendingNetworkTest
