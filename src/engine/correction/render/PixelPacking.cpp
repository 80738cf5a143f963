/*
 * Writes rows of float samples into a pixel buffer of 8 or 16 bits. packPixels finds the address
 * of the first pixel, and packRow picks the sample type once, so that the loops run on one type
 * and one layout. canPackInto has to hold first, since every type but UInt16 is written as 8 bits.
 */
#include "engine/correction/render/PixelPacking.h"

#include "engine/correction/imaging/Vectorized.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Arvo::Render {
namespace {

// Clamps to 0 to 1, then rounds by adding a half and truncating: 0.5 in 8 bits is 127.5 + 0.5,
// which gives 128. NaN fails the comparison and becomes 0.
template <class Sample>
inline Sample quantized(float value)
{
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): nothing is negative here, and std::lround would not vectorise.
    return Sample(int((value > 0 ? std::min(value, 1.0f) : 0.0f) * std::numeric_limits<Sample>::max() + 0.5f));
}

// `out` must not overlap the inputs, as __restrict promises. A layout other than RGB is written as
// BGRA.
template <class Sample>
inline void pack(const std::array<const float*, 3>& rgb, std::ptrdiff_t step, int count, SampleLayout layout,
                 Sample* __restrict out)
{
    const auto [red, green, blue] = rgb;
    if (layout == SampleLayout::RGB) {
        for (std::ptrdiff_t x = 0; x < count; ++x) {
            out[3 * x] = quantized<Sample>(red[x * step]);
            out[3 * x + 1] = quantized<Sample>(green[x * step]);
            out[3 * x + 2] = quantized<Sample>(blue[x * step]);
        }
        return;
    }
    for (std::ptrdiff_t x = 0; x < count; ++x) {
        out[4 * x] = quantized<Sample>(blue[x * step]);
        out[4 * x + 1] = quantized<Sample>(green[x * step]);
        out[4 * x + 2] = quantized<Sample>(red[x * step]);
        out[4 * x + 3] = std::numeric_limits<Sample>::max();
    }
}

ARVO_VECTORIZED void packRow(std::array<const float*, 3> rgb, std::ptrdiff_t step, int count, SampleType type,
                             SampleLayout layout, void* out)
{
    if (type == SampleType::UInt16)
        pack(rgb, step, count, layout, static_cast<std::uint16_t*>(out));
    else
        pack(rgb, step, count, layout, static_cast<std::uint8_t*>(out));
}

} // namespace

bool canPackInto(const PixelData& buffer)
{
    return buffer.GetStatus() == PixelData::kOk && buffer.Type() != SampleType::Float32;
}

void* packPixels(const std::array<const float*, 3>& rgb, std::ptrdiff_t step, int count, PixelData& buffer, int x,
                 int y)
{
    // The offset counts bytes: x = 10 in 16-bit BGRA is 10 * 4 * 2 = 80. The caller keeps x +
    // count within the row.
    void* const out = buffer.Row(y) + x * SamplesPerPixel(buffer.Layout()) * BytesPerSample(buffer.Type());
    packRow(rgb, step, count, buffer.Type(), buffer.Layout(), out);
    return out;
}

} // namespace Arvo::Render
