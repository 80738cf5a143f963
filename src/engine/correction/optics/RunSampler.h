#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/imaging/Plane.h"

namespace Arvo::Optics {

/// Some pixels of one row: the place in the source of each of their channels, and the gain that the channels share.
/// It is short enough to stay in the cache.
struct Run
{
    static constexpr int kCapacity = 64;

    int count;
    float x[3][kCapacity];
    float y[3][kCapacity];
    float gain[kCapacity];
};

/// The area that sampleRun may read for places within `places`.
Imaging::Area sampledArea(const Imaging::Area& places);

/// Interpolates a run into `out`, from (x, y) on. Places beyond `image` take the value at its edge. Unless
/// `colorsDiffer`, the places of green serve all channels.
void sampleRun(const Imaging::RgbTile& source, const Imaging::Area& image, const Run& run, bool colorsDiffer,
               Imaging::RgbTile& out, int x, int y);

} // namespace Arvo::Optics
