#include "engine/correction/optics/Resampler.h"

#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace Arvo::Optics {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;
using Frame = Resampler::Frame;

namespace {

constexpr int kLobes = 3;
constexpr int kTaps = 2 * kLobes;
/// A row of taps is read as one vector; the lanes beyond the taps have no weight.
constexpr int kLanes = 8;
constexpr int kPhases = 256;
/// Pixels are handled in runs that keep their coordinates in the cache.
constexpr int kRun = 64;

/// In linear light the ripples beside a bright edge can exceed the dark side itself. A result may leave the range of
/// its four nearest samples by this share only.
constexpr float kOvershoot = 0.12F;

using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using Kernel = std::array<float, kLanes>;
using Kernels = std::array<Kernel, kPhases>;

Kernels makeKernels()
{
    const auto sinc = [](double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); };
    Kernels kernels{};
    for (int phase = 0; phase < kPhases; ++phase) {
        double sum = 0;
        for (int tap = 0; tap < kTaps; ++tap) {
            const double x = tap - (kLobes - 1) - double(phase) / kPhases;
            sum += kernels[phase][tap] = float(sinc(x) * sinc(x / kLobes));
        }
        for (float& weight : kernels[phase])
            weight = float(weight / sum);
    }
    return kernels;
}

/// The place in the source of each pixel of a run, for each channel, and the gain that they share.
struct Run
{
    int count;
    float x[3][kRun];
    float y[3][kRun];
    float gain[kRun];
};

ARVO_VECTORIZED void locate(const Frame& frame, int firstX, int y, Run& run)
{
    const float dy = float(y) - frame.centreY;
    float positions[kRun];
    for (int i = 0; i < kRun; ++i) {
        const float dx = float(firstX + i) - frame.centreX;
        positions[i] = std::min(std::sqrt(dx * dx + dy * dy) * frame.entriesPerPixel, float(frame.lastEntry - 1));
    }
    for (int i = 0; i < run.count; ++i) {
        const int index = int(positions[i]);
        const float share = positions[i] - float(index);
        const RadialMap::Entry& inner = frame.entries[index];
        const RadialMap::Entry& outer = frame.entries[index + 1];
        for (int channel = 0; channel < 3; ++channel)
            run.y[channel][i] = inner.ratio[channel] + share * (outer.ratio[channel] - inner.ratio[channel]);
        run.gain[i] = inner.gain + share * (outer.gain - inner.gain);
    }
    for (int channel = 0; channel < 3; ++channel) {
        for (int i = 0; i < run.count; ++i) {
            const float ratio = run.y[channel][i];
            run.x[channel][i] = frame.sourceCentreX + (float(firstX + i) - frame.centreX) * ratio;
            run.y[channel][i] = frame.sourceCentreY + dy * ratio;
        }
    }
}

/// Fades to black over the pixel in which the source ends.
void blackenOutside(const Frame& frame, Run& run)
{
    const auto inside = [](float position, float centre) {
        return std::clamp(centre + 1 - std::abs(position - centre), 0.0F, 1.0F);
    };
    for (int i = 0; i < run.count; ++i)
        run.gain[i] *= inside(run.x[1][i], frame.sourceCentreX) * inside(run.y[1][i], frame.sourceCentreY);
}

