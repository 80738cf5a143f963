// Turns noisy mosaics into what the learned denoiser sees, with the engine's own code: the training program
// sends requests on standard input and reads the answers on standard output, both in the machine's byte order.
//
// A request: int32 width, height, method (0 Norv to 4 NeoKLAR QM2s), x, y, columns, rows of the area to render,
// a context (below), whether the pilot is the learned one's (1: an earlier estimate, which the network
// corrects; see Denoise::Pilot) or the hand-made one's (0), plus 2 where an X-Trans mosaic takes the lean
// passes (Denoise::Passes), plus 4 where the result is asked for in linear light (below), and the period of the colour
// filter (2 for Bayer, 6 for X-Trans); float black, white and three white-balance gains; the colour of each site of a
// period from the mosaic's top left, row by row, as uint8 (0 red, 1 green, 2 blue); the mosaic as width x height
// uint16; then the clean linear camera colours of the area as three planes of floats, 0 at black and 1 at white.
//
// The answer, on the stabilised scale divided by its white: float white, three noise deviations; for each channel
// the shot and dark terms of the curve that stabilised it (a value v of the curve is linear light v (dark + shot v /
// 4), where v is the stabilised value divided by the channel's deviation); the share of those deviations that green's
// measured noise has, below 1 where the noise was raised to the floor that demosaicing sets.
//
// With a negative context there follow three planes of the hand-made result, one of the repaired mosaic and three of
// the clean colours, each the size of the area. Asked for in linear light, the result is the method's own, as the
// program's later stages get it (camera colours, 0 at black and 1 at white), and is not divided by the white.
//
// With a context of zero or more, the answer gives all that the last pass at full size works with, for a pilot
// that is made of the hand-made one over the area grown by the context and the pass's border: the pilot area.
// - int32 the pass's border, step, group size and number of groups; each group's corners as int32 pairs, relative
//   to the pilot area's top left.
// - float the opponent basis's forward matrix (a row for each axis), its inverse (a row for each channel) and each
//   channel's density; the share of each axis's grain that is put back, and over how many deviations it fades in;
//   each axis's 8 x 8 variances of the noise that the pass takes out.
// - Not divided by the white, over the pilot area: three planes of the hand-made pilot in camera colours, one of the
//   repaired mosaic and one of the channel of each site (0 red, 1 green, 2 blue); over the area, three planes of the
//   noisy opponent colours, whose grain is put back.
// - Divided by the white, over the area: three planes of the hand-made method's result and three of the clean
//   colours.

#include "engine/correction/denoise/DenoiseStage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Arvo;
using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;

