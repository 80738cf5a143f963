/*
 * Measures brightness and noise in small square patches spread over an image. A basis of cosines
 * is built once for each colour, over just the sites which that colour has in a patch. The image
 * is then read in strips, one for each row of patches, and every patch is projected on the three
 * bases to split its power into low and high frequencies. The bases are built for a patch that
 * starts at the origin of the filter, so patches must start at whole periods from it.
 */
#include "engine/correction/denoise/PatchSurvey.h"

#include "engine/correction/denoise/PixelLoop.h"
#include "engine/correction/imaging/Parallel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace Arvo::Denoise {
namespace {

constexpr int kPatchEdge = 2 * ColorFilter::kMaxPeriod;
constexpr int kPatchPixels = kPatchEdge * kPatchEdge;
constexpr int kMaxPatches = 24'000;
constexpr float kBurntOut = 0.98f;

// The outer loop runs over the samples, so the inner one updates separate coefficients and can be
// vectorised without reordering a floating-point sum. This is why the matrix has a row for each
// site.
ARVO_VECTORIZED void project(const float* matrix, const float* samples, int count, float* __restrict coefficients)
{
    std::fill_n(coefficients, count, 0.0f);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < count; ++k)
            coefficients[k] += matrix[i * count + k] * samples[i];
    }
}

/// Cosines of rising frequency, made orthonormal over the sites that one colour has in a patch, whatever their layout.
class PatchBasis
{
public:
    // Lets basesOf make its array first and fill it from several threads.
    PatchBasis() = default;

    /// `filter` is left out for a full-colour image, which has every colour at each site.
    PatchBasis(const ColorFilter* filter, int channel)
    {
        for (int i = 0; i < kPatchPixels; ++i) {
            if (!filter || filter->at(i % kPatchEdge, i / kPatchEdge) == channel)
                m_sites.push_back({i % kPatchEdge, i / kPatchEdge});
        }
        // The constant has to come first, as `read` takes the mean from coefficient 0.
        append([](Site) { return 1.0; });
        // A mismatch between the two greens of a Bayer sensor is neither scene nor noise.
        if (filter && channel == Imaging::Green && !filter->isXTrans())
            append([](Site site) { return site.y % 2; });
        // 2 where the row parity of the greens was added above, otherwise 1.
        m_firstWave = int(m_vectors.size());

        std::vector<int> waves(kPatchPixels);
        std::iota(waves.begin(), waves.end(), 0);
        // Waves of equal frequency keep their order, so the two of frequency 1, one across and one
        // down, directly follow the constant. Those are the ones that kSlopes skips. Wave 0 is the
        // constant again, which `append` drops.
        std::ranges::stable_sort(waves, {}, [](int wave) { return std::hypot(wave % kPatchEdge, wave / kPatchEdge); });
        for (const int wave : waves)
            append([wave](Site site) { return cosine(wave % kPatchEdge, site.x) * cosine(wave / kPatchEdge, site.y); });

        const std::size_t count = m_sites.size();
        // Zero-filled, so if fewer vectors than sites were found, the spare columns give
        // coefficients of zero.
        m_matrix.resize(count * count);
        for (std::size_t k = 0; k < m_vectors.size(); ++k) {
            for (std::size_t i = 0; i < count; ++i)
                m_matrix[i * count + k] = float(m_vectors[k][i]);
        }
    }

    PatchReading read(const Plane& strip, int x) const
    {
        const int count = int(m_sites.size());
        // Only the first `count` entries are set, so nothing below may look beyond them.
        std::array<float, kPatchPixels> samples, coefficients;
        for (int i = 0; i < count; ++i)
            samples[i] = strip.at(x + m_sites[i].x, strip.area().y + m_sites[i].y);
        project(m_matrix.data(), samples.data(), count, coefficients.data());

        // An orthonormal basis leaves white noise with the same variance in each coefficient, so
        // the mean square over any range of them measures that variance. The range must not be
        // empty.
        const auto power = [&](int from, int to) {
            const float* first = coefficients.data() + from;
            return std::inner_product(first, first + (to - from), first, 0.0f) / float(to - from);
        };
        float lowest = samples[0], highest = samples[0];
        for (int i = 1; i < count; ++i) {
            lowest = std::min(lowest, samples[i]);
            highest = std::max(highest, samples[i]);
        }
        // With 36 sites, a full basis and one vector before the waves, coefficients 3 to 20 are
        // coarse and 21 to 35 are fine; 0 to 2 hold the mean and the slopes.
        const int firstFine = count * 6 / 10;
        // The constant vector is 1 / sqrt(count) at each site, so its coefficient is the sum over
        // sqrt(count), and one more division gives the mean. Four samples of 0.5 give a
        // coefficient of 1 and a mean of 0.5.
        return {.mean = coefficients[0] / std::sqrt(float(count)),
                .coarse = power(m_firstWave + kSlopes, firstFine),
                .fine = power(firstFine, int(m_vectors.size())),
                .lowest = lowest,
                .atLowest = float(std::count(samples.begin(), samples.begin() + count, lowest)) / float(count),
                .isBurntOut = highest >= kBurntOut};
    }

private:
    struct Site
    {
        int x;
        int y;
    };

