/*
 * Derives from the noise of each channel a matrix to three colour axes and one back, and applies
 * them to whole tiles. Both constructors set the densities before chooseAxes runs, since the axes
 * depend on them. The plain conversions use one matrix each; remeasure uses the inverse to predict
 * the mosaic from an estimate and the forward one to spread the error over the axes.
 */
#include "engine/correction/denoise/Opponent.h"

#include <cmath>

namespace Arvo::Denoise {
namespace {

PerChannel normalized(const PerChannel& v)
{
    const float length = std::hypot(v[0], v[1], v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

PerChannel cross(const PerChannel& a, const PerChannel& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

auto mixOf(const PerChannel& row)
{
    return [row](Window a, Window b, Window c) { return row[0] * a() + row[1] * b() + row[2] * c(); };
}

RgbTile multiply(const std::array<PerChannel, 3>& matrix, const RgbTile& in)
{
    RgbTile out;
    for (int i = 0; i < 3; ++i)
        out[i] = compute(in.area(), mixOf(matrix[i]), in[0], in[1], in[2]);
    return out;
}

} // namespace

OpponentBasis::OpponentBasis(const ColorFilter& filter, const PerChannel& sigmas)
    : m_filter(filter)
{
    // Counts over one whole period, so a 2 by 2 filter with two green sites gives densities of
    // 1/4, 1/2 and 1/4.
    const int sites = filter.period() * filter.period();
    for (int site = 0; site < sites; ++site)
        m_densities[filter.at(site % filter.period(), site / filter.period())] += 1 / float(sites);
    chooseAxes(sigmas);
}

OpponentBasis::OpponentBasis(const PerChannel& sigmas)
    : m_isFullColor(true)
    , m_densities{1, 1, 1}
{
    chooseAxes(sigmas);
}

void OpponentBasis::chooseAxes(const PerChannel& sigmas)
{
    // Each sigma must be above zero and each channel must have a site, because the inverse divides
    // by these values.
    PerChannel precision;
    for (int channel = 0; channel < 3; ++channel)
        precision[channel] = std::sqrt(m_densities[channel]) / sigmas[channel];

    // Equal red, green and blue, once scaled by the precision, point along this axis. The other
    // two are at right angles to it and so read zero for grey.
    const PerChannel grey = normalized(precision);
    const PerChannel redBlue = normalized({grey[2], 0, -grey[0]});
    const Matrix axes{grey, redBlue, cross(grey, redBlue)};
    for (int axis = 0; axis < 3; ++axis) {
        for (int channel = 0; channel < 3; ++channel) {
            // The axes are orthonormal, so the transposed axes with the precision divided out undo
            // this row without a general matrix inversion.
            m_forward[axis][channel] = axes[axis][channel] * precision[channel];
            m_inverse[channel][axis] = axes[axis][channel] / precision[channel];
        }
    }
}

OpponentTile OpponentBasis::fromRgb(const RgbTile& rgb) const
{
    return multiply(m_forward, rgb);
}

void OpponentBasis::fromRgbInto(const RgbTile& rgb, OpponentTile& into) const
{
    for (int i = 0; i < 3; ++i)
        computeInto(into[i], rgb.area(), mixOf(m_forward[i]), rgb[0], rgb[1], rgb[2]);
}

RgbTile OpponentBasis::toRgb(const OpponentTile& opponent) const
{
    return multiply(m_inverse, opponent);
}

OpponentTile OpponentBasis::remeasure(const OpponentTile& estimate, const Plane& mosaic) const
{
    const Area& area = estimate.area();
    // What an axis contributes to the one channel that the filter samples at each pixel.
    const auto shareOf = [&](int axis) {
        return SitePattern(area, [&](int x, int y) { return m_inverse[m_filter.at(x, y)][axis]; });
    };
    const auto surprise = [](Window sample, Window a, Window aShare, Window b, Window bShare, Window c, Window cShare) {
        return sample() - (a() * aShare() + b() * bShare() + c() * cShare());
    };
    const Plane residual =
        compute(area, surprise, mosaic, estimate[0], shareOf(0), estimate[1], shareOf(1), estimate[2], shareOf(2));

    OpponentTile measured;
    for (int axis = 0; axis < 3; ++axis) {
        // A channel is sampled at only part of the sites, so its residual is scaled up to make up
        // for the rest: at a density of 1/4 it counts four times. Where the estimate already
        // predicts the sample, nothing is added.
        const SitePattern gains(area, [&](int x, int y) {
            const int channel = m_filter.at(x, y);
            return m_forward[axis][channel] / m_densities[channel];
        });
        const auto add = [](Window value, Window rest, Window gain) { return value() + rest() * gain(); };
        measured[axis] = compute(area, add, estimate[axis], residual, gains);
    }
    return measured;
}

} // namespace Arvo::Denoise