/// Places beyond `image` take the value at its edge.
ARVO_VECTORIZED void sample(const Plane& source, const Area& image, const Run& run, int channel, const Kernels& kernels,
                            float* out)
{
    const Area& area = source.area();
    const auto stride = int(source.stride());
    int offsets[kRun];
    int phasesX[kRun];
    int phasesY[kRun];
    const auto toPhases = [](float position, int size) {
        return int(std::min(std::max(position, 0.0F), float(size - 1)) * kPhases + 0.5F);
    };
    for (int i = 0; i < run.count; ++i) {
        const int x = toPhases(run.x[channel][i], image.width);
        const int y = toPhases(run.y[channel][i], image.height);
        offsets[i] = (y / kPhases - (kLobes - 1) - area.y) * stride + x / kPhases - (kLobes - 1) - area.x;
        phasesX[i] = x % kPhases;
        phasesY[i] = y % kPhases;
    }

    for (int i = 0; i < run.count; ++i) {
        const float* window = source.row(area.y) + offsets[i];
        const Kernel& vertical = kernels[phasesY[i]];
        Lanes sums{};
        Lanes lanes;
        for (int tap = 0; tap < kTaps; ++tap) {
            std::memcpy(&lanes, window + tap * stride, sizeof lanes);
            sums += lanes * vertical[tap];
        }
        std::memcpy(&lanes, &kernels[phasesX[i]], sizeof lanes);
        sums *= lanes;
        sums += __builtin_shufflevector(sums, sums, 4, 5, 6, 7, 0, 1, 2, 3);
        sums += __builtin_shufflevector(sums, sums, 2, 3, 0, 1, 6, 7, 4, 5);
        const float value = sums[0] + sums[1];

        const float* nearest = window + (kLobes - 1) * (stride + 1);
        const float low = std::min(std::min(nearest[0], nearest[1]), std::min(nearest[stride], nearest[stride + 1]));
        const float high = std::max(std::max(nearest[0], nearest[1]), std::max(nearest[stride], nearest[stride + 1]));
        const float limited = std::max(value, low - kOvershoot * std::abs(low));
        out[i] = std::min(limited, high + kOvershoot * std::abs(high)) * run.gain[i];
    }
}

void brighten(const Run& run, float* samples)
{
    for (int i = 0; i < run.count; ++i)
        samples[i] *= run.gain[i];
}

template <typename Work>
void forEachRun(const Frame& frame, const Area& area, Work work)
{
    Run run;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); x += kRun) {
            run.count = std::min(kRun, area.right() - x);
            locate(frame, x, y, run);
            work(x, y, run);
        }
    }
}

} // namespace

Resampler::Resampler(const RadialMap& map, int level)
    : m_map(map)
    , m_source(map.source().reduced(1 << level))
{
    const auto factor = float(1 << level);
    const auto centre = [&](int size) { return float(size) / 2 / factor - 0.5F; };
    m_frame = {centre(map.bounds().width),   centre(map.bounds().height),    centre(map.source().width),
               centre(map.source().height),  map.entriesPerPixel() * factor, map.entries().data(),
               int(map.entries().size()) - 1};
}

Area Resampler::sourceArea(const Area& area) const
{
    if (!m_map.movesPixels())
        return area;

    // The map keeps the order of distances from the centre, so the edge of an area encloses all that lies within it.
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = -left;
    float bottom = -left;
    for (const Area& edge : {Area{area.x, area.y, area.width, 1}, Area{area.x, area.bottom() - 1, area.width, 1},
                             Area{area.x, area.y, 1, area.height}, Area{area.right() - 1, area.y, 1, area.height}}) {
        forEachRun(m_frame, edge, [&](int, int, const Run& run) {
            for (int channel = 0; channel < 3; ++channel) {
                const auto [minX, maxX] = std::minmax_element(run.x[channel], run.x[channel] + run.count);
                const auto [minY, maxY] = std::minmax_element(run.y[channel], run.y[channel] + run.count);
                left = std::min(left, *minX);
                right = std::max(right, *maxX);
                top = std::min(top, *minY);
                bottom = std::max(bottom, *maxY);
            }
        });
    }

    const auto pixel = [](float position, int size) { return int(std::clamp(position, 0.0F, float(size - 1))); };
    const int before = kLobes;
    return Area::fromEdges(pixel(left, m_source.width) - before, pixel(top, m_source.height) - before,
                           pixel(right, m_source.width) + kLanes - before + 2,
                           pixel(bottom, m_source.height) + kTaps - before + 2);
}

RgbTile Resampler::resample(RgbTile source, const Area& area) const
{
    if (!m_map.movesPixels()) {
        forEachRun(m_frame, area, [&](int x, int y, const Run& run) {
            for (Plane& plane : source)
                brighten(run, &plane.at(x, y));
        });
        return source;
    }

    alignas(sizeof(Lanes)) static const Kernels kernels = makeKernels();
    RgbTile tile(area);
    forEachRun(m_frame, area, [&](int x, int y, Run& run) {
        if (m_map.hasBlackBorder())
            blackenOutside(m_frame, run);
        for (int channel = 0; channel < 3; ++channel)
            sample(source[channel], m_source, run, channel, kernels, &tile[channel].at(x, y));
    });
    return tile;
}

} // namespace Arvo::Optics
