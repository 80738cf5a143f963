#pragma once

#include "engine/correction/imaging/Plane.h"

#include <cstddef>

namespace Arvo::Learned {

using Imaging::Area;
using Imaging::Plane;

/// Channels over one area of a grid, in image coordinates of that grid, one after the other in one block of memory.
class Tensor
{
public:
    Tensor(int channels, const Area& area);

    const Area& area() const { return m_area; }
    int channels() const { return m_channels; }

    /// The distances between rows and between channels, in samples.
    std::ptrdiff_t stride() const { return m_samples.stride(); }
    std::ptrdiff_t channelStride() const { return stride() * m_area.height; }

    float* data() { return m_samples.row(0); }
    const float* data() const { return m_samples.row(0); }
    float* row(int channel, int y) { return m_samples.row(channel * m_area.height + y - m_area.y); }
    const float* row(int channel, int y) const { return m_samples.row(channel * m_area.height + y - m_area.y); }
    float at(int channel, int x, int y) const { return row(channel, y)[x - m_area.x]; }

private:
    Area m_area;
    int m_channels;
    Plane m_samples;
};

} // namespace Arvo::Learned
