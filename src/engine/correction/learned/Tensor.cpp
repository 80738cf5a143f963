#include "engine/correction/learned/Tensor.h"

#include "engine/correction/learned/OneDnn.h"

#include <algorithm>

#include <dnnl.hpp>

namespace Arvo::Learned {

int Tensor::block()
{
    static const int channels = takesIn(dnnl::get_effective_cpu_isa(), dnnl::cpu_isa::avx512_core) ? 16 : 8;
    return channels;
}

Tensor::Tensor(int channels, const Area& area)
    : m_area(area)
    , m_channels(channels)
    , m_samples(Area{0, 0, int(std::ptrdiff_t(blockedChannels()) * area.height * area.width), 1})
{
    if (channels % m_block == 0)
        return;
    // The channels beyond the last are read, and weigh nothing, but must not be NaN.
    const int first = channels / m_block * m_block;
    for (int y = area.y; y < area.bottom(); ++y) {
        float* samples = row(first, y);
        for (int x = 0; x < area.width; ++x)
            std::fill(samples + x * m_block + channels % m_block, samples + (x + 1) * m_block, 0.0f);
    }
}

} // namespace Arvo::Learned
