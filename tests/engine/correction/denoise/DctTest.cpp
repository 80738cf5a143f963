#include "engine/correction/denoise/Dct.h"

#include "Bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace DenoiseTest {
namespace {

using Arvo::Denoise::Block;
using Arvo::Denoise::BlockPair;
using Arvo::Denoise::kBlockSize;

// Blocks go through the transforms two at a time where the vector unit is wide enough, and the filters compare
// coefficients with thresholds, so a pair must give each block's very bits, as it gives alone.
TEST(Dct, APairOfBlocksTransformsToTheBitsOfEachAlone)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> level(-2, 5);
    constexpr int kStride = 19;
    std::vector<float> samples(2 * kBlockSize * kStride);
    for (float& sample : samples)
        sample = level(random);
    const float* first = samples.data() + 3;
    const float* second = samples.data() + kBlockSize * kStride + 7;

    Block forward[2];
    Arvo::Denoise::forwardDcts(first, kStride, second, kStride, forward[0], forward[1]);
    EXPECT_EQ(bitsOf(forward[0]), bitsOf(Arvo::Denoise::forwardDct(first, kStride)));
    EXPECT_EQ(bitsOf(forward[1]), bitsOf(Arvo::Denoise::forwardDct(second, kStride)));

    Block inverse[2];
    Arvo::Denoise::inverseDcts(forward[0], forward[1], inverse[0], inverse[1]);
    EXPECT_EQ(bitsOf(inverse[0]), bitsOf(Arvo::Denoise::inverseDct(forward[0])));
    EXPECT_EQ(bitsOf(inverse[1]), bitsOf(Arvo::Denoise::inverseDct(forward[1])));

    // The transposition of pairs, which the transforms take only on the widest vector units.
    BlockPair pair;
    for (int y = 0; y < kBlockSize; ++y)
        pair[y] = Arvo::Denoise::Details::joined(forward[0][y], forward[1][y]);
    Block transposed[2];
    Arvo::Denoise::Details::split(Arvo::Denoise::Details::transposed(pair), transposed[0], transposed[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(bitsOf(transposed[i]), bitsOf(Arvo::Denoise::Details::transposed(forward[i])));
}

} // namespace
} // namespace DenoiseTest
