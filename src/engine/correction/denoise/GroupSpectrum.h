#pragma once

#include "engine/correction/denoise/BlockMatching.h"
#include "engine/correction/denoise/Canvas.h"
#include "engine/correction/denoise/Dct.h"
#include "engine/correction/denoise/Opponent.h"

#include <array>
#include <cmath>

namespace Arvo::Denoise {

/// A group of blocks in all three colour axes, as the cosine transform of each block and a Haar transform across them.
/// Meant to be inlined into ARVO_VECTORIZED functions.
class GroupSpectrum
{
public:
    using Stack = std::array<Block, kMaxGroupSize>;

    GroupSpectrum(const OpponentTile& tile, const Group& group)
        : m_group(group)
    {
        // Two blocks at a time, of whichever axes come next.
        const auto samples = [&](int axis, int i) { return &tile[axis].at(group.corners[i].x, group.corners[i].y); };
        inPairs(
            size(), 3,
            [&](int axis, int i, int otherAxis, int other) {
                forwardDcts(samples(axis, i), tile[axis].stride(), samples(otherAxis, other), tile[otherAxis].stride(),
                            m_stacks[axis][i], m_stacks[otherAxis][other]);
            },
            [&](int axis, int i) { m_stacks[axis][i] = forwardDct(samples(axis, i), tile[axis].stride()); });
        for (int axis = 0; axis < 3; ++axis)
            haar<true>(m_stacks[axis]);
    }

    int size() const { return m_group.size; }
    Stack& operator[](int axis) { return m_stacks[axis]; }

    /// Puts other means in place of the group's own, and gives those.
    PerChannel exchangeMeans(const PerChannel& means)
    {
        PerChannel former;
        for (int axis = 0; axis < 3; ++axis) {
            Row& row = m_stacks[axis][0][0];
            former[axis] = row[0];
            row = Row{means[axis], row[1], row[2], row[3], row[4], row[5], row[6], row[7]};
        }
        return former;
    }

    /// The mirror that turns the colour of the group's detail into the luminance axis, as a normal of length root 2.
    /// On a red cloth the detail is red; mirrored, it lies in one axis and stands clearer of the noise. Detail with
    /// less energy than `doubt` counts as grey. The means must be 0.
    PerChannel findMirror(float doubt) const
    {
        Row products[3] = {};
        for (int i = 0; i < size(); ++i) {
            for (int y = 0; y < kBlockSize; ++y) {
                for (int axis = 0; axis < 3; ++axis)
                    products[axis] += m_stacks[kLuminance][i][y] * m_stacks[axis][i][y];
            }
        }
        const float energy = sumOf(products[0]) + doubt;
        const float a = sumOf(products[1]) / energy, b = sumOf(products[2]) / energy;
        const float length = std::sqrt(1 + a * a + b * b);
        const float scale = 1 / std::sqrt(length * (length + 1));
        return {(1 + length) * scale, a * scale, b * scale};
    }

    /// Doing it twice changes nothing.
    void reflect(const PerChannel& mirror)
    {
        if (pairsFit()) {
            reflectRows<RowPair>(mirror);
            return;
        }
        reflectRows<Row>(mirror);
    }

