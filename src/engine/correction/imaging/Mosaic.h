#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/imaging/Plane.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Arvo::Imaging {

enum Channel { Red, Green, Blue };

/// The repeating colour filter in front of a sensor.
class ColorFilter
{
public:
    static constexpr int kMaxPeriod = 6;

    /// The letters R, G and B of one period, row by row: 4 for Bayer, 36 for X-Trans.
    explicit ColorFilter(std::string_view pattern = "RGGB");

    int period() const { return m_period; }
    bool isXTrans() const { return m_period == kMaxPeriod; }

    /// Defined for every position, negative ones too.
    Channel at(int x, int y) const { return Channel(m_channels[floorMod(y, kMaxPeriod)][floorMod(x, kMaxPeriod)]); }

private:
    int m_period;
    std::array<std::array<std::uint8_t, kMaxPeriod>, kMaxPeriod> m_channels{};
};

/// The visible samples of a Bayer or X-Trans sensor, as the camera recorded them. Any thread may read it.
struct Mosaic
{
    /// One value for each position of a 6 x 6 block, row first.
    using BlackLevels = std::array<std::array<float, ColorFilter::kMaxPeriod>, ColorFilter::kMaxPeriod>;

    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; ///< In samples.
    std::shared_ptr<const std::uint16_t[]> samples;
    ColorFilter filter;
    BlackLevels black{};
    float white = 65535;
    std::array<float, 3> whiteBalance{1, 1, 1}; ///< The gains that make grey neutral; the smallest is 1.

    Area bounds() const { return {0, 0, width, height}; }
    const std::uint16_t* row(int y) const { return samples.get() + y * stride; }

    /// The samples of any area, scaled so that black is 0 and white is 1, without white balance. Noise below black
    /// stays negative; nothing exceeds 1. Beyond its edges the mosaic is mirrored, and `filter.at` holds there too.
    Plane read(const Area& area) const;
};

} // namespace Arvo::Imaging
