#pragma once

#include "engine/correction/imaging/Plane.h"

#include <cstddef>

namespace Arvo::Learned {

using Imaging::Area;
using Imaging::Plane;

/// Channels over one area of a grid, in image coordinates of that grid, in the layout that the network's layers read
/// and write: channels in blocks of block(), each block a plane of rows, and in a row the block's channels of a
/// position side by side. The channels that fill the last block are zero.
class Tensor
{
public:
    /// The channels of a block: 16 where oneDNN has its AVX-512 kernels, which read no others, and 8 elsewhere, where
    /// its kernels of AVX2 and SSE 4.1 read no others.
    static int block();

    Tensor(int channels, const Area& area);

    const Area& area() const { return m_area; }
    int channels() const { return m_channels; }
    /// The channels that the blocks hold, those that fill the last one included.
    int blockedChannels() const { return (m_channels + m_block - 1) / m_block * m_block; }

    float* data() { return m_samples.row(0); }
    const float* data() const { return m_samples.row(0); }

    /// The sample of `channel` at the area's left edge on row `y`; the next position's is block() further.
    float* row(int channel, int y) { return data() + offset(channel, m_area.x, y); }
    const float* row(int channel, int y) const { return data() + offset(channel, m_area.x, y); }
    float at(int channel, int x, int y) const { return data()[offset(channel, x, y)]; }

private:
    std::ptrdiff_t offset(int channel, int x, int y) const
    {
        const std::ptrdiff_t plane = channel / m_block * std::ptrdiff_t(m_area.height) + (y - m_area.y);
        return (plane * m_area.width + (x - m_area.x)) * m_block + channel % m_block;
    }

    Area m_area;
    int m_channels;
    int m_block = block();
    Plane m_samples;
};

} // namespace Arvo::Learned
