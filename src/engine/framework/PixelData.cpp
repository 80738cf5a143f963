/*
 * Allocates zeroed pixel memory with padded rows and records how that went in a status instead of
 * throwing. Size and stride are set once the memory is there, so a failed image keeps its default
 * size.
 */
#include <arvo/PixelData.h>

#include <new>
#include <utility>

namespace Arvo {

namespace {

constexpr std::int64_t kRowAlignment = 16;
/// Far above any photograph, so that an absurd size fails here and not when its pages are touched.
constexpr std::int64_t kMaxBytes = std::int64_t{16} << 30;

} // namespace

int BytesPerSample(SampleType type)
{
    switch (type) {
    case SampleType::UInt8:
        return 1;
    case SampleType::UInt16:
        return 2;
    case SampleType::Float32:
        return 4;
    }
    return 0;
}

int SamplesPerPixel(SampleLayout layout)
{
    switch (layout) {
    case SampleLayout::RGB:
        return 3;
    case SampleLayout::BGRA:
        return 4;
    case SampleLayout::Undefined:
        break;
    }
    return 0;
}

PixelData::PixelData(SampleType type, SampleLayout layout, int width, int height, std::string name)
    : m_type(type)
    , m_layout(layout)
    , m_name(std::move(name))
{
    // Computed in 64 bits, as a wide row can exceed an int. An undefined layout has 0 samples,
    // which ends in the return below.
    const std::int64_t rowBytes = std::int64_t{width} * BytesPerSample(type) * SamplesPerPixel(layout);
    if (rowBytes <= 0 || height <= 0)
        return;

    // Rounds up to the alignment: 5 RGB pixels of 8 bits take 15 bytes and get 16; 6 of 16 bits
    // take 36 and get 48.
    const std::int64_t stride = (rowBytes + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    // Dividing the limit avoids a product of stride and height that could overflow.
    if (stride <= kMaxBytes / height)
        m_pixels.reset(static_cast<std::uint8_t*>(std::calloc(height, stride)));
    if (!m_pixels) {
        m_status = kOutOfMemory;
        return;
    }
    m_status = kOk;
    m_size = {width, height};
    m_stride = stride;
}

// As this is noexcept, a new expression that gets null skips the constructor and yields null, so
// callers must check the pointer.
void* PixelData::operator new(std::size_t size) noexcept
{
    return ::operator new(size, std::nothrow);
}

void PixelData::operator delete(void* pointer) noexcept
{
    ::operator delete(pointer);
}

} // namespace Arvo
