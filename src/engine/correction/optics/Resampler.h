#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/imaging/Plane.h"
#include "engine/correction/optics/RadialMap.h"

namespace Arvo::Optics {

/// Straightens, aligns the colours and evens the light in a single Lanczos resampling, on images reduced by 2^level.
class Resampler
{
public:
    /// The map must outlive it.
    Resampler(const RadialMap& map, int level);

    /// The part of the source that `area` is made from. It may reach a few pixels outside the image.
    Imaging::Area sourceArea(const Imaging::Area& area) const;

    /// `source` covers `sourceArea(area)`.
    Imaging::RgbTile resample(Imaging::RgbTile source, const Imaging::Area& area) const;

    /// Pixel coordinates at this level. The centre of the first pixel is 0.
    struct Frame
    {
        float centreX;
        float centreY;
        float sourceCentreX;
        float sourceCentreY;
        float entriesPerPixel;
        const RadialMap::Entry* entries;
        int lastEntry;
    };

private:
    const RadialMap& m_map;
    Imaging::Area m_source;
    Frame m_frame;
};

} // namespace Arvo::Optics
