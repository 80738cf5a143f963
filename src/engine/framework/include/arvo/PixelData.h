#pragma once

#include <arvo/Geometry.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace Arvo {

enum class SampleType { UInt8 = 1, UInt16 = 2, Float32 = 3 };

/// The order of a pixel's samples in memory.
enum class SampleLayout {
    Undefined = 0,
    RGB = 9,
    /// Premultiplied. With 8-bit samples this is Qt's ARGB32.
    BGRA = 13,
};

/// 0 for an unknown type or layout.
int BytesPerSample(SampleType type);
int SamplesPerPixel(SampleLayout layout);

/// One plane of interleaved pixels, zeroed at first. Construction never throws: test GetStatus().
/// Threads may write to different rows at once.
class PixelData
{
public:
    enum Status { kOk = 0, kInvalidArgument, kOutOfMemory };

    PixelData(SampleType type, SampleLayout layout, int width, int height, std::string name = {});

    /// Null, not an exception, when memory runs out.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* pointer) noexcept;

    Status GetStatus() const { return m_status; }
    SampleType Type() const { return m_type; }
    SampleLayout Layout() const { return m_layout; }
    const std::string& Name() const { return m_name; }

    // All 0 when there are no pixels.
    Size GetSize() const { return m_size; }
    int Width() const { return m_size.width; }
    int Height() const { return m_size.height; }
    /// Bytes from one row to the next; a multiple of 16.
    std::ptrdiff_t Stride() const { return m_stride; }

    /// Null for any plane but 0.
    std::uint8_t* Buffer(int plane = 0) { return plane == 0 ? m_pixels.get() : nullptr; }
    const std::uint8_t* Buffer(int plane = 0) const { return plane == 0 ? m_pixels.get() : nullptr; }

    template <typename Sample = std::uint8_t>
    Sample* Row(int y)
    {
        return reinterpret_cast<Sample*>(Buffer() + y * m_stride);
    }

    template <typename Sample = std::uint8_t>
    const Sample* Row(int y) const
    {
        return reinterpret_cast<const Sample*>(Buffer() + y * m_stride);
    }

private:
    struct Free
    {
        void operator()(void* pointer) const { std::free(pointer); }
    };

    Status m_status = kInvalidArgument;
    SampleType m_type;
    SampleLayout m_layout;
    Size m_size;
    std::ptrdiff_t m_stride = 0;
    std::unique_ptr<std::uint8_t, Free> m_pixels;
    std::string m_name;
};

} // namespace Arvo
