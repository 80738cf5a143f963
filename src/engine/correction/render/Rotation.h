#pragma once

#include "engine/correction/imaging/Area.h"

namespace Arvo::Render {

/// Clockwise quarter turns of an image, seen from the turned side; a mirrored image is flipped left to right before it
/// is turned, as the mirrored EXIF orientations are.
class Rotation
{
public:
    /// `unturned` is the whole image before the turns, which are 0 to 3.
    Rotation(const Imaging::Area& unturned, int quarterTurns, bool mirrored = false)
        : m_width(unturned.width)
        , m_height(unturned.height)
        , m_turns(quarterTurns)
        , m_mirrored(mirrored)
    {}

    Imaging::Area bounds() const
    {
        return m_turns % 2 ? Imaging::Area{0, 0, m_height, m_width} : Imaging::Area{0, 0, m_width, m_height};
    }

    /// Where an area of the turned image lay before.
    Imaging::Area unturned(const Imaging::Area& area) const
    {
        const Imaging::Area before = unturnedOnly(area);
        return m_mirrored ? Imaging::Area{m_width - before.right(), before.y, before.width, before.height} : before;
    }

    /// How far apart the samples of a turned row lie in an unturned plane.
    std::ptrdiff_t sampleStep(std::ptrdiff_t stride) const
    {
        const std::ptrdiff_t steps[] = {1, -stride, -1, stride};
        // The mirror reverses the unturned rows, which a turned row follows only after an even number of turns.
        return m_mirrored && m_turns % 2 == 0 ? -steps[m_turns] : steps[m_turns];
    }

private:
    Imaging::Area unturnedOnly(const Imaging::Area& area) const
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

    int m_width;
    int m_height;
    int m_turns;
    bool m_mirrored;
};

} // namespace Arvo::Render
