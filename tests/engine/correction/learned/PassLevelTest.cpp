#include "LearnedFixtures.h"

#include "engine/correction/learned/PassLevel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PassLevelTest {
namespace {

using namespace Arvo::Learned;
using Arvo::Imaging::Area;
using Arvo::Imaging::RgbTile;
using LearnedFixtures::hashed;

constexpr std::array<float, 3> kWhiteBalance{2.0f, 1.0f, 1.5f};

/// A grey of `level` in white-balanced light, with a fine weave of a tenth of it in every colour.
float scene(int x, int y, int c, float level)
{
    return level * (1 + 0.1f * std::sin(1.3f * float(x) + 0.7f * float(y))) / kWhiteBalance[std::size_t(c)];
}

/// The answer, the weave kept and the level off by `bias`; the hand-made result, the weave and its own noise around
/// the right level.
struct Pair
{
    RgbTile answer;
    RgbTile passed;
};

Pair made(const Area& area, float level, float bias)
{
    Pair pair{RgbTile(area), RgbTile(area)};
    for (int c = 0; c < 3; ++c)
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x) {
                const float noise = (float(hashed(x, y, std::uint32_t(c)) % 1001) / 1000 - 0.5f) * 0.2f * level;
                pair.answer[c].at(x, y) = scene(x, y, c, level) + bias;
                pair.passed[c].at(x, y) = scene(x, y, c, level) + noise;
            }
    return pair;
}

TEST(PassLevel, HoldsADarkAnswerToTheHandMadeLevelAndKeepsItsDetail)
{
    const Area area{40, 30, 64, 48};
    struct Case
    {
        float level;
        float bias;
        float kept; ///< The share of the bias that is left.
    };
    // Dark, where the level is the hand-made result's; in the fade; bright, where the answer stays as it is.
    for (const Case& test : {Case{0.004f, -4e-4f, 0}, Case{0.015f, -1e-3f, 0.5f}, Case{0.05f, -1e-3f, 1}}) {
        const Pair pair = made(area.grown(kLevelReach), test.level, test.bias);
        const RgbTile held = heldToLevel(pair.answer, pair.passed, area, kWhiteBalance);
        ASSERT_EQ(held.area(), area);
        for (int c = 0; c < 3; ++c) {
            double mean = 0, detail = 0;
            for (int y = area.y; y < area.bottom(); ++y)
                for (int x = area.x; x < area.right(); ++x) {
                    mean += held[c].at(x, y) - scene(x, y, c, test.level);
                    // The weave is the answer's, whatever its level.
                    detail = std::max(
                        detail, std::abs(double(held[c].at(x, y) - pair.answer[c].at(x, y))
                                         - double(held[c].at(area.x, area.y) - pair.answer[c].at(area.x, area.y))));
                }
            mean /= double(area.pixelCount());
            EXPECT_NEAR(mean, test.kept * test.bias, 0.05 * std::abs(test.bias)) << test.level << ", colour " << c;
            EXPECT_LT(detail, 0.1 * std::abs(test.bias)) << test.level << ", colour " << c;
        }
    }
}

} // namespace
} // namespace PassLevelTest
