/*
 * Halves images with a smooth four-tap filter and merges a half-size result back into the
 * full-size one. Coarse pixel x is centred between fine pixels 2x and 2x + 1, and both directions
 * rely on that alignment. Fusing halves the fine tile, takes its difference from the coarse one,
 * and enlarges only that difference, so detail that halving loses stays as it was in the fine
 * tile.
 */
#include "engine/correction/denoise/Pyramid.h"

#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <vector>

namespace Arvo::Denoise {
namespace {

using Imaging::ceilDiv, Imaging::floorDiv;

// The weights 1, 3, 3, 1 over 8 add up to 1, so flat areas keep their level.
float binomial(float a, float b, float c, float d)
{
    return (a + d) * 0.125f + (b + c) * 0.375f;
}

// `in` points one row above and one column left of the first pair of fine pixels. Four rows are
// first merged into `scratch`, whose 2 * count + 2 values are just what the last output needs.
ARVO_VECTORIZED void halveRow(const float* in, std::ptrdiff_t stride, float* __restrict scratch, float* __restrict out,
                              int count)
{
    for (int x = 0; x < 2 * count + 2; ++x)
        scratch[x] = binomial(in[x], in[x + stride], in[x + 2 * stride], in[x + 3 * stride]);
    for (int x = 0; x < count; ++x)
        out[x] = binomial(scratch[2 * x], scratch[2 * x + 1], scratch[2 * x + 2], scratch[2 * x + 3]);
}

/// Writes the two pixels that lie between each pair of coarse columns.
ARVO_VECTORIZED void doubleRow(const float* near, const float* far, float* __restrict out, int count)
{
    // The two fine pixels lie a quarter and three quarters of the way between coarse centres,
    // hence the weights. `near` and `far` are blended the same way, so the nearest coarse pixel
    // counts 9/16 in all.
    for (int x = 0; x + 1 < count; ++x) {
        const float left = 0.75f * near[x] + 0.25f * far[x];
        const float right = 0.75f * near[x + 1] + 0.25f * far[x + 1];
        out[2 * x] = 0.75f * left + 0.25f * right;
        out[2 * x + 1] = 0.25f * left + 0.75f * right;
    }
}

/// Writes the rows of `coarse` from `top` to `bottom`.
void halveRows(const Plane& fine, Plane& coarse, int top, int bottom)
{
    const Area& area = coarse.area();
    std::vector<float> scratch(2 * area.width + 2);
    for (int y = top; y < bottom; ++y)
        halveRow(&fine.at(2 * area.x - 1, 2 * y - 1), fine.stride(), scratch.data(), coarse.row(y), area.width);
}

Plane halved(const Plane& fine, const Area& area)
{
    Plane coarse(area);
    halveRows(fine, coarse, area.y, area.bottom());
    return coarse;
}

// Keeps the coarse pixels whose four taps all lie inside. Fine columns 0 to 9 give coarse columns
// 1 to 3, which read 1 to 8. Rounding by floor and ceiling keeps this right for negative
// coordinates.
Area halvedArea(const Area& fine)
{
    const Area inner = fine.grown(-1);
    return Area::fromEdges(ceilDiv(inner.x, 2), ceilDiv(inner.y, 2), floorDiv(inner.right(), 2),
                           floorDiv(inner.bottom(), 2));
}

Plane doubled(const Plane& coarse)
{
    Plane fine(coarse.area().enlarged(2).grown(-1));
    for (int y = fine.area().y; y < fine.area().bottom(); ++y) {
        // An even row lies above the centre of its coarse row and an odd one below it: row 6
        // blends coarse rows 3 and 2, row 7 blends 3 and 4.
        const int near = floorDiv(y, 2);
        doubleRow(coarse.row(near), coarse.row(y == 2 * near ? near - 1 : near + 1), fine.row(y), coarse.width());
    }
    return fine;
}

} // namespace

OpponentTile halve(const OpponentTile& fine)
{
    const Area area = halvedArea(fine.area());
    OpponentTile coarse;
    for (int axis = 0; axis < 3; ++axis)
        coarse[axis] = halved(fine[axis], area);
    return coarse;
}

OpponentTile halveOnAllCores(const OpponentTile& fine)
{
    // Bands of rows, each row computed as halve computes it.
    constexpr int kBandRows = 32;
    const Area area = halvedArea(fine.area());
    OpponentTile coarse(area);
    // With 70 rows there are 3 bands and 9 tasks; task 7 is axis 1 from row 64, cut short at the
    // bottom. Tasks write separate rows or planes, so they share `coarse` without a lock.
    const int bands = ceilDiv(area.height, kBandRows);
    Imaging::parallelFor(3 * bands, [&](int index, const std::stop_token&) {
        const int axis = index % 3, top = area.y + index / 3 * kBandRows;
        halveRows(fine[axis], coarse[axis], top, std::min(top + kBandRows, area.bottom()));
    });
    return coarse;
}

OpponentTile fuse(const OpponentTile& fine, const OpponentTile& coarse, float share, const Area& area)
{
    const Area coarseArea = coarseAreaFor(area);
    const auto difference = [share](Window wanted, Window present) { return share * (wanted() - present()); };
    const auto sum = [](Window a, Window b) { return a() + b(); };
    OpponentTile fused;
    for (int axis = 0; axis < 3; ++axis) {
        // Where both scales agree the correction is zero, and a share of 0 leaves `fine` as it is.
        // `coarse` must cover coarseArea, whose extra border gives the interpolation neighbours at
        // the edges of `area`.
        const Plane correction = compute(coarseArea, difference, coarse[axis], halved(fine[axis], coarseArea));
        fused[axis] = compute(area, sum, fine[axis], doubled(correction));
    }
    return fused;
}

} // namespace Arvo::Denoise