struct Header
{
    std::int32_t width, height, method, x, y, columns, rows, context, pilotAndPasses, period;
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

void writeGroups(const std::vector<Denoise::Group>& groups, int size, const Area& origin)
{
    std::vector<std::int32_t> corners;
    for (const Denoise::Group& group : groups) {
        if (group.size != size)
            throw std::runtime_error("a group of another size");
        for (int i = 0; i < size; ++i) {
            corners.push_back(group.corners[i].x - origin.x);
            corners.push_back(group.corners[i].y - origin.y);
        }
    }
    writeAll(corners.data(), corners.size());
}

/// `handmade`, if given, gives the result of the hand-made method instead of the last pass over the stage's own pilot.
void writePilotAnswer(const Denoise::DenoiseStage& stage, const Area& area, int context,
                      const Denoise::DenoiseStage* handmade)
{
    const Denoise::MultiScaleFilter& filter = stage.filter();
    const Denoise::OpponentBasis& basis = stage.basis();
    const std::stop_token never;
    const Denoise::DenoiseStage::Draft draft = stage.draft(area.grown(context), never);
    std::vector<Denoise::Group> groups;
    RgbTile result = basis.toRgb(stage.finish(draft, draft.pilot, area, never, &groups));
    if (handmade)
        result = handmade->renderStabilized(area, never);

    const Denoise::Pass& pass = filter.recipe().passes[0].back();
    const std::int32_t counts[] = {filter.lastBorder(), pass.step, pass.groupSize, std::int32_t(groups.size())};
    writeAll(counts, 4);
    writeGroups(groups, pass.groupSize, draft.pilot.area());
    for (const auto& row : basis.forward())
        writeAll(row.data(), 3);
    for (const auto& row : basis.inverse())
        writeAll(row.data(), 3);
    writeAll(basis.densities().data(), 3);
    for (int axis = 0; axis < 3; ++axis) {
        const float kept = filter.recipe().strengths[axis].kept;
        writeAll(&kept, 1);
    }
    writeAll(&Denoise::kGrainFade, 1);
    for (const auto& variances : filter.lastSpectrum().variances)
        for (int y = 0; y < Denoise::kBlockSize; ++y)
            for (int x = 0; x < Denoise::kBlockSize; ++x) {
                const float variance = variances[y][x];
                writeAll(&variance, 1);
            }

    const Area pilotArea = draft.pilot.area();
    const RgbTile pilot = basis.toRgb(draft.pilot);
    for (int channel = 0; channel < 3; ++channel)
        writePlane(pilot[channel], 1);
    writePlane(Denoise::cropped(draft.noisy.mosaic, pilotArea), 1);
    Plane channels(pilotArea);
    for (int y = pilotArea.y; y < pilotArea.bottom(); ++y)
        for (int x = pilotArea.x; x < pilotArea.right(); ++x)
            channels.at(x, y) = float(basis.filter().at(x, y));
    writePlane(channels, 1);
    for (int axis = 0; axis < 3; ++axis)
        writePlane(Denoise::cropped(draft.noisy.scales[0][axis], area), 1);
    for (int channel = 0; channel < 3; ++channel)
        writePlane(result[channel], 1 / stage.stabilizer().white());
}

bool answerOne()
{
    Header header;
    if (!readAll(&header, 1))
        return false;
    if (header.width <= 0 || header.height <= 0 || header.width > 8192 || header.height > 8192 || header.method < 0
        || header.method > 4 || (header.period != 2 && header.period != Imaging::ColorFilter::kMaxPeriod))
        throw std::runtime_error("bad request");
    const Area area{header.x, header.y, header.columns, header.rows};
    std::vector<std::uint8_t> sites(std::size_t(header.period) * header.period);
    if (!readAll(sites.data(), sites.size()))
        throw std::runtime_error("short request");
    std::string pattern;
    for (const std::uint8_t site : sites) {
        if (site > 2)
            throw std::runtime_error("bad colour filter");
        pattern += "RGB"[site];
    }

    auto samples = std::make_shared<std::uint16_t[]>(std::size_t(header.width) * header.height);
    std::vector<float> clean(3 * area.pixelCount());
    if (!readAll(samples.get(), std::size_t(header.width) * header.height) || !readAll(clean.data(), clean.size()))
        throw std::runtime_error("short request");

    Imaging::Mosaic mosaic;
    mosaic.width = header.width;
    mosaic.height = header.height;
    mosaic.stride = header.width;
    mosaic.samples = samples;
    mosaic.filter = Imaging::ColorFilter(pattern);
    for (auto& row : mosaic.black)
        row.fill(header.black);
    mosaic.white = header.white;
    mosaic.whiteBalance = {header.whiteBalance[0], header.whiteBalance[1], header.whiteBalance[2]};

    const Denoise::NoiseModel noise = Denoise::estimateNoise(mosaic);
    const bool learnedPilot = header.context >= 0 && (header.pilotAndPasses & 1) != 0;
    const Denoise::Passes passes = (header.pilotAndPasses & 2) != 0 ? Denoise::Passes::Lean : Denoise::Passes::OfFilter;
    // What a corrector reads is the result of passes told the noise for it; in linear light, the method's own.
    const Denoise::Result result =
        (header.pilotAndPasses & 4) != 0 ? Denoise::Result::Final : Denoise::Result::Corrected;
    const Denoise::DenoiseStage stage(mosaic, noise, {.method = Denoise::Method(header.method)},
                                      learnedPilot ? Denoise::Pilot::Learned : Denoise::Pilot::HandMade, passes,
                                      result);
    const Denoise::Stabilizer& stabilizer = stage.stabilizer();
    const std::stop_token never;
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
    writeAll(&noise.luminanceShare, 1);
    if (learnedPilot) {
        const Denoise::DenoiseStage handmade(mosaic, noise, {.method = Denoise::Method(header.method)},
                                             Denoise::Pilot::HandMade, passes, result);
        writePilotAnswer(stage, area, header.context, &handmade);
    } else if (header.context >= 0) {
        writePilotAnswer(stage, area, header.context, nullptr);
    } else if ((header.pilotAndPasses & 4) != 0) {
        const RgbTile result = stage.render(area, never);
        for (int channel = 0; channel < 3; ++channel)
            writePlane(result[channel], 1);
        writePlane(stage.readRepaired(area), scale);
    } else {
        const RgbTile base = stage.renderStabilized(area, never);
        for (int channel = 0; channel < 3; ++channel)
            writePlane(base[channel], scale);
        writePlane(stage.readRepaired(area), scale);
    }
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
