#pragma once

#include "engine/correction/denoise/BlockMatching.h"
#include "engine/correction/denoise/Dct.h"
#include "engine/correction/denoise/PixelLoop.h"

namespace Arvo::Denoise {

/// Averages overlapping blocks that arrive from top to bottom. Only the rows still being painted are held, in a ring
/// that stays in the cache.
class Canvas
{
public:
    /// Blocks lie within `painted`; `wanted` is the part of it that becomes the result, or that is written into `into`,
    /// where given, which covers it.
    Canvas(const Area& painted, const Area& wanted, Plane* into = nullptr);

    /// What each sample of a block of `weight` counts for. Blocks fade towards their edges, so that none leaves an
    /// outline.
    static Block windowFor(float weight)
    {
        constexpr Row kTaper{0.35f, 0.65f, 0.88f, 1, 1, 0.88f, 0.65f, 0.35f};
        Block window;
        for (int i = 0; i < kBlockSize; ++i)
            window[i] = kTaper * (kTaper[i] * weight);
        return window;
    }

    void add(const Block& block, int x, int y, float weight) { add(block, x, y, windowFor(weight)); }

    /// The same with windowFor(weight), which a group's blocks share.
    void add(const Block& block, int x, int y, const Block& window)
    {
        float* const sums = &m_sums.at(x, 0);
        float* const weights = &m_weights.at(x, 0);
        const std::ptrdiff_t stride = m_sums.stride();
        for (int i = 0; i < kBlockSize; ++i) {
            addToRow(sums + ringRow(y + i) * stride, block[i] * window[i]);
            addToRow(weights + ringRow(y + i) * stride, window[i]);
        }
    }

    /// Says that no further block will begin above `y`. Until the next call, none may reach kRingRows below it.
    void finishRowsAbove(int y);

    /// Empty where the result went into a plane given.
    Plane takeResult();

private:
    static constexpr int kRingRows = 32;
    static_assert(kRingRows >= kBlockSize + 2 * kSearchRadius);

    static int ringRow(int y) { return y & (kRingRows - 1); }

    Plane m_sums;
    Plane m_weights;
    Area m_wanted;
    Plane m_result;
    Plane* m_out;
    int m_firstOpenRow;
};

} // namespace Arvo::Denoise
