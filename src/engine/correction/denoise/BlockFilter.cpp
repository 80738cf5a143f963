#include "engine/correction/denoise/BlockFilter.h"

#include "engine/correction/denoise/Canvas.h"
#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <vector>

namespace Arvo::Denoise {
namespace {

using Stack = std::array<Block, kMaxGroupSize>;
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

void butterfly(Block& a, Block& b)
{
    for (int y = 0; y < kBlockSize; ++y) {
        const Row sum = (a[y] + b[y]) * Details::kHalfRoot;
        b[y] = (a[y] - b[y]) * Details::kHalfRoot;
        a[y] = sum;
    }
}

/// The cosine transform of each block, then a Haar transform across them.
void transformGroup(const Plane& plane, const Group& group, Stack& stack)
{
    for (int i = 0; i < group.size; ++i)
        stack[i] = forwardDct(&plane.at(group.corners[i].x, group.corners[i].y), plane.stride());
    for (int span = 1; span < group.size; span *= 2) {
        for (int i = 0; i < group.size; i += 2 * span)
            butterfly(stack[i], stack[i + span]);
    }
}

/// `value` where `test` is negative, else 0. A comparison would be compiled for the oldest vector unit only.
Row whereNegative(const Row& test, const Row& value)
{
    return Row(Bits(value) & (Bits(test) >> 31));
}

/// Scales each coefficient by its gain, but never the group's mean. Gives the variance of the noise that is left.
template <typename Gain>
float shrink(Stack& stack, int size, const Block& variances, Gain gainOf)
{
    constexpr Row kMean{1};
    Row left{};
    for (int i = 0; i < size; ++i) {
        for (int y = 0; y < kBlockSize; ++y) {
            Row gain = gainOf(i, y);
            if (i == 0 && y == 0)
                gain += kMean * (1 - gain);
            stack[i][y] *= gain;
            left += gain * gain * variances[y];
        }
    }
    return sumOf(left);
}

void restoreGroup(Stack& stack, const Group& group, float weight, Canvas& canvas)
{
    for (int span = group.size / 2; span >= 1; span /= 2) {
        for (int i = 0; i < group.size; i += 2 * span)
            butterfly(stack[i], stack[i + span]);
    }
    for (int i = 0; i < group.size; ++i)
        canvas.add(inverseDct(stack[i]), group.corners[i].x, group.corners[i].y, weight);
}

ARVO_VECTORIZED void thresholdGroups(const Plane& noisy, const std::vector<Group>& groups, const Block& variances,
                                     float threshold, Canvas& canvas)
{
    alignas(64) Stack stack;
    for (const Group& group : groups) {
        transformGroup(noisy, group, stack);
        const float left = shrink(stack, group.size, variances, [&](int i, int y) {
            return whereNegative(threshold * threshold * variances[y] - stack[i][y] * stack[i][y], Row{} + 1);
        });
        restoreGroup(stack, group, 1 / left, canvas);
    }
}

ARVO_VECTORIZED void weighGroups(const Plane& noisy, const Plane& pilot, const std::vector<Group>& groups,
                                 const Block& variances, float caution, Canvas& canvas)
{
    alignas(64) Stack stack, clean;
    for (const Group& group : groups) {
        transformGroup(noisy, group, stack);
        transformGroup(pilot, group, clean);
        // The pilot has its mean from the coarser scales, which saw more of the surroundings than a group does.
        stack[0][0][0] = clean[0][0][0];
        const float left = shrink(stack, group.size, variances, [&](int i, int y) {
            const Row signal = clean[i][y] * clean[i][y];
            return signal / (signal + caution * variances[y]);
        });
        restoreGroup(stack, group, 1 / left, canvas);
    }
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
    std::array canvases{Canvas(input, area), Canvas(input, area), Canvas(input, area)};
    const Plane& guide = (pilot ? *pilot : noisy)[kLuminance];
    const float indifference = noise.meanVariance(kLuminance) * (pilot ? kPilotIndifference : kNoisyIndifference);

    const int reach = pass.groupSize > 1 ? kSearchRadius : 0;
    const Area covered = input.grown(-reach);
    const auto firstOnGrid = [&](int position) { return Imaging::ceilDiv(position, pass.step) * pass.step; };
    std::vector<Group> groups;
    for (int y = firstOnGrid(covered.y); y + kBlockSize <= covered.bottom(); y += pass.step) {
        Imaging::throwIfStopped(stop);
        groups.clear();
        for (int x = firstOnGrid(covered.x); x + kBlockSize <= covered.right(); x += pass.step) {
            const Group group =
                pass.groupSize > 1 ? matchBlocks(guide, x, y, pass.groupSize, indifference) : Group{{{{x, y}}}, 1};
            if (touches(group, area))
                groups.push_back(group);
        }
        for (int axis = 0; axis < 3; ++axis) {
            canvases[axis].finishRowsAbove(y - reach);
            if (pilot)
                weighGroups(noisy[axis], (*pilot)[axis], groups, noise.variances[axis],
                            axis == kLuminance ? kLuminanceCaution : kColorCaution, canvases[axis]);
            else
                thresholdGroups(noisy[axis], groups, noise.variances[axis],
                                axis == kLuminance ? kLuminanceThreshold : kColorThreshold, canvases[axis]);
        }
    }

    OpponentTile filtered;
    for (int axis = 0; axis < 3; ++axis)
        filtered[axis] = canvases[axis].takeResult();
    return filtered;
}

} // namespace Arvo::Denoise
