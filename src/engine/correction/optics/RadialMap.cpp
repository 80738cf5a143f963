#include "engine/correction/optics/RadialMap.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Arvo::Optics {

using Imaging::Area;

namespace {

constexpr int kEntries = 1024;
constexpr double kLargestFringe = 0.01;
constexpr double kSmallestGain = 0.5;
constexpr double kLargestGain = 8;

double polynomial(std::span<const float> terms, double x)
{
    double sum = 0;
    for (auto term = terms.rbegin(); term != terms.rend(); ++term)
        sum = sum * x + *term;
    return sum;
}

/// Like std::clamp, and the lower limit for what is not a number.
double limited(double value, double low, double high)
{
    return value >= low ? std::min(value, high) : low;
}

/// The recorded radius by the true one. A polynomial fitted to the frame may fold back near its corner, so the slope
/// is held within limits, which also makes the curve invertible.
class DistortionCurve
{
public:
    explicit DistortionCurve(const DistortionTerms& terms)
        : m_recorded(kSteps + 1, 0.0)
    {
        const auto raw = [&](int step) { return step * kStep * polynomial(terms, step * kStep); };
        for (int step = 1; step <= kSteps; ++step) {
            const double rise = limited(raw(step) - raw(step - 1), kGentlestSlope * kStep, kSteepestSlope * kStep);
            m_recorded[step] = m_recorded[step - 1] + rise;
        }
    }

    double recorded(double radius) const
    {
        const double position = radius / kStep;
        const int step = std::min(int(position), kSteps - 1);
        return std::lerp(m_recorded[step], m_recorded[step + 1], position - step);
    }

    /// How far outwards the correction moves a recorded point, as a factor.
    double stretch(double x, double y) const
    {
        const double radius = std::hypot(x, y);
        const auto above = std::upper_bound(m_recorded.begin() + 1, m_recorded.end() - 1, radius);
        const double share = (radius - above[-1]) / (*above - above[-1]);
        return (double(above - m_recorded.begin() - 1) + share) * kStep / radius;
    }

private:
    static constexpr int kSteps = 4096;
    static constexpr double kGentlestSlope = 0.3;
    static constexpr double kSteepestSlope = 3;
    static constexpr double kStep = 2.0 / kSteps;

    std::vector<double> m_recorded;
};

struct Offset
{
    double x;
    double y;
};

/// A quarter of the source's edge once it is straightened: from the middle of the right side over the corner to the
/// middle of the bottom.
std::vector<Offset> straightenedOutline(const DistortionCurve& curve, Offset corner)
{
    constexpr int kStepsPerSide = 256;
    std::vector<Offset> outline;
    for (int step = 0; step <= 2 * kStepsPerSide; ++step) {
        const double x = corner.x * std::min(2 * kStepsPerSide - step, kStepsPerSide) / kStepsPerSide;
        const double y = corner.y * std::min(step, kStepsPerSide) / kStepsPerSide;
        const double stretch = curve.stretch(x, y);
        outline.push_back({x * stretch, y * stretch});
    }
    return outline;
}

/// By how much the centred rectangle with this corner can grow before it meets the outline.
double roomFor(Offset corner, const std::vector<Offset>& outline)
{
    const auto reach = [&](Offset point) { return std::max(point.x / corner.x, point.y / corner.y); };
    double room = reach(outline.front());
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const Offset from = outline[i - 1];
        const Offset to = outline[i];
        room = std::min(room, reach(to));
        // The rectangle's corner may touch the outline between two of its points.
        const double before = from.x * corner.y - from.y * corner.x;
        const double after = to.x * corner.y - to.y * corner.x;
        if (before > 0 && after < 0)
            room = std::min(room, std::lerp(from.x, to.x, before / (before - after)) / corner.x);
    }
    return room;
}

