#include "engine/correction/denoise/BlockFilter.h"

#include "engine/correction/denoise/Canvas.h"
#include "engine/correction/denoise/GroupSpectrum.h"
#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <vector>

namespace Arvo::Denoise {
namespace {

using Canvases = std::array<Canvas, 3>;
using Bits [[gnu::vector_size(sizeof(Row))]] = int;

/// In deviations of the noise.
constexpr float kLuminanceThreshold = 2.8f;
constexpr float kColorThreshold = 3.0f;

/// How much the Wiener filter overrates the noise's variance.
constexpr float kLuminanceCaution = 0.85f;
constexpr float kColorCaution = 2.0f;

/// In variances of the noise. Two noisy copies of one block differ by 2.
constexpr float kNoisyIndifference = 2.2f;
constexpr float kPilotIndifference = 0.25f;

/// The energy, in variances of the noise, from which the colour of a group's detail is believed.
constexpr float kColorDoubt = 10;

/// `value` where `test` is negative, else 0. A comparison would be compiled for the oldest vector unit only.
Row whereNegative(const Row& test, const Row& value)
{
    return Row(Bits(value) & (Bits(test) >> 31));
}

/// Scales each coefficient by `gainOf(axis, block, row)`. Gives each axis a weight: the less noise is left in a group,
/// the more it counts.
template <typename Gain>
PerChannel shrink(GroupSpectrum& spectrum, const NoiseSpectrum& noise, Gain gainOf)
{
    PerChannel weights;
    for (int axis = 0; axis < 3; ++axis) {
        const Block& variances = noise.variances[axis];
        Row left{variances[0][0]};
        for (int i = 0; i < spectrum.size(); ++i) {
            for (int y = 0; y < kBlockSize; ++y) {
                const Row gain = gainOf(axis, i, y);
                spectrum[axis][i][y] *= gain;
                left += gain * gain * variances[y];
            }
        }
        weights[axis] = 1 / sumOf(left);
    }
    return weights;
}

void paint(GroupSpectrum& spectrum, const PerChannel& means, const PerChannel& weights, Canvases& canvases)
{
    spectrum.exchangeMeans(means);
    for (int axis = 0; axis < 3; ++axis)
        spectrum.paint(axis, weights[axis], canvases[axis]);
}

ARVO_VECTORIZED void threshold(const OpponentTile& noisy, const Group& group, const NoiseSpectrum& noise,
                               Canvases& canvases)
{
    GroupSpectrum spectrum(noisy, group);
    const PerChannel means = spectrum.exchangeMeans({});
    const PerChannel mirror = spectrum.findMirror(kColorDoubt * noise.variances[kLuminance][0][0]);
    spectrum.reflect(mirror);
    const PerChannel weights = shrink(spectrum, noise, [&](int axis, int i, int y) {
        const float limit = axis == kLuminance ? kLuminanceThreshold : kColorThreshold;
        const Row value = spectrum[axis][i][y];
        return whereNegative(limit * limit * noise.variances[axis][y] - value * value, Row{} + 1);
    });
    spectrum.reflect(mirror);
    paint(spectrum, means, weights, canvases);
}

ARVO_VECTORIZED void wienerFilter(const OpponentTile& noisy, const OpponentTile& pilot, const Group& group,
                                  const NoiseSpectrum& noise, Canvases& canvases)
{
    GroupSpectrum spectrum(noisy, group), clean(pilot, group);
    // The pilot has its means from the coarser scales, which saw more of the surroundings than a group does.
    const PerChannel means = clean.exchangeMeans({});
    const PerChannel mirror = clean.findMirror(kColorDoubt * noise.variances[kLuminance][0][0]);
    spectrum.reflect(mirror);
    clean.reflect(mirror);
    const PerChannel weights = shrink(spectrum, noise, [&](int axis, int i, int y) {
        const float caution = axis == kLuminance ? kLuminanceCaution : kColorCaution;
        const Row signal = clean[axis][i][y] * clean[axis][i][y];
        return signal / (signal + caution * noise.variances[axis][y]);
    });
    spectrum.reflect(mirror);
    paint(spectrum, means, weights, canvases);
}

bool touches(const Group& group, const Area& area)
{
    return std::any_of(group.corners.begin(), group.corners.begin() + group.size, [&](const Group::Corner& corner) {
        return !area.intersected({corner.x, corner.y, kBlockSize, kBlockSize}).isEmpty();
    });
}

} // namespace

OpponentTile filterBlocks(const OpponentTile& noisy, const OpponentTile* pilot, const NoiseSpectrum& noise,
                          const Pass& pass, const Area& area, const std::stop_token& stop)
{
    const Area input = area.grown(pass.border());
    Canvases canvases{Canvas(input, area), Canvas(input, area), Canvas(input, area)};
    const Plane& guide = (pilot ? *pilot : noisy)[kLuminance];
    const float indifference = noise.meanVariance(kLuminance) * (pilot ? kPilotIndifference : kNoisyIndifference);

    const Area covered = input.grown(-pass.searchRadius());
    const auto firstOnGrid = [&](int position) { return Imaging::ceilDiv(position, pass.step) * pass.step; };
    const int firstX = firstOnGrid(covered.x);
    const int lastX = covered.right() - kBlockSize;
    std::vector<Group> groups(lastX < firstX ? 0 : (lastX - firstX) / pass.step + 1);
    RowMatcher matcher(pass.groupSize, indifference);
    for (int y = firstOnGrid(covered.y); y + kBlockSize <= covered.bottom(); y += pass.step) {
        Imaging::throwIfStopped(stop);
        for (Canvas& canvas : canvases)
            canvas.finishRowsAbove(y - pass.searchRadius());
        if (pass.groupSize > 1)
            matcher.match(guide, firstX, y, pass.step, groups);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const int x = firstX + int(i) * pass.step;
            if (pass.groupSize == 1)
                groups[i] = {{{{x, y}}}, 1};
            const Group& group = groups[i];
            if (!touches(group, area))
                continue;
            if (pilot)
                wienerFilter(noisy, *pilot, group, noise, canvases);
            else
                threshold(noisy, group, noise, canvases);
        }
    }

    OpponentTile filtered;
    for (int axis = 0; axis < 3; ++axis)
        filtered[axis] = canvases[axis].takeResult();
    return filtered;
}

} // namespace Arvo::Denoise