    /// The first two waves take up a smooth gradient, which does the measure no harm.
    static constexpr int kSlopes = 2;

    static double cosine(int frequency, int position)
    {
        return std::cos(std::numbers::pi * frequency * (position + 0.5) / kPatchEdge);
    }

    /// Adds what is new in a function, if anything is.
    template <typename Function>
    void append(Function function)
    {
        // Compared with the length that remains before normalising. On a sparse set of sites a
        // high frequency can coincide with a lower one; scaling up the tiny remainder would add
        // little but rounding error.
        constexpr double kNothingNew = 0.1;
        // As many independent vectors as sites span everything, so the remaining waves can be
        // skipped.
        if (m_vectors.size() == m_sites.size())
            return;
        std::vector<double> vector(m_sites.size());
        std::ranges::transform(m_sites, vector.begin(), function);
        for (const std::vector<double>& known : m_vectors) {
            // Taken from the vector as already reduced by the earlier ones, which keeps rounding
            // errors from building up as they would against the original.
            const double overlap = std::inner_product(known.begin(), known.end(), vector.begin(), 0.0);
            std::ranges::transform(vector, known, vector.begin(), [=](double a, double b) { return a - overlap * b; });
        }
        const double length = std::sqrt(std::inner_product(vector.begin(), vector.end(), vector.begin(), 0.0));
        if (length < kNothingNew)
            return;
        for (double& value : vector)
            value /= length;
        m_vectors.push_back(std::move(vector));
    }

    std::vector<Site> m_sites;
    std::vector<std::vector<double>> m_vectors;
    std::vector<float> m_matrix; ///< A row for each site.
    int m_firstWave = 0;
};

/// The bases of the three colours, made side by side.
std::array<PatchBasis, 3> basesOf(const ColorFilter* filter)
{
    std::array<PatchBasis, 3> bases;
    Imaging::parallelFor(3, [&](int channel, const std::stop_token&) { bases[channel] = PatchBasis(filter, channel); });
    return bases;
}

/// The patches of a small image overlap.
int stepFor(const Area& bounds)
{
    constexpr int kPeriod = ColorFilter::kMaxPeriod;
    // For 24 million pixels the spacing is sqrt(1000), about 31.6; with a period of 6 that rounds
    // up to a step of 36. Whole periods keep the filter in the same phase under each patch.
    const double spacing = std::sqrt(double(bounds.pixelCount()) / kMaxPatches);
    return std::max(int(std::ceil(spacing / kPeriod)), 1) * kPeriod;
}

/// Reads the rows of patches `step` apart on all cores, `readRow(y, patches)` appending those of the row at `y`, and
/// gives them all from the top row down.
template <typename ReadRow>
std::vector<Patch> surveyRows(const Area& bounds, int step, ReadRow readRow)
{
    // The test is needed because the division truncates towards zero: an image slightly too low
    // would otherwise get one row of patches, running past its bottom edge.
    const int count = bounds.height < kPatchEdge ? 0 : (bounds.height - kPatchEdge) / step + 1;
    // Each row fills a vector of its own, so the threads need no lock and the order of the result
    // does not depend on their timing.
    std::vector<std::vector<Patch>> rows(count);
    Imaging::parallelFor(count, [&](int row, const std::stop_token&) { readRow(row * step, rows[row]); });
    std::vector<Patch> patches;
    for (const std::vector<Patch>& row : rows)
        patches.insert(patches.end(), row.begin(), row.end());
    return patches;
}

} // namespace

std::vector<Patch> surveyPatches(const Imaging::Mosaic& mosaic)
{
    const std::array bases = basesOf(&mosaic.filter);
    const int step = stepFor(mosaic.bounds());
    return surveyRows(mosaic.bounds(), step, [&](int y, std::vector<Patch>& patches) {
        // One strip serves all patches of the row and all three colours. An image narrower than a
        // patch adds none.
        const Plane strip = mosaic.read({0, y, mosaic.width, kPatchEdge});
        for (int x = 0; x + kPatchEdge <= mosaic.width; x += step)
            patches.push_back({bases[0].read(strip, x), bases[1].read(strip, x), bases[2].read(strip, x)});
    });
}

std::vector<Patch> surveyPatches(const Imaging::Stage& fullColor)
{
    // Without a filter each colour has every site, so the three bases are alike.
    const std::array bases = basesOf(nullptr);
    const Area bounds = fullColor.bounds();
    const int step = stepFor(bounds);
    return surveyRows(bounds, step, [&](int y, std::vector<Patch>& patches) {
        const RgbTile strip = fullColor.render({0, y, bounds.width, kPatchEdge}, {});
        for (int x = 0; x + kPatchEdge <= bounds.width; x += step)
            patches.push_back({bases[0].read(strip[0], x), bases[1].read(strip[1], x), bases[2].read(strip[2], x)});
    });
}

} // namespace Arvo::Denoise
