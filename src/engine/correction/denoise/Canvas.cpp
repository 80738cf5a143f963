/*
 * Turns the weighted sums that blocks leave in the ring into averages, row by row from the top,
 * and frees each row for a later one.
 */
#include "engine/correction/denoise/Canvas.h"

#include <algorithm>

namespace Arvo::Denoise {
namespace {

// Weights must be nonzero: a sample that no block covered would give 0 / 0.
ARVO_VECTORIZED void divide(const float* sums, const float* weights, float* __restrict out, int count)
{
    for (int x = 0; x < count; ++x)
        out[x] = sums[x] / weights[x];
}

} // namespace

Canvas::Canvas(const Area& painted, const Area& wanted, Plane* into)
    : m_sums({painted.x, 0, painted.width, kRingRows})
    , m_weights(m_sums.area())
    , m_wanted(wanted)
    , m_result(into ? Plane() : Plane(wanted))
    , m_out(into ? into : &m_result)
    , m_firstOpenRow(painted.y)
{
    m_sums.fill(0);
    m_weights.fill(0);
}

void Canvas::finishRowsAbove(int y)
{
    const Area& wanted = m_wanted;
    for (; m_firstOpenRow < y; ++m_firstOpenRow) {
        const int row = ringRow(m_firstOpenRow);
        // Rows painted outside `wanted` are only cleared.
        if (m_firstOpenRow >= wanted.y && m_firstOpenRow < wanted.bottom())
            divide(&m_sums.at(wanted.x, row), &m_weights.at(wanted.x, row), &m_out->at(wanted.x, m_firstOpenRow),
                   wanted.width);
        // Row 37 reuses the ring row of row 5 (37 & 31 = 5), so it must start from zero.
        std::fill_n(m_sums.row(row), m_sums.width(), 0.0f);
        std::fill_n(m_weights.row(row), m_weights.width(), 0.0f);
    }
}

Plane Canvas::takeResult()
{
    finishRowsAbove(m_wanted.bottom());
    return std::move(m_result);
}

} // namespace Arvo::Denoise
