#include "engine/correction/denoise/BlockFilter.h"

#include "engine/correction/denoise/Canvas.h"
#include "engine/correction/denoise/GroupSpectrum.h"
#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Arvo::Denoise {
namespace {

using Canvases = std::array<Canvas, 3>;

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
template <typename Lanes>
Lanes whereNegative(const Lanes& test, const Lanes& value)
{
    using Bits [[gnu::vector_size(sizeof(Lanes))]] = int;
    return Lanes(Bits(value) & (Bits(test) >> 31));
}

/// Reflects the group by `mirror`, scales each coefficient by `gainOf.template operator()<Lanes>(axis, block, row,
/// reflected)`, for `Lanes` from that row on, and reflects it back: each value as those three steps give it one after
/// the other, in one sweep over the stacks. Gives each axis a weight: the less noise is left in a group, the more it
/// counts.
template <typename Lanes, typename Gain>
PerChannel shrinkRows(GroupSpectrum& spectrum, const PerChannel& mirror, const NoiseSpectrum& noise, Gain gainOf)
{
    constexpr int kRows = sizeof(Lanes) / sizeof(Row);
    const auto along = [&](const Lanes* values) {
        return values[0] * mirror[0] + values[1] * mirror[1] + values[2] * mirror[2];
    };
    Row left[3];
    for (int axis = 0; axis < 3; ++axis)
        left[axis] = Row{noise.variances[axis][0][0]};
    for (int i = 0; i < spectrum.size(); ++i) {
        for (int y = 0; y < kBlockSize; y += kRows) {
            Lanes values[3];
            for (int axis = 0; axis < 3; ++axis)
                values[axis] = loadLanes<Lanes>(spectrum[axis][i][y]);
            const Lanes in = along(values);
            for (int axis = 0; axis < 3; ++axis)
                values[axis] = values[axis] - in * mirror[axis];
            for (int axis = 0; axis < 3; ++axis) {
                const Lanes gain = gainOf.template operator()<Lanes>(axis, i, y, values[axis]);
                values[axis] = values[axis] * gain;
                addEachRow(left[axis], gain * gain * loadLanes<Lanes>(noise.variances[axis][y]));
            }
            const Lanes out = along(values);
            for (int axis = 0; axis < 3; ++axis)
                storeLanes(spectrum[axis][i][y], values[axis] - out * mirror[axis]);
        }
    }
    PerChannel weights;
    for (int axis = 0; axis < 3; ++axis)
        weights[axis] = 1 / sumOf(left[axis]);
    return weights;
}

/// Two rows at a time where pairs fit.
template <typename Gain>
PerChannel shrink(GroupSpectrum& spectrum, const PerChannel& mirror, const NoiseSpectrum& noise, Gain gainOf)
{
    return pairsFit() ? shrinkRows<RowPair>(spectrum, mirror, noise, gainOf)
                      : shrinkRows<Row>(spectrum, mirror, noise, gainOf);
}

void paint(GroupSpectrum& spectrum, const PerChannel& means, const PerChannel& weights, Canvases& canvases)
{
    spectrum.exchangeMeans(means);
    spectrum.paint(weights, canvases);
}

ARVO_VECTORIZED void threshold(const OpponentTile& noisy, const Group& group, const NoiseSpectrum& noise,
                               Canvases& canvases)
{
    GroupSpectrum spectrum(noisy, group);
    const PerChannel means = spectrum.exchangeMeans({});
    const PerChannel mirror = spectrum.findMirror(kColorDoubt * noise.variances[kLuminance][0][0]);
    const PerChannel weights = shrink(spectrum, mirror, noise, [&]<typename Lanes>(int axis, int, int y, Lanes value) {
        const float limit = axis == kLuminance ? kLuminanceThreshold : kColorThreshold;
        return whereNegative(limit * limit * loadLanes<Lanes>(noise.variances[axis][y]) - value * value, Lanes{} + 1);
    });
    paint(spectrum, means, weights, canvases);
}

/// A pilot's energy at each frequency of a block, in variances of the noise, blended with its neighbours' by a weight
/// of 1/4 beside it and 1/16 at its corners. A shrunk pilot keeps few coefficients, and a gain read from each alone
/// trusts the noise that one of them caught as much as the signal of the one beside it; detail spreads over
/// neighbouring frequencies, noise does not.
Block spreadEnergy(const Block& coefficients, const Block& variances)
{
    constexpr float kBeside = 0.25f;
    // What the weights add to at each place along a row; the edges have one neighbour.
    constexpr float kEdge = 1 + kBeside, kInside = 1 + 2 * kBeside;
    const Row across{kEdge, kInside, kInside, kInside, kInside, kInside, kInside, kEdge};
    Block rows;
    if (pairsFit()) {
        // Two rows at a time, each lane as alone.
        const RowPair acrossTwice = Details::joined(across, across), none{};
        for (int y = 0; y < kBlockSize; y += 2) {
            const RowPair c = loadLanes<RowPair>(coefficients[y]);
            const RowPair e = c * c / loadLanes<RowPair>(variances[y]);
            const RowPair left =
                __builtin_shufflevector(e, none, 16, 0, 1, 2, 3, 4, 5, 6, 16, 8, 9, 10, 11, 12, 13, 14);
            const RowPair right =
                __builtin_shufflevector(e, none, 1, 2, 3, 4, 5, 6, 7, 16, 9, 10, 11, 12, 13, 14, 15, 16);
            storeLanes(rows[y], (e + kBeside * (left + right)) / acrossTwice);
        }
    } else {
        for (int y = 0; y < kBlockSize; ++y) {
            const Row e = coefficients[y] * coefficients[y] / variances[y];
            const Row left{0, e[0], e[1], e[2], e[3], e[4], e[5], e[6]};
            const Row right{e[1], e[2], e[3], e[4], e[5], e[6], e[7], 0};
            rows[y] = (e + kBeside * (left + right)) / across;
        }
    }
    Block spread;
    spread[0] = (rows[0] + kBeside * rows[1]) * (1 / kEdge);
    for (int y = 1; y + 1 < kBlockSize; ++y)
        spread[y] = (rows[y] + kBeside * (rows[y - 1] + rows[y + 1])) * (1 / kInside);
    spread[kBlockSize - 1] = (rows[kBlockSize - 1] + kBeside * rows[kBlockSize - 2]) * (1 / kEdge);
    return spread;
}

/// With `spread`, the luminance's gains are read from the pilot's energy blended over neighbouring frequencies.
ARVO_VECTORIZED void wienerFilter(const OpponentTile& noisy, const OpponentTile& pilot, const Group& group,
                                  const NoiseSpectrum& noise, bool spread, Canvases& canvases)
{
    GroupSpectrum spectrum(noisy, group), clean(pilot, group);
    // The pilot has its means from the coarser scales, which saw more of the surroundings than a group does.
    const PerChannel means = clean.exchangeMeans({});
    const PerChannel mirror = clean.findMirror(kColorDoubt * noise.variances[kLuminance][0][0]);
    clean.reflect(mirror);
    // Colour keeps each coefficient's own energy: blending it too gained nothing.
    std::array<Block, kMaxGroupSize> energies;
    for (int i = 0; spread && i < clean.size(); ++i)
        energies[i] = spreadEnergy(clean[kLuminance][i], noise.variances[kLuminance]);
    const PerChannel weights = shrink(spectrum, mirror, noise, [&]<typename Lanes>(int axis, int i, int y, Lanes) {
        if (axis == kLuminance && spread) {
            const Lanes energy = loadLanes<Lanes>(energies[i][y]);
            return energy / (energy + kLuminanceCaution);
        }
        const float caution = axis == kLuminance ? kLuminanceCaution : kColorCaution;
        const Lanes coefficient = loadLanes<Lanes>(clean[axis][i][y]);
        const Lanes signal = coefficient * coefficient;
        return signal / (signal + caution * loadLanes<Lanes>(noise.variances[axis][y]));
    });
    paint(spectrum, means, weights, canvases);
}

bool touches(const Group& group, const Area& area)
{
    return std::any_of(group.corners.begin(), group.corners.begin() + group.size, [&](const Group::Corner& corner) {
        return !area.intersected({corner.x, corner.y, kBlockSize, kBlockSize}).isEmpty();
    });
}

} // namespace

