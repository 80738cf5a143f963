#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/optics/Interpolation.h"
#include "engine/correction/optics/OpticsSettings.h"

#include <array>
#include <vector>

namespace Arvo::Optics {

/// Where each pixel of the corrected image lies in the source, and how much light it lost, by its distance from the
/// centre. Distances are in pixels at full size. Whatever a module holds, the values stay within sane limits.
class RadialMap
{
public:
    struct Entry
    {
        /// For red, green and blue: the offset from the source's centre over that from the corrected image's centre.
        std::array<float, 3> ratio;
        float gain;
    };

    RadialMap(const Aberrations& aberrations, const Imaging::Area& source, CropMode cropMode);

    const Imaging::Area& source() const { return m_source; }
    const Imaging::Area& bounds() const { return m_bounds; }

    /// False when only the brightness changes.
    bool movesPixels() const { return m_movesPixels; }
    bool hasFringes() const { return m_hasFringes; }
    /// Whether the corrected image shows places that the source does not have.
    bool hasBlackBorder() const { return m_hasBlackBorder; }

    /// Evenly spaced from the centre to beyond the corner of the corrected image.
    const std::vector<Entry>& entries() const { return m_entries; }
    float entriesPerPixel() const { return m_entriesPerPixel; }

private:
    Imaging::Area m_source;
    Imaging::Area m_bounds;
    bool m_hasFringes;
    bool m_movesPixels;
    bool m_hasBlackBorder = false;
    std::vector<Entry> m_entries;
    float m_entriesPerPixel = 0;
};

} // namespace Arvo::Optics
