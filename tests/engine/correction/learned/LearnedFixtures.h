#pragma once

#include "Exposure.h"

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/denoise/NoiseModel.h"
#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Plane.h"
#include "engine/correction/learned/CellLayers.h"
#include "engine/correction/learned/WeightsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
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

/// The hash of train/fixtures.py, from which its tiles are made.
inline std::uint32_t hashed(int x, int y, std::uint32_t channel)
{
    std::uint32_t h = (std::uint32_t(x) * 0x9E3779B1u) ^ (std::uint32_t(y) * 0x85EBCA77u) ^ (channel * 0xC2B2AE3Du);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

/// The largest difference over `area` relative to the expected value, or to a hundredth where that is smaller: the
/// networks answer in sRGB coding, which the way back to linear light raises to the power of 2.4.
inline float largestRelative(const Arvo::Imaging::RgbTile& result, const Arvo::Imaging::RgbTile& expected,
                             const Arvo::Imaging::Area& area)
{
    float worst = 0;
    for (int channel = 0; channel < 3; ++channel)
        for (int y = area.y; y < area.bottom(); ++y)
            for (int x = area.x; x < area.right(); ++x) {
                const float want = expected[channel].at(x, y);
                worst = std::max(worst, std::abs(result[channel].at(x, y) - want) / std::max(std::abs(want), 1e-2f));
            }
    return worst;
}

inline float largestRelative(const Arvo::Imaging::RgbTile& result, const Arvo::Imaging::RgbTile& expected)
{
    return largestRelative(result, expected, expected.area());
}

/// The white balance and the noise that train/fixtures.py tells the joint and blending networks of its tile.
constexpr std::array<float, 3> kFixtureWhiteBalance{2.1f, 1.0f, 1.6f};
inline const Arvo::Learned::Noise kFixtureNoise{{0.02f, 0.015f, 0.025f}, {0.004f, 0.003f, 0.005f}};

/// PyTorch's answer on a fixture's tile, as train/fixtures.py writes it for a network of weights of `kind`: the size
/// of the tile and the network's margin, then the answer's area and its colours.
inline Arvo::Imaging::RgbTile torchAnswer(const std::string& path, Arvo::Learned::WeightsFile::Kind kind, int& size,
                                          int& margin)
{
    const std::vector<std::byte> bytes = readFile(path);
    std::uint32_t header[7];
    if (bytes.size() < sizeof header)
        throw std::runtime_error("no fixture at " + path);
    std::memcpy(header, bytes.data(), sizeof header);
    EXPECT_EQ(Arvo::Learned::WeightsFile::Kind(header[0]), kind);
    size = int(header[1]);
    margin = int(header[2]);
    Arvo::Imaging::RgbTile answer(Arvo::Imaging::Area{int(header[3]), int(header[4]), int(header[5]), int(header[6])});
    const std::size_t row = sizeof(float) * std::size_t(answer.area().width);
    if (bytes.size() != sizeof header + 3 * row * std::size_t(answer.area().height))
        throw std::runtime_error("a fixture of the wrong size");
    const std::byte* from = bytes.data() + sizeof header;
    for (Arvo::Imaging::Plane& plane : answer)
        for (int y = answer.area().y; y < answer.area().bottom(); ++y, from += row)
            std::memcpy(plane.row(y), from, row);
    return answer;
}

/// train/fixtures.py's tile of the joint and blending networks, a little below 0 and above 1, over `area`.
inline Arvo::Imaging::Plane fixtureTile(const Arvo::Imaging::Area& area)
{
    Arvo::Imaging::Plane mosaic(area);
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            mosaic.at(x, y) = float((7 * x + 5 * y) % 640 + int(hashed(x, y, 0) % 512)) / 1024.0f - 0.05f;
    return mosaic;
}

/// That a network of the cells' grid answers parts starting and ending anywhere, each read from the mosaic over its
/// own input alone, as it answers the whole around them; its grid starts a site along each row of a mosaic whose
/// period starts on red. Winograd's filtering rounds otherwise where its bands fall otherwise; a grid laid elsewhere
/// would move the answer by tenths.
template <typename Network, typename Noise>
void expectPartsAnsweredAsTheWhole(const Network& network, const std::array<float, 3>& whiteBalance, const Noise& noise)
{
    using Arvo::Imaging::Area;
    const ColorFilter filter("RGGB");
    const Area whole{-40, 10, 150, 130};
    const Area input = network.inputFor(whole, filter);
    EXPECT_EQ(Arvo::Imaging::floorMod(input.x - 1, 8), 0);
    EXPECT_EQ(Arvo::Imaging::floorMod(input.y, 8), 0);
    EXPECT_EQ(input.width % 8, 0);
    EXPECT_EQ(input.height % 8, 0);
    const Arvo::Imaging::Plane mosaic = fixtureTile(input);
    const Arvo::Imaging::RgbTile all = network.run(mosaic, filter, whiteBalance, noise, whole, {});
    for (const Area& part : {Area{-40, 10, 1, 1}, Area{-33, 17, 41, 29}, Area{5, 70, 105, 70}, Area{0, 11, 64, 64}}) {
        const Area own = network.inputFor(part, filter);
        ASSERT_TRUE(input.contains(own));
        Arvo::Imaging::Plane read(own);
        for (int y = own.y; y < own.bottom(); ++y)
            std::copy_n(&mosaic.at(own.x, y), own.width, &read.at(own.x, y));
        EXPECT_LT(largestRelative(network.run(read, filter, whiteBalance, noise, part, {}), all, part), 1e-3f)
            << part.x << ", " << part.y;
    }
}

/// That a stage of `network`, made by `makeStage` with the repair of dead pixels off (it would change the network's
/// input), renders `mosaic` as the network answers the whole of it told `told`, and so a tile of it; the mosaic is
/// larger than a part on both sides, so that parts meet inside it.
template <typename Network, typename Noise, typename MakeStage>
void expectStageRendersAsTheNetwork(const Network& network, const Mosaic& mosaic, const Noise& told,
                                    const MakeStage& makeStage, const Arvo::Imaging::Area& tile)
{
    const auto stage = makeStage(mosaic, estimateNoise(mosaic),
                                 Arvo::Denoise::DenoiseSettings{.method = Method::NeoKlar, .deadPixels = 0});
    const Arvo::Imaging::Area whole = mosaic.bounds();
    const Arvo::Imaging::RgbTile expected = network.run(mosaic.read(network.inputFor(whole, mosaic.filter)),
                                                        mosaic.filter, mosaic.whiteBalance, told, whole, {});
    EXPECT_LT(largestRelative(stage->render(whole, {}), expected, whole), 1e-3f);
    EXPECT_LT(largestRelative(stage->render(tile, {}), expected, tile), 1e-3f);
}

} // namespace LearnedFixtures
