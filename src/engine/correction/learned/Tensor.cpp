#include "engine/correction/learned/Tensor.h"

#include <algorithm>

namespace Arvo::Learned {

Tensor::Tensor(int channels, const Area& area)
    : m_area(area)
    , m_channels(channels)
    , m_samples(Area{0, 0, int(std::ptrdiff_t(blockedChannels()) * area.height * area.width), 1})
{
    if (channels % kBlock == 0)
        return;
    // The channels beyond the last are read, and weigh nothing, but must not be NaN.
    const int first = channels / kBlock * kBlock;
    for (int y = area.y; y < area.bottom(); ++y) {
        float* samples = row(first, y);
        for (int x = 0; x < area.width; ++x)
            std::fill(samples + x * kBlock + channels % kBlock, samples + (x + 1) * kBlock, 0.0f);
    }
}

} // namespace Arvo::Learned
