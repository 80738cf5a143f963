#include "engine/correction/learned/BoxBlend.h"

#include "engine/correction/imaging/Vectorized.h"
#include "engine/correction/learned/CellLayers.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {
namespace {

constexpr int kColors = 3;

/// Adds `sign` times the sum of the `span` samples from each of `count` positions of `sums`, the sums of a row from
/// its left, to `columns`.
ARVO_VECTORIZED void addSpans(const double* sums, int span, double sign, int count, double* __restrict columns)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        columns[x] += sign * (sums[x + span] - sums[x]);
}

ARVO_VECTORIZED void scaleInto(const double* columns, double scale, int count, float* __restrict row)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        row[x] = float(columns[x] * scale);
}

/// The held answer's row, coded, in linear light.
ARVO_VECTORIZED void linearRow(const float* coded, int count, float* __restrict linear)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        linear[x] = quickLinearOf(coded[x]);
}

/// The red, green and blue of a row, in place, as brightness and the differences red - green and blue - green.
ARVO_VECTORIZED void toOpponent(int count, float* __restrict red, float* __restrict green, float* __restrict blue)
{
#pragma omp simd
    for (int x = 0; x < count; ++x) {
        const float r = red[x], g = green[x], b = blue[x];
        red[x] = (r + g + b) / 3;
        green[x] = r - g;
        blue[x] = b - g;
    }
}

ARVO_VECTORIZED void fromOpponent(int count, float* __restrict first, float* __restrict second, float* __restrict third)
{
#pragma omp simd
    for (int x = 0; x < count; ++x) {
        const float green = first[x] - (second[x] + third[x]) / 3;
        first[x] = green + second[x];
        third[x] = green + third[x];
        second[x] = green;
    }
}

/// One colour of a row: the softmax over the blurs of `gain` times their logits, the first's raised by `prior`, weighs
/// the blurs. `largest`, `power` and `total` are room for a row.
ARVO_VECTORIZED void blendRow(int count, int blurs, float gain, float prior, const float* const* logits,
                              const float* const* blurred, float* __restrict largest, float* __restrict power,
                              float* __restrict total, float* __restrict blend)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        largest[x] = gain * logits[0][x] + prior;
    for (int b = 1; b < blurs; ++b) {
        const float* logit = logits[b];
#pragma omp simd
        for (int x = 0; x < count; ++x) {
            const float value = gain * logit[x];
            largest[x] = value > largest[x] ? value : largest[x];
        }
    }
    for (int b = 0; b < blurs; ++b) {
        const float* logit = logits[b];
        const float raised = b == 0 ? prior : 0.0f;
// Of weights below e^-87 of the largest, nothing counts.
#pragma omp simd
        for (int x = 0; x < count; ++x) {
            const float value = gain * logit[x] + raised - largest[x];
            power[x] = value < -87.0f ? -87.0f : value;
        }
        const float* blur = blurred[b];
        if (b == 0) {
#pragma omp simd
            for (int x = 0; x < count; ++x) {
                const float weight = quickExp(power[x]);
                total[x] = weight;
                blend[x] = weight * blur[x];
            }
            continue;
        }
#pragma omp simd
        for (int x = 0; x < count; ++x) {
            const float weight = quickExp(power[x]);
            total[x] += weight;
            blend[x] += weight * blur[x];
        }
    }
#pragma omp simd
    for (int x = 0; x < count; ++x)
        blend[x] /= total[x];
}

/// The blend of a row coded, plus the residual, in linear light without the gain.
ARVO_VECTORIZED void finishRow(int count, const float* blend, const float* residual, float gain, float* __restrict out)
{
#pragma omp simd
    for (int x = 0; x < count; ++x)
        out[x] = quickLinearOf(quickCoded(blend[x]) + residual[x]) / gain;
}

/// Box blurs of a plane by running sums in double: the sums of each row from the left, then for each blur the sums
/// of its rows' spans down each column, moved a row at a time.
class BoxBlurs
{
public:
    /// `plane` covers `wanted` grown by the largest blur's reach.
    BoxBlurs(const Imaging::Plane& plane, const Area& wanted, int reach)
        : m_area(wanted.grown(reach))
        , m_wanted(wanted)
        , m_sums(std::size_t(m_area.height) * std::size_t(m_area.width + 1))
    {
        if (!plane.area().contains(m_area))
            throw std::logic_error("A blur reaches beyond the demosaicing network's answer");
        for (int y = m_area.y; y < m_area.bottom(); ++y) {
            double* sums = rowSums(y);
            const float* from = plane.row(y) + (m_area.x - plane.area().x);
            sums[0] = 0;
            for (int x = 0; x < m_area.width; ++x)
                sums[x + 1] = sums[x] + double(from[x]);
        }
    }

    /// A blur of edge 2 r + 1 over the rows of `wanted`, from its top: for each column of the present row, the sum
    /// over the blur's square.
    class Running
    {
    public:
        Running(const BoxBlurs& blurs, int reach)
            : m_blurs(blurs)
            , m_reach(reach)
            , m_scale(1.0 / (double(2 * reach + 1) * double(2 * reach + 1)))
            , m_columns(std::size_t(blurs.m_wanted.width), 0.0)
            , m_y(blurs.m_wanted.y)
        {
            for (int y = m_y - reach; y <= m_y + reach; ++y)
                addRow(y, 1);
        }

