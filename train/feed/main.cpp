// Turns noisy mosaics into what the learned denoiser sees, with the engine's own code: the training program
// sends requests on standard input and reads the answers on standard output, both in the machine's byte order.
//
// A request: int32 width, height, method (0 Norv to 4 NeoKLAR QM2s), x, y, columns, rows of the area to render;
// float black, white and three white-balance gains; the RGGB mosaic as width x height uint16; then the clean
// linear camera colours of the area as three planes of floats, 0 at black and 1 at white.
//
// The answer, on the stabilised scale divided by its white: float white, three noise deviations; for each channel
// the shot and dark terms of the curve that stabilised it (a value v of the curve is linear light v (dark + shot v /
// 4), where v is the stabilised value divided by the channel's deviation); then three planes of the hand-made
// result, one of the repaired mosaic and three of the clean colours, each the size of the area.

#include "engine/correction/denoise/DenoiseStage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace {

using namespace Arvo;
using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;

struct Header
{
    std::int32_t width, height, method, x, y, columns, rows;
    float black, white, whiteBalance[3];
};

template <typename T>
bool readAll(T* data, std::size_t count)
{
    return std::fread(data, sizeof(T), count, stdin) == count;
}

template <typename T>
void writeAll(const T* data, std::size_t count)
{
    if (std::fwrite(data, sizeof(T), count, stdout) != count)
        throw std::runtime_error("cannot write the answer");
}

void writePlane(const Plane& plane, float scale)
{
    std::vector<float> row(plane.width());
    for (int y = plane.area().y; y < plane.area().bottom(); ++y) {
        const float* samples = plane.row(y);
        for (int x = 0; x < plane.width(); ++x)
            row[x] = samples[x] * scale;
        writeAll(row.data(), row.size());
    }
}

/// The stabilised values whose restoration gives the clean colours: restoration is monotonic, so a dense table of
/// it can be searched.
RgbTile stabilizedTarget(const Denoise::Stabilizer& stabilizer, const std::vector<float>& clean, const Area& area)
{
    constexpr int kSteps = 1 << 15;
    const float low = -4, high = stabilizer.white() * 1.02f;
    RgbTile grid({0, 0, kSteps, 1});
    for (Plane& plane : grid)
        for (int i = 0; i < kSteps; ++i)
            plane.at(i, 0) = low + (high - low) * float(i) / float(kSteps - 1);
    const RgbTile restored = stabilizer.restore(grid);

    RgbTile target(area);
    const std::size_t planeSize = area.pixelCount();
    for (int channel = 0; channel < 3; ++channel) {
        const float* table = restored[channel].row(0);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const float wanted = clean[channel * planeSize + std::size_t(y) * area.width + x];
                int lo = 0, hi = kSteps - 1;
                while (hi - lo > 1) {
                    const int mid = (lo + hi) / 2;
                    (table[mid] < wanted ? lo : hi) = mid;
                }
                const float span = table[hi] - table[lo];
                const float t = span > 0 ? std::clamp((wanted - table[lo]) / span, 0.0f, 1.0f) : 0;
                target[channel].at(area.x + x, area.y + y) =
                    grid[channel].at(lo, 0) + t * (grid[channel].at(hi, 0) - grid[channel].at(lo, 0));
            }
        }
    }
    return target;
}

bool answerOne()
{
    Header header;
    if (!readAll(&header, 1))
        return false;
    if (header.width <= 0 || header.height <= 0 || header.width > 8192 || header.height > 8192 || header.method < 0
        || header.method > 4)
        throw std::runtime_error("bad request");
    const Area area{header.x, header.y, header.columns, header.rows};

    auto samples = std::make_shared<std::uint16_t[]>(std::size_t(header.width) * header.height);
    std::vector<float> clean(3 * area.pixelCount());
    if (!readAll(samples.get(), std::size_t(header.width) * header.height) || !readAll(clean.data(), clean.size()))
        throw std::runtime_error("short request");

    Imaging::Mosaic mosaic;
    mosaic.width = header.width;
    mosaic.height = header.height;
    mosaic.stride = header.width;
    mosaic.samples = samples;
    for (auto& row : mosaic.black)
        row.fill(header.black);
    mosaic.white = header.white;
    mosaic.whiteBalance = {header.whiteBalance[0], header.whiteBalance[1], header.whiteBalance[2]};

    const Denoise::NoiseModel noise = Denoise::estimateNoise(mosaic);
    const Denoise::DenoiseStage stage(mosaic, noise, {.method = Denoise::Method(header.method)});
    const Denoise::Stabilizer& stabilizer = stage.stabilizer();
    const std::stop_token never;
    const RgbTile base = stage.renderStabilized(area, never);
    const Plane repaired = stage.readRepaired(area);
    const RgbTile target = stabilizedTarget(stabilizer, clean, area);

    const float white = stabilizer.white();
    const float scale = 1 / white;
    writeAll(&white, 1);
    for (float sigma : stabilizer.sigmas()) {
        const float relative = sigma * scale;
        writeAll(&relative, 1);
    }
    for (int channel = 0; channel < 3; ++channel) {
        const Denoise::RootCurve curve = stabilizer.curve(channel);
        const float terms[] = {curve.shot, curve.darkSigma};
        writeAll(terms, 2);
    }
    for (int channel = 0; channel < 3; ++channel)
        writePlane(base[channel], scale);
    writePlane(repaired, scale);
    for (int channel = 0; channel < 3; ++channel)
        writePlane(target[channel], scale);
    std::fflush(stdout);
    return true;
}

} // namespace

int main()
{
    const Imaging::PlaneRecycling recycling;
    try {
        while (answerOne()) {
        }
    } catch (const std::exception& error) {
        std::cerr << "arvo_train_feed: " << error.what() << '\n';
        return 1;
    }
}
