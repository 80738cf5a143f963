#pragma once

#include "Exposure.h"

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Mosaic.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/// What the tests of the learned stage read of the training program's files, how they name filters, and the names
/// they all use.
namespace LearnedFixtures {

using Arvo::Denoise::estimateNoise;
using Arvo::Denoise::Method;
using Arvo::Imaging::ColorFilter;
using Arvo::Imaging::Mosaic;
using DenoiseTest::Exposure;
using DenoiseTest::largestDifference;

inline std::vector<std::byte> readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::byte> result(bytes.size());
    std::memcpy(result.data(), bytes.data(), bytes.size());
    return result;
}

/// The pattern of a filter's period, row by row, with the period starting `dx` sites further along each row and `dy`
/// down each column.
inline std::string patternOf(const ColorFilter& filter, int dx = 0, int dy = 0)
{
    std::string pattern;
    for (int y = 0; y < filter.period(); ++y)
        for (int x = 0; x < filter.period(); ++x)
            pattern += "RGB"[filter.at(x + dx, y + dy)];
    return pattern;
}

} // namespace LearnedFixtures
