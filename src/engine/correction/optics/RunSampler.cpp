#include "engine/correction/optics/RunSampler.h"

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Arvo::Optics {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;

namespace {

constexpr int kLobes = 3;
constexpr int kTaps = 2 * kLobes;
/// A row of taps is read as one vector; the lanes beyond the taps have no weight.
constexpr int kLanes = 8;
constexpr int kPhases = 256;

/// In linear light the ripples beside a bright edge can exceed the dark side itself. A result may leave the range of
/// its nearest samples by this share only.
constexpr float kOvershoot = 0.12F;

/// Demosaicing lends red and blue the finest detail of green, which therefore is in place already. Only what
/// survives a blur of this standard deviation is their own, and is moved; moving all would turn the fringes round.
constexpr double kOwnDetailBlur = 0.9;

using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using Kernel = std::array<float, kLanes>;
using Values = std::array<float, Run::kCapacity>;

struct alignas(sizeof(Lanes)) Kernels
{
    explicit Kernels(double (*shape)(double))
    {
        for (int phase = 0; phase < kPhases; ++phase) {
            double sum = 0;
            for (int tap = 0; tap < kTaps; ++tap)
                sum += byPhase[phase][tap] = float(shape(tap - (kLobes - 1) - double(phase) / kPhases));
            for (float& weight : byPhase[phase])
                weight = float(weight / sum);
        }
    }

    std::array<Kernel, kPhases> byPhase{};
};

double lanczos(double x)
{
    const auto sinc = [](double t) { return t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t); };
    return sinc(x) * sinc(x / kLobes);
}

double gaussian(double x)
{
    return std::exp(-x * x / (2 * kOwnDetailBlur * kOwnDetailBlur));
}

/// For each pixel of a run, its first tap within a plane and the kernels for its fraction of a pixel.
struct Windows
{
    int count;
    int offset[Run::kCapacity];
    int phaseX[Run::kCapacity];
    int phaseY[Run::kCapacity];
};

ARVO_VECTORIZED void findWindows(const Plane& source, Area image, const Run& run, int channel,
                                 Windows* __restrict windows)
{
    const Area area = source.area();
    const auto stride = int(source.stride());
    const auto toPhases = [](float position, int size) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): nothing is negative here, and std::lround would not vectorise.
        return int(std::min(std::max(position, 0.0F), float(size - 1)) * kPhases + 0.5F);
    };
    const int count = windows->count = run.count;
    for (int i = 0; i < count; ++i) {
        const int x = toPhases(run.x[channel][i], image.width);
        const int y = toPhases(run.y[channel][i], image.height);
        windows->offset[i] = (y / kPhases - (kLobes - 1) - area.y) * stride + x / kPhases - (kLobes - 1) - area.x;
        windows->phaseX[i] = x % kPhases;
        windows->phaseY[i] = y % kPhases;
    }
}

ARVO_VECTORIZED void accumulate(const Plane& source, const Windows& windows, const Kernels& kernels, float sign,
                                float* __restrict values)
{
    const float* origin = source.row(source.area().y);
    const std::ptrdiff_t stride = source.stride();
    for (int i = 0; i < windows.count; ++i) {
        const float* window = origin + windows.offset[i];
        const Kernel& vertical = kernels.byPhase[windows.phaseY[i]];
        Lanes sums{};
        Lanes lanes;
        for (int tap = 0; tap < kTaps; ++tap) {
            std::memcpy(&lanes, window + tap * stride, sizeof lanes);
            sums += lanes * vertical[tap];
        }
        std::memcpy(&lanes, &kernels.byPhase[windows.phaseX[i]], sizeof lanes);
        sums *= lanes;
        sums += __builtin_shufflevector(sums, sums, 4, 5, 6, 7, 0, 1, 2, 3);
        sums += __builtin_shufflevector(sums, sums, 2, 3, 0, 1, 6, 7, 4, 5);
        values[i] += sign * (sums[0] + sums[1]);
    }
}

/// Keeps each value near the range of the four samples around either of its two places, and applies the gain.
ARVO_VECTORIZED void finish(const Plane& source, const Windows& first, const Windows& second, const Values& values,
                            const float* gains, float* __restrict out)
{
    const std::ptrdiff_t stride = source.stride();
    const float* origin = source.row(source.area().y) + (kLobes - 1) * (stride + 1);
    for (int i = 0; i < first.count; ++i) {
        float low = origin[first.offset[i]];
        float high = low;
        for (const float* nearest : {origin + first.offset[i], origin + second.offset[i]}) {
            for (const float sample : {nearest[0], nearest[1], nearest[stride], nearest[stride + 1]}) {
                low = std::min(low, sample);
                high = std::max(high, sample);
            }
        }
        const float raised = std::max(values[i], low - kOvershoot * std::abs(low));
        out[i] = std::min(raised, high + kOvershoot * std::abs(high)) * gains[i];
    }
}

} // namespace

Area sampledArea(const Area& places)
{
    // One pixel more on each side than the taps need, for places that round to the next pixel.
    return Area::fromEdges(places.x - kLobes, places.y - kLobes, places.right() + kLanes - kLobes + 1,
                           places.bottom() + kLobes + 1);
}

void sampleRun(const RgbTile& source, const Area& image, const Run& run, bool colorsDiffer, RgbTile& out, int x, int y)
{
    static const Kernels sharp(lanczos);
    static const Kernels soft(gaussian);

    Windows green;
    Windows own;
    findWindows(source[Imaging::Green], image, run, Imaging::Green, &green);
    for (int channel = 0; channel < 3; ++channel) {
        const Plane& plane = source[channel];
        const bool isShifted = colorsDiffer && channel != Imaging::Green;
        Values values{};
        accumulate(plane, green, sharp, 1, values.data());
        if (isShifted) {
            findWindows(plane, image, run, channel, &own);
            accumulate(plane, own, soft, 1, values.data());
            accumulate(plane, green, soft, -1, values.data());
        }
        finish(plane, green, isShifted ? own : green, values, run.gain, &out[channel].at(x, y));
    }
}

} // namespace Arvo::Optics
