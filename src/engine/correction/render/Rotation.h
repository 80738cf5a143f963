#pragma once

#include "engine/correction/imaging/Area.h"

namespace Arvo::Render {

/// Clockwise quarter turns of an image, seen from the turned side.
class Rotation
{
public:
    /// `unturned` is the whole image before the turns, which are 0 to 3.
    Rotation(const Imaging::Area& unturned, int quarterTurns)
        : m_width(unturned.width)
        , m_height(unturned.height)
        , m_turns(quarterTurns)
    {}

    Imaging::Area bounds() const
    {
        return m_turns % 2 ? Imaging::Area{0, 0, m_height, m_width} : Imaging::Area{0, 0, m_width, m_height};
    }

    /// Where an area of the turned image lay before.
    Imaging::Area unturned(const Imaging::Area& area) const
    {
        switch (m_turns) {
        case 1:
            return {area.y, m_height - area.right(), area.height, area.width};
        case 2:
            return {m_width - area.right(), m_height - area.bottom(), area.width, area.height};
        case 3:
            return {m_width - area.bottom(), area.x, area.height, area.width};
        default:
            return area;
        }
    }

    /// How far apart the samples of a turned row lie in an unturned plane.
    std::ptrdiff_t sampleStep(std::ptrdiff_t stride) const
    {
        const std::ptrdiff_t steps[] = {1, -stride, -1, stride};
        return steps[m_turns];
    }

private:
    int m_width;
    int m_height;
    int m_turns;
};

} // namespace Arvo::Render
