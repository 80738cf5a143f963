#include "engine/correction/learned/Tensor.h"

namespace Arvo::Learned {

Tensor::Tensor(int channels, const Area& area)
    : m_area(area)
{
    m_planes.reserve(channels);
    for (int channel = 0; channel < channels; ++channel)
        m_planes.emplace_back(Area{area.x, area.y, area.width + kOverrun, area.height});
}

} // namespace Arvo::Learned
