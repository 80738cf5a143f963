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
    // The channels beyond the last are read, and weigh nothing, but must not be NaN. The last block's plane is one
    // run of memory: clearing it whole, its channels that the caller fills included, is one call rather than one
    // for each position.
    std::fill_n(row(channels / m_block * m_block, area.y), std::size_t(area.height) * area.width * m_block, 0.0f);
}

} // namespace Arvo::Learned
