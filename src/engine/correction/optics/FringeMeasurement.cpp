#include "engine/correction/optics/FringeMeasurement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace Arvo::Optics {

using Imaging::Area;
using Imaging::Channel;
using Imaging::Mosaic;
using Imaging::Plane;

namespace {

constexpr int kPatchesPerSide = 16;
constexpr int kPatchSize = 48;
/// Closer to the centre than this share of the half diagonal, the colours lie too near each other to measure.
constexpr double kInnermostRadius = 0.3;

/// Wide enough to fill the gaps of any colour filter, and to make an edge overlap its shifted copy.
constexpr float kBlur[]{0.018F, 0.105F, 0.368F, 0.779F, 1, 0.779F, 0.368F, 0.105F, 0.018F};
constexpr int kBlurRadius = 4;

constexpr float kClipped = 0.98F;
/// Below this, two colours show different things: noise, or the edge between two hues.
constexpr double kLeastCorrelation = 0.8;
constexpr std::size_t kFewestPatches = 8;

struct Direction
{
    float x;
    float y;
};

Plane blurred(const Plane& plane)
{
    const Area area = plane.area().grown(-kBlurRadius);
    Plane rows({area.x, plane.area().y, area.width, plane.height()});
    Plane result(area);
    const auto filter = [&](const float* first, std::ptrdiff_t step, float* out) {
        std::fill_n(out, area.width, 0.0F);
        for (const float weight : kBlur) {
            for (int x = 0; x < area.width; ++x)
                out[x] += weight * first[x];
            first += step;
        }
    };
    for (int y = plane.area().y; y < plane.area().bottom(); ++y)
        filter(plane.row(y), 1, rows.row(y));
    for (int y = area.y; y < area.bottom(); ++y)
        filter(rows.row(y - kBlurRadius), rows.stride(), result.row(y));
    return result;
}

/// One colour at every pixel, from its own samples alone: demosaicing would borrow edges from the others. The root
/// keeps highlights from outweighing everything else.
Plane smoothColor(const Plane& samples, const Imaging::ColorFilter& filter, Channel channel)
{
    const Area& area = samples.area();
    Plane values(area);
    Plane present(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            present.at(x, y) = filter.at(x, y) == channel ? 1 : 0;
            values.at(x, y) = present.at(x, y) * samples.at(x, y);
        }
    }
    Plane color = blurred(values);
    const Plane weights = blurred(present);
    for (int y = color.area().y; y < color.area().bottom(); ++y) {
        for (int x = 0; x < color.width(); ++x)
            color.row(y)[x] = std::sqrt(std::max(color.row(y)[x] / weights.row(y)[x], 0.0F));
    }
    return color;
}

Plane slopeOf(const Plane& plane, Direction direction)
{
    Plane slope(plane.area().grown(-1));
    const std::ptrdiff_t stride = plane.stride();
    for (int y = slope.area().y; y < slope.area().bottom(); ++y) {
        const float* in = plane.row(y) + 1;
        for (int x = 0; x < slope.width(); ++x)
            slope.row(y)[x] =
                (direction.x * (in[x + 1] - in[x - 1]) + direction.y * (in[x + stride] - in[x - stride])) / 2;
    }
    return slope;
}

/// The first and second derivative of a colour, away from the centre of the image.
struct Edges
{
    Edges(const Plane& color, Direction outwards)
        : slope(slopeOf(color, outwards))
        , bend(slopeOf(slope, outwards))
    {}

    Plane slope;
    Plane bend;
};

double dot(const Plane& a, const Plane& b, const Area& area)
{
    double sum = 0;
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x)
            sum += a.at(x, y) * b.at(x, y);
    }
    return sum;
}

/// By how many pixels the colour's edges lie further out than green's. Two copies of an edge differ by their distance
/// times their mean derivative, which is solved for in the least squares.
std::optional<double> shiftOf(const Edges& color, const Edges& green)
{
    const auto sum = [&](const Plane& a, const Plane& b) { return dot(a, b, green.bend.area()); };
    const double greenEnergy = sum(green.slope, green.slope);
    const double colorEnergy = sum(color.slope, color.slope);
    if (!(sum(color.slope, green.slope) > kLeastCorrelation * std::sqrt(greenEnergy * colorEnergy)))
        return std::nullopt;

    const double k = std::sqrt(greenEnergy / colorEnergy);
    const double difference = k * k * sum(color.slope, color.bend) + k * sum(color.slope, green.bend)
                              - k * sum(green.slope, color.bend) - sum(green.slope, green.bend);
    const double bending =
        k * k * sum(color.bend, color.bend) + 2 * k * sum(color.bend, green.bend) + sum(green.bend, green.bend);
    // A mere gradient has a slope, but nothing by which to tell where it lies.
    constexpr double kLeastBending = 0.05;
    return bending > kLeastBending * greenEnergy ? std::optional(-2 * difference / bending) : std::nullopt;
}

