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
        for (int axis = 0; axis < 3; ++axis) {
            const Plane& plane = tile[axis];
            for (int i = 0; i < size(); ++i)
                m_stacks[axis][i] = forwardDct(&plane.at(group.corners[i].x, group.corners[i].y), plane.stride());
            for (int span = 1; span < size(); span *= 2)
                butterflies(m_stacks[axis], span);
        }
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
        for (int i = 0; i < size(); ++i) {
            for (int y = 0; y < kBlockSize; ++y) {
                const Row along =
                    m_stacks[0][i][y] * mirror[0] + m_stacks[1][i][y] * mirror[1] + m_stacks[2][i][y] * mirror[2];
                for (int axis = 0; axis < 3; ++axis)
                    m_stacks[axis][i][y] -= along * mirror[axis];
            }
        }
    }

    /// Transforms one axis back, which uses it up.
    void paint(int axis, float weight, Canvas& canvas)
    {
        for (int span = size() / 2; span >= 1; span /= 2)
            butterflies(m_stacks[axis], span);
        for (int i = 0; i < size(); ++i)
            canvas.add(inverseDct(m_stacks[axis][i]), m_group.corners[i].x, m_group.corners[i].y, weight);
    }

private:
    void butterflies(Stack& stack, int span) const
    {
        for (int i = 0; i < size(); i += 2 * span) {
            for (int y = 0; y < kBlockSize; ++y) {
                const Row a = stack[i][y], b = stack[i + span][y];
                stack[i][y] = (a + b) * kHalfRoot;
                stack[i + span][y] = (a - b) * kHalfRoot;
            }
        }
    }

    alignas(64) std::array<Stack, 3> m_stacks;
    const Group& m_group;
};

} // namespace Arvo::Denoise
