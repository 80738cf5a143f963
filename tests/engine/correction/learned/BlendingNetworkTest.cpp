#include "LearnedFixtures.h"

#include "engine/correction/learned/BlendingNetwork.h"
#include "engine/correction/learned/JointStage.h"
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
};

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
    const RgbTile answer = network.run(mosaic, filter, kFixtureWhiteBalance, kFixtureNoise, want.area(), {});
    // PyTorch sums in another order, and Winograd's filtering rounds to some millionths.
    EXPECT_LT(largestRelative(answer, want, want.area()), 1e-4f);

    // Told twice the noise, or none at all, its answer moves far beyond that.
    Noise more = kFixtureNoise, none;
    for (int colour = 0; colour < 3; ++colour) {
        more.atWhite[std::size_t(colour)] *= 2;
        more.inDark[std::size_t(colour)] *= 2;
    }
    for (const Noise& other : {more, none})
        EXPECT_GT(largestRelative(network.run(mosaic, filter, kFixtureWhiteBalance, other, want.area(), {}), want,
                                  want.area()),
                  0.01f);
}

INSTANTIATE_TEST_SUITE_P(BlendingNetwork, OfEachDesign,
                         testing::Values(Design{"blending", BlendingNetwork::Space::RedGreenBlue},
                                         Design{"opponent", BlendingNetwork::Space::Opponent}),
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

/// The fixture's file with the word at `offset` set to `value`.
std::vector<std::byte> withWord(std::size_t offset, std::uint32_t value)
{
    std::vector<std::byte> bytes = readFile(fixture("opponent") + ".bin");
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

TEST(BlendingNetwork, RefusesAMalformedFile)
{
    const std::vector<std::byte> bytes = readFile(fixture("opponent") + ".bin");
    ASSERT_NO_THROW(BlendingNetwork::parse(bytes));
    // The header, "ABNW", version, kind, noise served, period and its four sites, then the fields.
    constexpr std::size_t kFields = 4 + 4 * 4 + 4;
    const auto field = [](int index) { return kFields + 4 * std::size_t(index); };
    const std::vector<std::byte> cut(bytes.begin(), bytes.end() - 4), longer = [&] {
        std::vector<std::byte> more = bytes;
        more.resize(more.size() + 4);
        return more;
    }();
    const std::vector<std::vector<std::byte>> malformed{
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
    for (std::size_t i = 0; i < malformed.size(); ++i)
        EXPECT_THROW(BlendingNetwork::parse(malformed[i]), std::runtime_error) << i;
}

} // namespace
} // namespace BlendingNetworkTest
