#include "engine/correction/learned/BoxBlend.h"

#include "engine/correction/imaging/Vectorized.h"
#include "engine/correction/learned/CellLayers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {
namespace {

constexpr int kColors = 3;
/// The rows of cells of a network's answer made at a time.
constexpr int kAnswerBand = 16;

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

/// The sums from the left of the rows of a coded tile's colours in linear light, in the colours that the blend weighs,
/// in double, over `wanted` grown by `reach`, made as the blurs come to them: a blur of that reach reads the rows
/// within it of the row it stands on and the next, and those above are let go of. Kept for the whole area, the sums
/// were a heap block of a few MiB for each colour of each part, which the heap kept long after.
class RowSums
{
public:
    RowSums(const Imaging::RgbTile& coded, bool opponent, const Area& wanted, int reach)
        : m_coded(coded)
        , m_opponent(opponent)
        , m_area(wanted.grown(reach))
        , m_wanted(wanted)
        , m_stride(std::size_t(m_area.width + 1))
        , m_rows(std::size_t(2 * reach + 2), m_area.y - 1)
        , m_sums(m_rows.size() * kColors * m_stride)
        , m_linear(kColors * std::size_t(m_area.width))
    {
        if (!coded.area().contains(m_area))
            throw std::logic_error("A blur reaches beyond what it blurs");
    }
    RowSums(const RowSums&) = delete;
    RowSums& operator=(const RowSums&) = delete;

    const Area& area() const { return m_area; }
    const Area& wanted() const { return m_wanted; }

    /// The sums of row `y` of `colour`, from the area's left edge: the first is zero.
    const double* row(int colour, int y)
    {
        const std::size_t slot = std::size_t(Imaging::floorMod(y, int(m_rows.size())));
        if (m_rows[slot] != y)
            make(slot, y);
        return m_sums.data() + (slot * kColors + std::size_t(colour)) * m_stride;
    }

private:
    void make(std::size_t slot, int y)
    {
        const int width = m_area.width;
        float* linear[kColors];
        for (int c = 0; c < kColors; ++c) {
            linear[c] = m_linear.data() + std::ptrdiff_t(c) * width;
            linearRow(m_coded[c].row(y) + (m_area.x - m_coded.area().x), width, linear[c]);
        }
        if (m_opponent)
            toOpponent(width, linear[0], linear[1], linear[2]);
        for (int c = 0; c < kColors; ++c) {
            double* sums = m_sums.data() + (slot * kColors + std::size_t(c)) * m_stride;
            sums[0] = 0;
            for (int x = 0; x < width; ++x)
                sums[x + 1] = sums[x] + double(linear[c][x]);
        }
        m_rows[slot] = y;
    }

    const Imaging::RgbTile& m_coded;
    bool m_opponent;
    Area m_area;
    Area m_wanted;
    std::size_t m_stride;
    /// The row that each slot holds.
    std::vector<int> m_rows;
    std::vector<double> m_sums;
    std::vector<float> m_linear;
};

/// A box blur of edge 2 r + 1 of one colour over the rows of `wanted`, from its top: for each column of the present
/// row, the sum over the blur's square.
class RunningBlur
{
public:
    RunningBlur(RowSums& sums, int colour, int reach)
        : m_sums(sums)
        , m_colour(colour)
        , m_reach(reach)
        , m_scale(1.0 / (double(2 * reach + 1) * double(2 * reach + 1)))
        , m_columns(std::size_t(sums.wanted().width), 0.0)
        , m_y(sums.wanted().y)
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
        const Area& area = m_sums.area();
        if (y < area.y || y >= area.bottom())
            return;
        const double* sums = m_sums.row(m_colour, y) + (m_sums.wanted().x - area.x - m_reach);
        addSpans(sums, 2 * m_reach + 1, sign, int(m_columns.size()), m_columns.data());
    }

    RowSums& m_sums;
    int m_colour;
    int m_reach;
    double m_scale;
    std::vector<double> m_columns;
    int m_y;
};

/// tanh of `gain` times each share, by quickExp, moves each blend that far towards the other's.
ARVO_VECTORIZED void moveTowards(int count, float gain, const float* share, const float* other, float* __restrict blend)
{
#pragma omp simd
    for (int x = 0; x < count; ++x) {
        float twice = 2 * gain * share[x];
        twice = twice < -80.0f ? -80.0f : twice > 80.0f ? 80.0f : twice;
        const float tanh = 1 - 2 / (quickExp(twice) + 1);
        blend[x] += tanh * (other[x] - blend[x]);
    }
}

/// The blurs of a coded tile in linear light, in the colours that the blend weighs, a row of `wanted` at a time.
class BlurredColours
{
public:
    BlurredColours(const Imaging::RgbTile& coded, std::span<const int> edges, bool opponent, const Area& wanted)
        : m_sums(coded, opponent, wanted, *std::ranges::max_element(edges) / 2)
    {
        m_blurs.reserve(std::size_t(kColors) * edges.size());
        for (int c = 0; c < kColors; ++c)
            for (int edge : edges)
                m_blurs.emplace_back(m_sums, c, edge / 2);
    }
    BlurredColours(const BlurredColours&) = delete;
    BlurredColours& operator=(const BlurredColours&) = delete;

