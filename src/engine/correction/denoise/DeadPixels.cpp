#include "engine/correction/denoise/DeadPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace Arvo::Denoise {
namespace {

constexpr int kPeriod = ColorFilter::kMaxPeriod;
constexpr int kReach = kDeadPixelBorder - 1;

/// The range and mean of the samples of a pixel's own colour around it.
struct Peers
{
    float low = INFINITY;
    float high = -INFINITY;
    float mean = 0;
};

struct Repair
{
    int x;
    int y;
    float value;
};

class Detector
{
public:
    Detector(const Plane& mosaic, const ColorFilter& filter, const PerChannel& sigmas, float strength)
        : m_mosaic(mosaic)
        , m_filter(filter)
        , m_noise(sigmas)
        , m_sigmas(std::lerp(8.0f, 1.5f, std::sqrt(strength)))
        , m_contrast(std::lerp(2.0f, 0.25f, std::sqrt(strength)))
    {
        for (int site = 0; site < kPeriod * kPeriod; ++site) {
            const int x = site % kPeriod, y = site / kPeriod;
            for (int dy = -kReach; dy <= kReach; ++dy) {
                for (int dx = -kReach; dx <= kReach; ++dx) {
                    if ((dx != 0 || dy != 0) && filter.at(x + dx, y + dy) == filter.at(x, y))
                        m_peerOffsets[site].push_back(dy * mosaic.stride() + dx);
                }
            }
        }
    }

    /// Appends the defects among every sixth sample of a row, which all have the same surroundings.
    void scan(int firstX, int endX, int y, std::vector<Repair>& repairs) const
    {
        const std::vector<std::ptrdiff_t>& offsets = peerOffsets(firstX, y);
        if (offsets.empty())
            return;
        const float sigma = m_noise[m_filter.at(firstX, y)];
        const float threshold = (m_sigmas - kFade / 2) * sigma;
        // A defect lies beyond all of its peers, on one side, by more than the threshold: the farthest two and the
        // nearest two of them already clear nearly every sample, at edges and in texture too.
        const std::size_t middle = std::max<std::size_t>(offsets.size() / 2, 1);
        const std::array probes{offsets.front(), offsets[middle - 1], offsets[std::min(middle, offsets.size() - 1)],
                                offsets.back()};
        const float* sample = &m_mosaic.at(firstX, y);
        for (int x = firstX; x < endX; x += kPeriod, sample += kPeriod) {
            float above = INFINITY, below = INFINITY;
            for (const std::ptrdiff_t probe : probes) {
                above = std::min(above, *sample - sample[probe]);
                below = std::min(below, sample[probe] - *sample);
            }
            if (std::max(above, below) <= threshold)
                continue;
            if (const std::optional<float> value = replacement(x, y))
                repairs.push_back({x, y, *value});
        }
    }

    /// The same for a whole row behind a Bayer filter, where the samples two to either side, above and below are of
    /// a sample's own colour wherever it lies: the first test then runs along the row at once.
    void scanBayerRow(int firstX, int endX, int y, std::vector<float>& margins, std::vector<Repair>& repairs) const
    {
        const float* row = &m_mosaic.at(firstX, y);
        const std::ptrdiff_t up = -2 * m_mosaic.stride(), down = 2 * m_mosaic.stride();
        margins.resize(std::size_t(endX - firstX));
        for (std::size_t i = 0; i < margins.size(); ++i) {
            const float* sample = row + i;
            const float above =
                std::min({*sample - sample[-2], *sample - sample[2], *sample - sample[up], *sample - sample[down]});
            const float below =
                std::min({sample[-2] - *sample, sample[2] - *sample, sample[up] - *sample, sample[down] - *sample});
            margins[i] = std::max(above, below);
        }
        const std::array thresholds{(m_sigmas - kFade / 2) * m_noise[m_filter.at(0, y)],
                                    (m_sigmas - kFade / 2) * m_noise[m_filter.at(1, y)]};
        for (int x = firstX; x < endX; ++x) {
            if (margins[std::size_t(x - firstX)] <= thresholds[std::size_t(Imaging::floorMod(x, 2))])
                continue;
            if (const std::optional<float> value = replacement(x, y))
                repairs.push_back({x, y, *value});
        }
    }

private:
    /// Over how many deviations of the noise a repair fades in, as a sample stands out further from its peers, and
    /// out, as its neighbours do: a sample near either limit moves only a little from one sample of the noise to the
    /// next, where a yes or no would flip.
    static constexpr float kFade = 2;
    /// Where a neighbour's own departure starts to count, in deviations of the noise, and how much of the candidate's
    /// departure it may have unseen. A neighbour of another colour holds none of a defect, but some of a star's light,
    /// which any lens spreads; a lone defect in texture still counts as one where the texture is faint beside it.
    static constexpr float kGlowFrom = 2;
    static constexpr float kUnseenShare = 0.015f;