namespace {

OpponentTile filterOnto(OpponentTile* into, const OpponentTile& noisy, const OpponentTile* pilot,
                        const NoiseSpectrum& noise, const Pass& pass, const Area& area, const std::stop_token& stop,
                        const Plane* guide, std::vector<Group>* groups)
{
    const Area input = area.grown(pass.border());
    const auto plane = [into](int axis) { return into ? &(*into)[axis] : nullptr; };
    Canvases canvases{Canvas(input, area, plane(0)), Canvas(input, area, plane(1)), Canvas(input, area, plane(2))};
    const Plane& matchedOn = guide ? *guide : (pilot ? *pilot : noisy)[kLuminance];
    const float indifference = noise.meanVariance(kLuminance) * (pilot ? kPilotIndifference : kNoisyIndifference);

    const Area covered = input.grown(-pass.searchRadius());
    const auto firstOnGrid = [&](int position) { return Imaging::ceilDiv(position, pass.step) * pass.step; };
    const int firstX = firstOnGrid(covered.x);
    const int lastX = covered.right() - kBlockSize;
    std::vector<Group> row(lastX < firstX ? 0 : (lastX - firstX) / pass.step + 1);
    RowMatcher matcher(pass.groupSize, indifference);
    for (int y = firstOnGrid(covered.y); y + kBlockSize <= covered.bottom(); y += pass.step) {
        Imaging::throwIfStopped(stop);
        for (Canvas& canvas : canvases)
            canvas.finishRowsAbove(y - pass.searchRadius());
        if (pass.groupSize > 1)
            matcher.match(matchedOn, firstX, y, pass.step, row);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int x = firstX + int(i) * pass.step;
            if (pass.groupSize == 1)
                row[i] = {{{{x, y}}}, 1};
            const Group& group = row[i];
            if (!touches(group, area))
                continue;
            if (groups)
                groups->push_back(group);
            // Blocks filtered alone keep each coefficient's own energy: there the blend lost faint regular detail,
            // such as the weave of a cloth in a clean photograph.
            if (pilot)
                wienerFilter(noisy, *pilot, group, noise, pass.groupSize > 1, canvases);
            else
                threshold(noisy, group, noise, canvases);
        }
    }

    OpponentTile filtered;
    for (int axis = 0; axis < 3; ++axis)
        filtered[axis] = canvases[axis].takeResult();
    return filtered;
}

} // namespace

OpponentTile filterBlocks(const OpponentTile& noisy, const OpponentTile* pilot, const NoiseSpectrum& noise,
                          const Pass& pass, const Area& area, const std::stop_token& stop, const Plane* guide,
                          std::vector<Group>* groups)
{
    return filterOnto(nullptr, noisy, pilot, noise, pass, area, stop, guide, groups);
}

void filterBlocksInto(OpponentTile& into, const OpponentTile& noisy, const OpponentTile* pilot,
                      const NoiseSpectrum& noise, const Pass& pass, const Area& area, const std::stop_token& stop)
{
    filterOnto(&into, noisy, pilot, noise, pass, area, stop, nullptr, nullptr);
}

} // namespace Arvo::Denoise