    std::size_t size() const { return m_blurs.size(); }
    /// Each colour's blurs of the present row, colour by colour.
    void rowsInto(const std::function<float*(int)>& rowOf) const
    {
        for (std::size_t b = 0; b < m_blurs.size(); ++b)
            m_blurs[b].rowInto(rowOf(int(b)));
    }
    void nextRow()
    {
        for (RunningBlur& blur : m_blurs)
            blur.nextRow();
    }

private:
    RowSums m_sums;
    std::vector<RunningBlur> m_blurs;
};

/// Rows of room for one blend: the answer's channels, each blur, the blend of each colour and three to work in.
class BlendRows
{
public:
    BlendRows(const Imaging::RgbTile& coded, const AnswerRows& answer, std::span<const int> edges, bool opponent,
              const Area& input, const Area& wanted)
        : m_answer(answer)
        , m_input(input)
        , m_wanted(wanted)
        , m_count(int(edges.size()))
        , m_channels(kColors * (1 + m_count))
        , m_blurs(coded, edges, opponent, wanted)
        , m_room(std::size_t(m_channels + kColors * m_count + 3 + kColors) * std::size_t(wanted.width))
        , m_logits(edges.size())
        , m_blurred(edges.size())
    {}

    float* rowOf(int index) { return m_room.data() + std::ptrdiff_t(index) * m_wanted.width; }
    /// The first channels of the answer: the residual or the shares.
    float* first(int c) { return rowOf(c); }
    float* blend(int c) { return rowOf(m_channels + kColors * m_count + 3 + c); }

    /// The row's blend of each colour, by `rule`'s gain and prior.
    void blendRow(int y, const BlendRule& rule)
    {
        // Each channel of the answer at the row's pixels, from their cells' 2 x 2 positions.
        const int block = Tensor::block();
        const int cy = (y - m_input.y) / 2, dy = (y - m_input.y) % 2;
        const Tensor& answer = answerOn(cy);
        for (int k = 0; k < m_channels; ++k) {
            const float* even = answer.row(k * 4 + dy * 2, cy) - std::ptrdiff_t(answer.area().x) * block;
            const float* odd = answer.row(k * 4 + dy * 2 + 1, cy) - std::ptrdiff_t(answer.area().x) * block;
            float* row = rowOf(k);
            for (int x = m_wanted.x; x < m_wanted.right(); ++x) {
                const int cx = (x - m_input.x) / 2;
                row[x - m_wanted.x] = ((x - m_input.x) % 2 ? odd : even)[std::ptrdiff_t(cx) * block];
            }
        }
        m_blurs.rowsInto([&](int b) { return rowOf(m_channels + b); });
        const int spare = m_channels + kColors * m_count;
        for (int c = 0; c < kColors; ++c) {
            for (int b = 0; b < m_count; ++b) {
                m_logits[std::size_t(b)] = rowOf(kColors + c * m_count + b);
                m_blurred[std::size_t(b)] = rowOf(m_channels + c * m_count + b);
            }
            Learned::blendRow(m_wanted.width, m_count, rule.gain, rule.prior, m_logits.data(), m_blurred.data(),
                              rowOf(spare), rowOf(spare + 1), rowOf(spare + 2), blend(c));
        }
        m_blurs.nextRow();
    }

private:
    /// The band of the answer that holds the row of cells `cy`, the rows of wanted from the top.
    const Tensor& answerOn(int cy)
    {
        if (!m_band || cy >= m_band->area().bottom()) {
            const int last = (m_wanted.bottom() - 1 - m_input.y) / 2;
            m_band.emplace(m_answer(cy, std::min(cy + kAnswerBand, last + 1)));
        }
        return *m_band;
    }

    const AnswerRows& m_answer;
    std::optional<Tensor> m_band;
    Area m_input;
    Area m_wanted;
    int m_count;
    int m_channels;
    BlurredColours m_blurs;
    std::vector<float> m_room;
    std::vector<const float*> m_logits;
    std::vector<const float*> m_blurred;
};

} // namespace

Imaging::RgbTile blendBlurs(const Imaging::RgbTile& held, const AnswerRows& answer, const Area& input,
                            const BlendRule& rule, const std::array<float, 3>& gains, const Area& wanted,
                            const PassBlend* pass)
{
    const int width = wanted.width;
    BlendRows own(held, answer, rule.blurs, rule.opponent, input, wanted);
    std::optional<BlendRows> passed;
    if (pass)
        passed.emplace(pass->coded, pass->answer, pass->blurs, rule.opponent, input, wanted);
    Imaging::RgbTile colours(wanted);
    for (int y = wanted.y; y < wanted.bottom(); ++y) {
        own.blendRow(y, rule);
        float* blend[3] = {own.blend(0), own.blend(1), own.blend(2)};
        if (passed) {
            passed->blendRow(y, rule);
            for (int c = 0; c < kColors; ++c)
                moveTowards(width, rule.gain, passed->first(c), passed->blend(c), blend[c]);
        }
        if (rule.opponent)
            fromOpponent(width, blend[0], blend[1], blend[2]);
        for (int c = 0; c < kColors; ++c)
            finishRow(width, blend[c], own.first(c), gains[std::size_t(c)], colours[c].row(y));
    }
    return colours;
}

} // namespace Arvo::Learned