    const std::vector<std::ptrdiff_t>& peerOffsets(int x, int y) const
    {
        return m_peerOffsets[Imaging::floorMod(y, kPeriod) * kPeriod + Imaging::floorMod(x, kPeriod)];
    }

    Peers peersOf(int x, int y) const
    {
        const float* sample = &m_mosaic.at(x, y);
        const std::vector<std::ptrdiff_t>& offsets = peerOffsets(x, y);
        Peers peers;
        for (const std::ptrdiff_t offset : offsets) {
            peers.low = std::min(peers.low, sample[offset]);
            peers.high = std::max(peers.high, sample[offset]);
            peers.mean += sample[offset];
        }
        peers.mean /= float(std::max<std::size_t>(offsets.size(), 1));
        return peers;
    }

    /// How far a sample lies from the mean of its peers, leaving out the one at `skipped`: a neighbour of the
    /// candidate's own colour must not count the candidate among its peers.
    float departure(int x, int y, std::ptrdiff_t skipped) const
    {
        const float* sample = &m_mosaic.at(x, y);
        float sum = 0;
        int count = 0;
        for (const std::ptrdiff_t offset : peerOffsets(x, y)) {
            if (offset != skipped) {
                sum += sample[offset];
                ++count;
            }
        }
        return count == 0 ? 0 : *sample - sum / float(count);
    }

    /// The sample's repaired value, where it stands out from its peers and not as part of a structure; none where it
    /// stays as it is.
    std::optional<float> replacement(int x, int y) const
    {
        const float value = m_mosaic.at(x, y);
        const float sigma = m_noise[m_filter.at(x, y)];
        const Peers peers = peersOf(x, y);
        const float excess = std::max(value - peers.high, peers.low - value);
        const float limit = std::max(m_sigmas * sigma, m_contrast * (peers.high - peers.low));
        const float standsOut = std::clamp((excess - limit) / (kFade * sigma) + 0.5f, 0.0f, 1.0f);
        if (standsOut <= 0)
            return {};

        // A defect stands out from its neighbours of every colour: light that reaches it through a lens reaches them
        // too, and a line or an edge makes the neighbours along it stand out from their own peers, in either
        // direction. Each of the eight is measured against its own peers, in deviations of its noise, beyond a share
        // of the candidate's own departure; the most telling of them decides.
        const float candidate = std::abs(value - peers.mean);
        float glow = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                const float departure = this->departure(x + dx, y + dy, -(dy * m_mosaic.stride() + dx));
                const float beyond = std::max(std::abs(departure) - kUnseenShare * candidate, 0.0f)
                                     / m_noise[m_filter.at(x + dx, y + dy)];
                glow = std::max(glow, beyond);
            }
        }
        const float alone = std::clamp((kGlowFrom + kFade - glow) / kFade, 0.0f, 1.0f);
        const float share = standsOut * alone;
        if (share <= 0)
            return {};
        return value + share * (peers.mean - value);
    }

    const Plane& m_mosaic;
    const ColorFilter& m_filter;
    const PerChannel m_noise; ///< Each colour's deviation of the noise.
    const float m_sigmas;     ///< How far beyond its peers a defect lies, in deviations of the noise...
    const float m_contrast;   ///< ...and in multiples of their range.
    std::array<std::vector<std::ptrdiff_t>, kPeriod * kPeriod> m_peerOffsets;
};

} // namespace

void repairDeadPixels(Plane& mosaic, const ColorFilter& filter, const PerChannel& sigmas, float strength)
{
    if (strength <= 0)
        return;
    const Area area = mosaic.area().grown(-kDeadPixelBorder);
    const Detector detector(mosaic, filter, sigmas, strength);
    std::vector<Repair> repairs;
    std::vector<float> margins;
    for (int y = area.y; y < area.bottom(); ++y) {
        if (filter.period() == 2) {
            detector.scanBayerRow(area.x, area.right(), y, margins, repairs);
            continue;
        }
        for (int x = area.x; x < area.x + kPeriod; ++x)
            detector.scan(x, area.right(), y, repairs);
    }
    for (const Repair& repair : repairs)
        mosaic.at(repair.x, repair.y) = repair.value;
}

} // namespace Arvo::Denoise
