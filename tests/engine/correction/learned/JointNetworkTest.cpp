#include "LearnedFixtures.h"

#include "engine/correction/learned/JointNetwork.h"
#include "engine/correction/learned/JointStage.h"
#include "engine/correction/learned/WeightsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace JointNetworkTest {
namespace {

using namespace Arvo::Learned;
using namespace LearnedFixtures;
using Arvo::Imaging::Area;
using Arvo::Imaging::Plane;
using Arvo::Imaging::RgbTile;

JointNetwork network()
{
    return JointNetwork::parse(readFile(BRISA_JOINT_FIXTURE ".bin"));
}

/// PyTorch's answer on the tile.
RgbTile expected(int& size, int& margin)
{
    return torchAnswer(BRISA_JOINT_FIXTURE "-answer.bin", WeightsFile::Kind::Joint, size, margin);
}

TEST(JointNetwork, ComputesWhatPyTorchComputedAndHearsTheNoiseItIsTold)
{
    const JointNetwork joint = network();
    int size = 0, margin = 0;
    const RgbTile want = expected(size, margin);
    ASSERT_EQ(joint.margin(), margin);
    // The tile's first site is green on a row of red ones, as the network's own filter.
    const ColorFilter filter("GRBG");
    const Plane mosaic = fixtureTile({0, 0, size, size});
    ASSERT_EQ(joint.inputFor(want.area(), filter), mosaic.area());
    const RgbTile answer = joint.run(mosaic, filter, kFixtureWhiteBalance, kFixtureNoise, want.area(), {});
    // PyTorch sums in another order, and Winograd's filtering rounds to some millionths.
    EXPECT_LT(largestRelative(answer, want, want.area()), 1e-4f);

    // Told twice the noise, or none at all, its answer moves far beyond that.
    JointNetwork::Noise more = kFixtureNoise, none;
    for (int colour = 0; colour < 3; ++colour) {
        more.atWhite[std::size_t(colour)] *= 2;
        more.inDark[std::size_t(colour)] *= 2;
    }
    for (const JointNetwork::Noise& other : {more, none})
        EXPECT_GT(
            largestRelative(joint.run(mosaic, filter, kFixtureWhiteBalance, other, want.area(), {}), want, want.area()),
            0.1f);
}

TEST(JointNetwork, AnswersEachPartAsItAnswersTheWhole)
{
    expectPartsAnsweredAsTheWhole(network(), kFixtureWhiteBalance, kFixtureNoise);
}

TEST(JointStage, RendersAPhotographInPartsAsTheNetworkDoesTheWholeToldTheMeasuredNoise)
{
    const auto joint = std::make_shared<const JointNetwork>(network());
    const Mosaic mosaic = Exposure{.pattern = "BGGR", .width = 700, .height = 560, .noise = {4e-4f, 4e-6f}}.mosaic();
    const JointNetwork::Noise told = toldNoise(Arvo::Denoise::measureNoise(mosaic));
    expectStageRendersAsTheNetwork(
        *joint, mosaic, told, [&](const auto&... arguments) { return makeJointStage(arguments..., joint); },
        Area{300, 250, 180, 140});
    // The noise it is told is the measured one.
    EXPECT_NEAR(told.atWhite[1], std::sqrt(4e-4f + 4e-6f), 1e-3f);
    EXPECT_NEAR(told.inDark[1], std::sqrt(4e-6f), 1e-3f);
}

TEST(JointStage, IsToldNoLessNoiseInTheDarkThanTheNetworksLearnedOn)
{
    // 500 electrons at white (ISO 12800 on a full-frame sensor): a sensor's read noise as measured, and the fit of a
    // photograph without dark parts, which found next to none; the networks learned on no less than 0.6 electrons.
    struct Case
    {
        float read;
        float told;
    };
    for (const Case& test : {Case{9e-6f, 3e-3f}, Case{1.4e-7f, 0.6f / 500}}) {
        Arvo::Denoise::NoiseModel fitted;
        for (Arvo::Denoise::ChannelNoise& channel : fitted.channels)
            channel = {.shot = 1.0f / 500, .read = test.read};
        const JointNetwork::Noise told = toldNoise(fitted);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(told.inDark[std::size_t(c)], test.told, 1e-6f) << test.read << ", colour " << c;
    }
}

TEST(JointNetwork, RefusesWeightsOfAnotherKindOrCutShort)
{
    std::vector<std::byte> bytes = readFile(BRISA_JOINT_FIXTURE ".bin");
    EXPECT_NO_THROW(JointNetwork::parse(bytes));
    std::vector<std::byte> cut(bytes.begin(), bytes.end() - 4);
    EXPECT_THROW(JointNetwork::parse(cut), std::runtime_error);
    bytes[8] = std::byte{1};
    EXPECT_THROW(JointNetwork::parse(bytes), std::runtime_error);
}

} // namespace
} // namespace JointNetworkTest