Offset largestRectangle(Offset corner, const std::vector<Offset>& outline)
{
    constexpr int kShapes = 100;
    constexpr double kWideningPerShape = 1.003;
    // Within a barrel the best one touches the middle of all four sides.
    std::vector<Offset> candidates{{outline.front().x, outline.back().y}};
    for (int shape = -kShapes; shape <= kShapes; ++shape)
        candidates.push_back({corner.x * std::pow(kWideningPerShape, shape), corner.y});

    Offset best{0, 0};
    for (const Offset candidate : candidates) {
        const double room = roomFor(candidate, outline);
        if (candidate.x * candidate.y * room * room > best.x * best.y)
            best = {candidate.x * room, candidate.y * room};
    }
    return best;
}

/// Sizes differ from the source's by whole pixels on either side, so that the modes are crops of one another.
Area croppedBounds(const Area& source, CropMode mode, const std::vector<Offset>& outline, Offset corner, double pixel)
{
    const auto resized = [&](Offset reach, auto round) {
        const auto side = [&](int original, double half) {
            return std::max(original + 2 * int(round(half / pixel - original / 2.0)), 1);
        };
        return Area{0, 0, side(source.width, reach.x), side(source.height, reach.y)};
    };
    constexpr double kSlack = 0.01;
    switch (mode) {
    case CropMode::MaximumRectangle:
        return resized(largestRectangle(corner, outline), [](double n) { return std::floor(n + kSlack); });
    case CropMode::CompleteArea:
        return resized({std::ranges::max(outline, {}, &Offset::x).x, std::ranges::max(outline, {}, &Offset::y).y},
                       [](double n) { return std::ceil(n - kSlack); });
    case CropMode::OriginalRatio:
        break;
    }
    return source;
}

RadialMap::Entry entryAt(double recorded, double ratio, const Aberrations& aberrations)
{
    // Nothing was measured beyond the corner, where polynomials run wild.
    const double radius = std::min(recorded, 1.0);
    const auto fringed = [&](std::span<const float> terms) {
        return float(ratio * limited(polynomial(terms, radius), 1 - kLargestFringe, 1 + kLargestFringe));
    };
    const std::span fringes(aberrations.fringes);
    const double light = 1 + radius * radius * polynomial(aberrations.vignetting, radius * radius);
    return {{fringed(fringes.first(3)), float(ratio), fringed(fringes.last(3))},
            float(1 / limited(light, 1 / kLargestGain, 1 / kSmallestGain))};
}

} // namespace

RadialMap::RadialMap(const Aberrations& aberrations, const Area& source, CropMode cropMode)
    : m_source(source)
    , m_bounds(source)
    , m_hasFringes(aberrations.fringes != kNoFringes)
    , m_movesPixels(m_hasFringes || aberrations.distortion != kNoDistortion)
{
    const double halfDiagonal = std::hypot(source.width, source.height) / 2;
    const DistortionCurve curve(aberrations.distortion);

    // The size of a corrected pixel as a true radius.
    double pixel = 1 / halfDiagonal;
    if (aberrations.distortion != kNoDistortion) {
        const Offset corner{source.width * pixel / 2, source.height * pixel / 2};
        const std::vector<Offset> outline = straightenedOutline(curve, corner);
        pixel *= roomFor(corner, outline);
        m_bounds = croppedBounds(source, cropMode, outline, corner, pixel);
        m_hasBlackBorder = cropMode == CropMode::CompleteArea;
    }

    const double spacing = std::hypot(m_bounds.width, m_bounds.height) / 2 / (kEntries - 2);
    m_entriesPerPixel = float(1 / spacing);
    m_entries.reserve(kEntries);
    for (int index = 0; index < kEntries; ++index) {
        constexpr double kBesideTheCentre = 0.01;
        const double distance = std::max<double>(index, kBesideTheCentre) * spacing;
        const double recorded = curve.recorded(distance * pixel);
        m_entries.push_back(entryAt(recorded, recorded * halfDiagonal / distance, aberrations));
    }
}

} // namespace Arvo::Optics
