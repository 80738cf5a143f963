#pragma once

#include "engine/correction/imaging/Plane.h"

#include <vector>

namespace Arvo::Learned {

using Imaging::Area;
using Imaging::Plane;

/// Channels over one area of a grid, in image coordinates of that grid. Each row has room on its right for the
/// overrun of a vector loop that reads two samples past a chunk of sixteen.
class Tensor
{
public:
    static constexpr int kOverrun = 2 + Plane::kRowAlignment;

    Tensor(int channels, const Area& area);

    const Area& area() const { return m_area; }
    int channels() const { return int(m_planes.size()); }
    std::ptrdiff_t stride() const { return m_planes.front().stride(); }

    float* row(int channel, int y) { return m_planes[channel].row(y); }
    const float* row(int channel, int y) const { return m_planes[channel].row(y); }
    float& at(int channel, int x, int y) { return m_planes[channel].at(x, y); }
    float at(int channel, int x, int y) const { return m_planes[channel].at(x, y); }

private:
    Area m_area;
    std::vector<Plane> m_planes;
};

} // namespace Arvo::Learned