        /// The blur over the present row of `wanted`.
        void rowInto(float* row) const { scaleInto(m_columns.data(), m_scale, int(m_columns.size()), row); }

        void nextRow()
        {
            addRow(m_y + m_reach + 1, 1);
            addRow(m_y - m_reach, -1);
            ++m_y;
        }

    private:
        void addRow(int y, double sign)
        {
            if (y < m_blurs.m_area.y || y >= m_blurs.m_area.bottom())
                return;
            const double* sums = m_blurs.rowSums(y) + (m_blurs.m_wanted.x - m_blurs.m_area.x - m_reach);
            addSpans(sums, 2 * m_reach + 1, sign, int(m_columns.size()), m_columns.data());
        }

        const BoxBlurs& m_blurs;
        int m_reach;
        double m_scale;
        std::vector<double> m_columns;
        int m_y;
    };

private:
    const double* rowSums(int y) const
    {
        return m_sums.data() + std::size_t(y - m_area.y) * std::size_t(m_area.width + 1);
    }
    double* rowSums(int y) { return m_sums.data() + std::size_t(y - m_area.y) * std::size_t(m_area.width + 1); }

    Area m_area;
    Area m_wanted;
    std::vector<double> m_sums;
};

} // namespace

Imaging::RgbTile blendBlurs(const Imaging::RgbTile& held, const Tensor& answer, const Area& input,
                            const BlendRule& rule, const std::array<float, 3>& gains, const Area& wanted)
{
    const int count = int(rule.blurs.size()), width = wanted.width, block = Tensor::block();
    const int reach = *std::ranges::max_element(rule.blurs) / 2;
    // The held answer in linear light, in the colours that the blend weighs.
    const Area area = wanted.grown(reach);
    Imaging::RgbTile linear(area);
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int c = 0; c < kColors; ++c)
            linearRow(held[c].row(y) + (area.x - held.area().x), area.width, linear[c].row(y));
        if (rule.opponent)
            toOpponent(area.width, linear[0].row(y), linear[1].row(y), linear[2].row(y));
    }
    std::vector<BoxBlurs> sums;
    for (int c = 0; c < kColors; ++c)
        sums.emplace_back(linear[c], wanted, reach);
    std::vector<BoxBlurs::Running> blurs;
    blurs.reserve(std::size_t(kColors * count));
    for (int c = 0; c < kColors; ++c)
        for (int edge : rule.blurs)
            blurs.emplace_back(sums[std::size_t(c)], edge / 2);

    // Rows of room: the answer's channels, each blur, and the blend of each colour.
    const int channels = kColors * (1 + count);
    std::vector<float> room(std::size_t(channels + kColors * count + kColors + 3) * std::size_t(width));
    const auto rowOf = [&](int index) { return room.data() + std::ptrdiff_t(index) * width; };
    std::vector<const float*> logits(rule.blurs.size()), blurred(rule.blurs.size());
    Imaging::RgbTile colours(wanted);
    for (int y = wanted.y; y < wanted.bottom(); ++y) {
        // Each channel of the answer at the row's pixels, from their cells' 2 x 2 positions.
        const int cy = (y - input.y) / 2, dy = (y - input.y) % 2;
        for (int k = 0; k < channels; ++k) {
            const float* even = answer.row(k * 4 + dy * 2, cy) - std::ptrdiff_t(answer.area().x) * block;
            const float* odd = answer.row(k * 4 + dy * 2 + 1, cy) - std::ptrdiff_t(answer.area().x) * block;
            float* row = rowOf(k);
            for (int x = wanted.x; x < wanted.right(); ++x) {
                const int cx = (x - input.x) / 2;
                row[x - wanted.x] = ((x - input.x) % 2 ? odd : even)[std::ptrdiff_t(cx) * block];
            }
        }
        for (std::size_t b = 0; b < blurs.size(); ++b)
            blurs[b].rowInto(rowOf(channels + int(b)));
        for (int c = 0; c < kColors; ++c) {
            for (int b = 0; b < count; ++b) {
                logits[std::size_t(b)] = rowOf(kColors + c * count + b);
                blurred[std::size_t(b)] = rowOf(channels + c * count + b);
            }
            const int spare = channels + kColors * count;
            blendRow(width, count, rule.gain, rule.prior, logits.data(), blurred.data(), rowOf(spare), rowOf(spare + 1),
                     rowOf(spare + 2), rowOf(spare + 3 + c));
        }
        const int blends = channels + kColors * count + 3;
        float* blend[3] = {rowOf(blends), rowOf(blends + 1), rowOf(blends + 2)};
        if (rule.opponent)
            fromOpponent(width, blend[0], blend[1], blend[2]);
        for (int c = 0; c < kColors; ++c)
            finishRow(width, blend[c], rowOf(c), gains[std::size_t(c)], colours[c].row(y));
        for (BoxBlurs::Running& blur : blurs)
            blur.nextRow();
    }
    return colours;
}

} // namespace Arvo::Learned