bool hasClippedSample(const Plane& samples)
{
    for (int y = samples.area().y; y < samples.area().bottom(); ++y) {
        if (*std::max_element(samples.row(y), samples.row(y) + samples.width()) >= kClipped)
            return true;
    }
    return false;
}

/// By what share a colour is larger than green, at a radius that is 1 in the corner.
struct Reading
{
    double radiusSquared;
    double growth;
};

double quantile(std::vector<double> values, double share)
{
    const auto chosen = values.begin() + std::ptrdiff_t(share * double(values.size()));
    std::ranges::nth_element(values, chosen);
    return *chosen;
}

/// The median of the slopes between readings that lie well apart; 0 when too few do.
double trendOf(const std::vector<Reading>& readings)
{
    constexpr double kLeastDistance = 0.25;
    constexpr std::size_t kFewestPairs = 100;
    std::vector<double> slopes;
    for (const Reading& inner : readings) {
        for (const Reading& outer : readings) {
            if (const double distance = outer.radiusSquared - inner.radiusSquared; distance > kLeastDistance)
                slopes.push_back((outer.growth - inner.growth) / distance);
        }
    }
    return slopes.size() < kFewestPairs ? 0 : quantile(slopes, 0.5);
}

/// Fits one colour's three terms by medians, unless the readings scatter too much to be more than chance.
void fit(const std::vector<Reading>& readings, std::span<float, 3> terms)
{
    if (readings.size() < kFewestPatches)
        return;
    const double trend = trendOf(readings);
    std::vector<double> atCentre;
    atCentre.reserve(readings.size());
    for (const Reading& reading : readings)
        atCentre.push_back(reading.growth - trend * reading.radiusSquared);

    const double base = quantile(atCentre, 0.5);
    const double uncertainty = (quantile(atCentre, 0.75) - quantile(atCentre, 0.25)) / std::sqrt(readings.size());
    if (std::abs(base + trend / 2) > 2 * uncertainty) {
        terms[0] = float(1 + base);
        terms[2] = float(trend);
    }
}

} // namespace

FringeTerms measureFringes(const Mosaic& mosaic)
{
    const double halfDiagonal = std::hypot(mosaic.width, mosaic.height) / 2;
    std::vector<Reading> readings[3];
    for (int index = 0; index < kPatchesPerSide * kPatchesPerSide; ++index) {
        const int x = (2 * (index % kPatchesPerSide) + 1) * mosaic.width / (2 * kPatchesPerSide);
        const int y = (2 * (index / kPatchesPerSide) + 1) * mosaic.height / (2 * kPatchesPerSide);
        const double dx = x - mosaic.width / 2.0;
        const double dy = y - mosaic.height / 2.0;
        const double radius = std::hypot(dx, dy);
        const Area patch = Area{x, y, 0, 0}.grown(kPatchSize / 2);
        if (radius < kInnermostRadius * halfDiagonal || !mosaic.bounds().contains(patch))
            continue;
        const Plane samples = mosaic.read(patch);
        if (hasClippedSample(samples))
            continue;

        const Direction outwards{float(dx / radius), float(dy / radius)};
        const auto edges = [&](Channel channel) {
            return Edges(smoothColor(samples, mosaic.filter, channel), outwards);
        };
        const Edges green = edges(Imaging::Green);
        for (const Channel channel : {Imaging::Red, Imaging::Blue}) {
            if (const std::optional<double> shift = shiftOf(edges(channel), green))
                readings[channel].push_back({std::pow(radius / halfDiagonal, 2), *shift / radius});
        }
    }

    FringeTerms terms = kNoFringes;
    fit(readings[Imaging::Red], std::span(terms).first<3>());
    fit(readings[Imaging::Blue], std::span(terms).last<3>());
    return terms;
}

} // namespace Arvo::Optics