    /// Transforms all three axes back onto their canvases, which uses them up. The blocks go block by block, each
    /// to the canvas of each axis, so that a group of one block still transforms in pairs; each canvas gets its
    /// blocks in the same order as axis by axis, and so the same sums.
    void paint(const PerChannel& weights, std::array<Canvas, 3>& canvases)
    {
        for (int axis = 0; axis < 3; ++axis)
            haar<false>(m_stacks[axis]);
        const std::array<Block, 3> windows{Canvas::windowFor(weights[0]), Canvas::windowFor(weights[1]),
                                           Canvas::windowFor(weights[2])};
        const auto paintOne = [&](int i, int axis, const Block& samples) {
            canvases[axis].add(samples, m_group.corners[i].x, m_group.corners[i].y, windows[axis]);
        };
        inPairs(
            3, size(),
            [&](int i, int axis, int other, int otherAxis) {
                Block first, second;
                inverseDcts(m_stacks[axis][i], m_stacks[otherAxis][other], first, second);
                paintOne(i, axis, first);
                paintOne(other, otherAxis, second);
            },
            [&](int i, int axis) { paintOne(i, axis, inverseDct(m_stacks[axis][i])); });
    }

private:
    /// Calls `pair(outer, inner, nextOuter, nextInner)` for the positions of a loop over `outers` that runs a loop
    /// over `inners`, two at a time, and `single(outer, inner)` for the last if one is left.
    template <typename Pair, typename Single>
    static void inPairs(int inners, int outers, Pair pair, Single single)
    {
        int outer = 0, inner = 0;
        const auto advance = [&] {
            if (++inner == inners) {
                inner = 0;
                ++outer;
            }
        };
        while (outer < outers) {
            const int firstOuter = outer, firstInner = inner;
            advance();
            if (outer == outers) {
                single(firstOuter, firstInner);
                return;
            }
            pair(firstOuter, firstInner, outer, inner);
            advance();
        }
    }

    /// `Lanes` is a Row, or a RowPair of two rows at a time.
    template <typename Lanes>
    void reflectRows(const PerChannel& mirror)
    {
        constexpr int kRows = sizeof(Lanes) / sizeof(Row);
        for (int i = 0; i < size(); ++i) {
            for (int y = 0; y < kBlockSize; y += kRows) {
                const Lanes along = loadLanes<Lanes>(m_stacks[0][i][y]) * mirror[0]
                                    + loadLanes<Lanes>(m_stacks[1][i][y]) * mirror[1]
                                    + loadLanes<Lanes>(m_stacks[2][i][y]) * mirror[2];
                for (int axis = 0; axis < 3; ++axis)
                    storeLanes(m_stacks[axis][i][y], loadLanes<Lanes>(m_stacks[axis][i][y]) - along * mirror[axis]);
            }
        }
    }

    /// The Haar transform across a group of `kSize` blocks, or its inverse, a row or two at a time: each row of every
    /// block stays in registers through all the butterflies, which go in the same order as span by span.
    template <typename Lanes, int kSize, bool kForward>
    static void haarRows(Stack& stack)
    {
        constexpr int kRows = sizeof(Lanes) / sizeof(Row);
        for (int y = 0; y < kBlockSize; y += kRows) {
            Lanes rows[kSize];
#pragma GCC unroll 16
            for (int i = 0; i < kSize; ++i)
                rows[i] = loadLanes<Lanes>(stack[i][y]);
#pragma GCC unroll 4
            for (int level = 1; level < kSize; level *= 2) {
                const int span = kForward ? level : kSize / 2 / level;
#pragma GCC unroll 8
                for (int i = 0; i < kSize; i += 2 * span) {
                    const Lanes a = rows[i], b = rows[i + span];
                    rows[i] = (a + b) * kHalfRoot;
                    rows[i + span] = (a - b) * kHalfRoot;
                }
            }
#pragma GCC unroll 16
            for (int i = 0; i < kSize; ++i)
                storeLanes(stack[i][y], rows[i]);
        }
    }

    /// Groups hold a power of two of blocks.
    static_assert(kMaxGroupSize == 16);
    template <typename Lanes, bool kForward>
    void haarOfSize(Stack& stack) const
    {
        switch (size()) {
        case 2:
            return haarRows<Lanes, 2, kForward>(stack);
        case 4:
            return haarRows<Lanes, 4, kForward>(stack);
        case 8:
            return haarRows<Lanes, 8, kForward>(stack);
        case 16:
            return haarRows<Lanes, 16, kForward>(stack);
        default:
            return;
        }
    }

    template <bool kForward>
    void haar(Stack& stack) const
    {
        if (pairsFit())
            haarOfSize<RowPair, kForward>(stack);
        else
            haarOfSize<Row, kForward>(stack);
    }

    alignas(64) std::array<Stack, 3> m_stacks;
    const Group& m_group;
};

} // namespace Arvo::Denoise
