/*
 * Averages square blocks of 2^level by 2^level samples into single pixels, from a sensor mosaic or
 * from interleaved RGB pixels, and also serves a ready tile through the same stage interface. Both
 * averaging stages first add rows together column by column with addRow, and only then gather the
 * columns of a block, so the busiest loop runs straight through memory. They divide by the samples
 * really added. The stages hold references to their inputs, and rendering changes none of their
 * members.
 */
#include "engine/correction/render/Reduction.h"

#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

namespace Arvo::Render {
namespace {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;

// The two arrays must not overlap: __restrict promises this, which lets the compiler add several
// samples at once. The sums are added to, so the caller clears them first.
template <class Sample>
inline void addRow(const Sample* __restrict samples, float* __restrict sums, int count)
{
    for (int i = 0; i < count; ++i)
        sums[i] += samples[i];
}

class BinnedStage : public Imaging::Stage
{
public:
    BinnedStage(const Imaging::Mosaic& mosaic, int level)
        : m_mosaic(mosaic)
        , m_factor(1 << level)
    {}

    Area bounds() const override { return m_mosaic.bounds().reduced(m_factor); }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        // The mosaic is read in bands of about 64 sensor rows, which bounds the memory held at
        // once and the wait until a stop is noticed. At level 2 a band is 16 output rows; from
        // level 6 on it is a single one.
        constexpr int kBandSensorRows = 64;
        const int bandRows = Imaging::ceilDiv(kBandSensorRows, m_factor);
        RgbTile tile(area);
        for (int top = area.y; top < area.bottom(); top += bandRows) {
            Imaging::throwIfStopped(stop);
            // The last band is cut to the area, so that binRow never writes below the tile.
            const Area band = Area{area.x, top, area.width, bandRows}.intersected(area);
            const Plane samples = m_mosaic.read(band.enlarged(m_factor));
            for (int y = band.y; y < band.bottom(); ++y)
                binRow(samples, y, tile);
        }
        return tile;
    }

private:
    /// Rows of the same filter phase are added first, which leaves few samples to be sorted by colour.
    void binRow(const Plane& samples, int y, RgbTile& tile) const
    {
        const Area& area = tile.area();
        const int period = m_mosaic.filter.period();
        // Sums and counts are indexed from the left edge of the tile, not by image coordinates.
        std::vector<std::array<float, 3>> sums(area.width);
        std::vector<std::array<int, 3>> counts(area.width);
        std::vector<float> columns(samples.width());

        // Each pass takes the rows of the block that share one filter phase. With period 2 and
        // factor 4, output row 3 covers sensor rows 12 to 15, added as 12 + 14 and then 13 + 15.
        // Where the factor is below the period, every pass holds one row, and the minimum avoids
        // passes without rows.
        for (int first = y * m_factor; first < y * m_factor + std::min(period, m_factor); ++first) {
            std::ranges::fill(columns, 0.0f);
            int rows = 0;
            for (int row = first; row < (y + 1) * m_factor; row += period, ++rows)
                addRow(samples.row(row), columns.data(), samples.width());

            const int level = std::countr_zero(unsigned(m_factor));
            for (int phase = 0; phase < period; ++phase) {
                // After the addition, a column has one colour for the whole pass, so the filter is
                // asked once per phase rather than once per sample. The phase counts from the left
                // edge of the samples, hence the offset.
                const int channel = m_mosaic.filter.at(samples.area().x + phase, first);
                for (int x = phase; x < samples.width(); x += period) {
                    // The samples begin on a block edge, so the shift alone gives the output
                    // column.
                    sums[x >> level][channel] += columns[x];
                    counts[x >> level][channel] += rows;
                }
            }
        }
        for (int channel = 0; channel < 3; ++channel) {
            float* out = tile[channel].row(y);
            // Colours have different counts: a 2 by 2 Bayer block holds one red, two green and one
            // blue sample. The division relies on a count above zero for every channel.
            for (int x = 0; x < area.width; ++x)
                out[x] = sums[x][channel] / float(counts[x][channel]);
        }
    }

    const Imaging::Mosaic& m_mosaic;
    int m_factor;
};

template <class Sample>
class PixelStage : public Imaging::Stage
{
public:
    PixelStage(const PixelData& rgb, int level)
        : m_rgb(rgb)
        , m_factor(1 << level)
    {}

    Area bounds() const override { return fullBounds().reduced(m_factor); }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        RgbTile tile(area);
        std::vector<float> columns;
        for (int y = area.y; y < area.bottom(); ++y) {
            Imaging::throwIfStopped(stop);
            // Blocks at the right and bottom edges may reach past the image, so they are cut to
            // the pixels that exist.
            const Area blocks = Area{area.x, y, area.width, 1}.enlarged(m_factor).intersected(fullBounds());
            columns.assign(3 * std::size_t(blocks.width), 0.0f);
            for (int row = blocks.y; row < blocks.bottom(); ++row)
                addRow(m_rgb.Row<Sample>(row) + 3 * blocks.x, columns.data(), 3 * blocks.width);
            for (int channel = 0; channel < 3; ++channel)
                averageBlocks(&columns[channel], blocks, tile[channel].row(y));
        }
        return tile;
    }

private:
    Area fullBounds() const { return {0, 0, m_rgb.Width(), m_rgb.Height()}; }

    // Averages one channel, whose columns lie three floats apart. The divisor holds the rows, the
    // columns and the largest sample value: a 2 by 2 block of 8-bit samples at 255 has column sums
    // of 510, and 1020 / (2 * 510) gives 1. A last block cut to one column is divided by one
    // column, so the edge does not darken.
    void averageBlocks(const float* columns, const Area& blocks, float* out) const
    {
        const float columnScale = float(blocks.height) * std::numeric_limits<Sample>::max();
        for (int first = 0; first < blocks.width; first += m_factor) {
            const int count = std::min(m_factor, blocks.width - first);
            float sum = 0;
            for (int x = first; x < first + count; ++x)
                sum += columns[3 * x];
            *out++ = sum / (float(count) * columnScale);
        }
    }

    const PixelData& m_rgb;
    int m_factor;
};

class StoredStage : public Imaging::Stage
{
public:
    explicit StoredStage(const RgbTile& tile)
        : m_tile(tile)
    {}

    Area bounds() const override { return m_tile.area(); }

    RgbTile render(const Area& area, const std::stop_token&) const override
    {
        RgbTile tile(area);
        // The stored tile stays untouched for later calls; the caller gets a copy it may change.
        for (int channel = 0; channel < 3; ++channel)
            tile[channel].copyFrom(m_tile[channel]);
        return tile;
    }

private:
    const RgbTile& m_tile;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeBinnedStage(const Imaging::Mosaic& mosaic, int level)
{
    return std::make_unique<BinnedStage>(mosaic, level);
}

std::unique_ptr<Imaging::Stage> makePixelStage(const PixelData& rgb, int level)
{
    if (rgb.Type() == SampleType::UInt16)
        return std::make_unique<PixelStage<std::uint16_t>>(rgb, level);
    // Every type other than UInt16 is read as 8-bit samples.
    return std::make_unique<PixelStage<std::uint8_t>>(rgb, level);
}

std::unique_ptr<Imaging::Stage> makeStoredStage(const RgbTile& tile)
{
    return std::make_unique<StoredStage>(tile);
}

} // namespace Arvo::Render
