/*
 * Resamples a part of another stage to a new size, the two directions separately. For a requested
 * area, tapsOf lists which input columns and rows make each output pixel and with what weights,
 * spanOf turns the lists into the input area to render, and resize blends rows first and columns
 * second. Where both axes merely shift by whole pixels, the input is passed on without weighting.
 */
#include "engine/correction/render/ResizeStage.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace Arvo::Render {
namespace {

using Imaging::Area;
using Imaging::Plane;
using Imaging::RgbTile;

// A weighting curve, symmetric about the centre. The weight function is only meant for distances
// from 0 to the radius, and need not be normalised, since tapsOf divides by the total.
struct Kernel
{
    double radius;
    double (*weight)(double distance);
};

Kernel kernelOf(Interpolation interpolation)
{
    if (interpolation == Interpolation::Box)
        return {0.5, [](double) { return 1.0; }};
    if (interpolation == Interpolation::Bilinear)
        return {1, [](double d) { return 1 - d; }};
    // A cubic that is 1 at distance 0 and 0 at distances 1 and 2, so pixels that fall exactly on
    // input pixels keep their values. It is negative between 1 and 2, so results can go beyond the
    // range of the input near hard edges.
    return {2, [](double d) { return d < 1 ? (1.5 * d - 2.5) * d * d + 1 : ((2.5 - 0.5 * d) * d - 4) * d + 2; }};
}

/// The input pixels that make one output pixel.
struct Taps
{
    int first;
    std::vector<float> weights;

    int end() const { return first + int(weights.size()); }
};

// Positions are output pixels, and the taps are input coordinates that may lie outside the input.
// With start 0, step 2 and the bilinear kernel, position 0 has its centre at 0.5 and takes pixels
// -1 to 2 with weights 0.25, 0.75, 0.75, 0.25, which become 0.125, 0.375, 0.375, 0.125.
std::vector<Taps> tapsOf(const ResizeAxis& axis, const Kernel& kernel, int first, int count)
{
    // When shrinking, the kernel widens with the step so that no input pixel is skipped; when
    // enlarging, it keeps its own radius.
    const double spread = std::max(axis.step, 1.0);
    std::vector<Taps> all;
    for (int position = first; position < first + count; ++position) {
        // The halves convert between pixel edges, in which the axis is given, and pixel centres,
        // at which the samples lie.
        const double centre = axis.start + (position + 0.5) * axis.step - 0.5;
        Taps& taps = all.emplace_back(Taps{int(std::ceil(centre - kernel.radius * spread)), {}});
        for (int i = taps.first; i <= centre + kernel.radius * spread; ++i)
            taps.weights.push_back(float(kernel.weight(std::abs(i - centre) / spread)));
        // Dividing by the total keeps flat areas at their brightness, however the taps fall around
        // the centre.
        const float total = std::reduce(taps.weights.begin(), taps.weights.end());
        for (float& weight : taps.weights)
            weight /= total;
    }
    return all;
}

// The input must cover all the taps. Blending the rows first gives one line that serves every
// pixel of the output row.
void resize(const Plane& input, const std::vector<Taps>& columns, const std::vector<Taps>& rows, Plane& output)
{
    std::vector<float> blended(input.width());
    int y = output.area().y;
    for (const Taps& row : rows) {
        std::ranges::fill(blended, 0.0f);
        for (int source = row.first; source < row.end(); ++source) {
            const float weight = row.weights[source - row.first];
            std::transform(blended.begin(), blended.end(), input.row(source), blended.begin(),
                           [weight](float sum, float sample) { return sum + weight * sample; });
        }
        std::ranges::transform(columns, output.row(y++), [&](const Taps& column) {
            // Taps count in input coordinates, while the blended line begins at the left edge of
            // the input plane.
            return std::inner_product(column.weights.begin(), column.weights.end(),
                                      blended.begin() + (column.first - input.area().x), 0.0f);
        });
    }
}

// With start 10 and step 1, position 3 has its centre exactly on pixel 13, so a copy is enough. A
// fractional start still needs the kernel.
bool keepsPixels(const ResizeAxis& axis)
{
    return axis.step == 1 && axis.start == std::floor(axis.start);
}

class ResizeStage : public Imaging::Stage
{
public:
    ResizeStage(const Stage& input, const ResizeAxis& horizontal, const ResizeAxis& vertical, Kernel kernel)
        : m_input(input)
        , m_horizontal(horizontal)
        , m_vertical(vertical)
        , m_kernel(kernel)
    {}

    Area bounds() const override { return {0, 0, m_horizontal.size, m_vertical.size}; }

    int preferredTileSize() const override
    {
        // Divides by the larger step so that a tile asks the input for roughly its own preferred
        // size: 512 becomes 256 at step 2. Enlarging does not make tiles larger.
        return int(std::ceil(m_input.preferredTileSize() / std::max({m_horizontal.step, m_vertical.step, 1.0})));
    }

    // Taps can reach over the edge of the input, which has nothing to prepare there. The area must
    // not be empty, because spanOf reads the first and last taps.
    void prepare(const Area& area) const override { m_input.prepare(sourceArea(area).intersected(m_input.bounds())); }

    RgbTile render(const Area& area, const std::stop_token& stop) const override
    {
        if (keepsPixels(m_horizontal) && keepsPixels(m_vertical))
            return crop(area, stop);

        const std::vector<Taps> columns = tapsOf(m_horizontal, m_kernel, area.x, area.width);
        const std::vector<Taps> rows = tapsOf(m_vertical, m_kernel, area.y, area.height);
        const RgbTile source = Imaging::renderExtended(m_input, spanOf(columns, rows), stop);
        RgbTile tile(area);
        for (int channel = 0; channel < 3; ++channel)
            resize(source[channel], columns, rows, tile[channel]);
        return tile;
    }

private:
    /// What the pixels of `area` are made from.
    Area sourceArea(const Area& area) const
    {
        if (keepsPixels(m_horizontal) && keepsPixels(m_vertical))
            return area.moved(int(m_horizontal.start), int(m_vertical.start));
        return spanOf(tapsOf(m_horizontal, m_kernel, area.x, area.width),
                      tapsOf(m_vertical, m_kernel, area.y, area.height));
    }

    // Centres ascend with the position, so the first and last taps bound those in between.
    static Area spanOf(const std::vector<Taps>& columns, const std::vector<Taps>& rows)
    {
        return Area::fromEdges(columns.front().first, rows.front().first, columns.back().end(), rows.back().end());
    }

    RgbTile crop(const Area& area, const std::stop_token& stop) const
    {
        RgbTile tile = Imaging::renderExtended(m_input, sourceArea(area), stop);
        // The pixels arrive at input coordinates, and the tile must lie at the requested output
        // area.
        for (Plane& plane : tile)
            plane.moveTo(area.x, area.y);
        return tile;
    }

    const Stage& m_input;
    ResizeAxis m_horizontal;
    ResizeAxis m_vertical;
    Kernel m_kernel;
};

} // namespace

std::unique_ptr<Imaging::Stage> makeResizeStage(const Imaging::Stage& input, const ResizeAxis& horizontal,
                                                const ResizeAxis& vertical, Interpolation interpolation)
{
    return std::make_unique<ResizeStage>(input, horizontal, vertical, kernelOf(interpolation));
}

} // namespace Arvo::Render
