#include "engine/correction/learned/Tensor.h"

namespace Arvo::Learned {

Tensor::Tensor(int channels, const Area& area)
    : m_area(area)
    , m_channels(channels)
    , m_samples(Area{0, 0, area.width, channels * area.height})
{}

} // namespace Arvo::Learned
