/*
 * Turns the samples of a block or a plane into raw 32-bit patterns, so comparing two vectors tells
 * 0 from -0 and accepts a NaN that matches bit for bit.
 */
#pragma once

#include "engine/correction/denoise/Dct.h"
#include "engine/correction/denoise/Opponent.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace DenoiseTest {

/// The bits of every sample, row by row: two transforms agree when these do.
inline std::vector<std::uint32_t> bitsOf(const Arvo::Denoise::Block& block)
{
    std::vector<std::uint32_t> bits;
    for (int y = 0; y < Arvo::Denoise::kBlockSize; ++y)
        for (int x = 0; x < Arvo::Denoise::kBlockSize; ++x)
            bits.push_back(std::bit_cast<std::uint32_t>(block[y][x]));
    return bits;
}

inline std::vector<std::uint32_t> bitsOf(const Arvo::Denoise::Plane& plane)
{
    std::vector<std::uint32_t> bits;
    // The vector keeps no shape, so planes of 2 by 8 and 4 by 4 samples can compare equal.
    for (int y = plane.area().y; y < plane.area().bottom(); ++y)
        for (int x = plane.area().x; x < plane.area().right(); ++x)
            bits.push_back(std::bit_cast<std::uint32_t>(plane.at(x, y)));
    return bits;
}

} // namespace DenoiseTest
