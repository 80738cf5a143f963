#include "engine/correction/learned/OneDnn.h"

namespace Arvo::Learned {

dnnl::memory::desc plain(const dnnl::memory::dims& dims, dnnl::memory::format_tag format)
{
    return {dims, dnnl::memory::data_type::f32, format};
}

dnnl::memory::desc blocks(int channels, const Area& area)
{
    return plain({1, channels, area.height, area.width},
                 Tensor::block() == 16 ? dnnl::memory::format_tag::nChw16c : dnnl::memory::format_tag::nChw8c);
}

Buffer allocate(const dnnl::memory::desc& layout, const Area& area)
{
    auto samples = std::make_shared<Plane>(Area{0, 0, int((layout.get_size() + sizeof(float) - 1) / sizeof(float)), 1});
    dnnl::memory memory(layout, cpu(), samples->row(0));
    return {std::move(samples), std::move(memory), area};
}

Buffer reordered(dnnl::stream& stream, Buffer from, const dnnl::memory::desc& layout)
{
    if (from.memory.get_desc() == layout)
        return from;
    Buffer to = allocate(layout);
    dnnl::reorder(from.memory, to.memory).execute(stream, from.memory, to.memory);
    return to;
}

} // namespace Arvo::Learned
