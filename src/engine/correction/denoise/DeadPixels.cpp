#include "engine/correction/denoise/DeadPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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

/// The four peers that the first test of an X-Trans row compares each sample with, and the thresholds of its sites.
/// Each peer takes one of a few places relative to the sample, and which one repeats with the cell.
struct XTransProbe
{
    std::vector<std::ptrdiff_t> places;
    /// For each column, counted from a first column of the cell over the mosaic's width and a cell more, the index
    /// of its place.
    std::vector<float> choice;
};

struct XTransRow
{
    std::vector<XTransProbe> probes;
    std::vector<float> thresholds; ///< Per column, as choice; infinite at a site without peers.
};

/// The places of every peer, padded to `Places` with the first, which no column chooses.
template <int Places>
using PeerPlaces = std::array<std::array<std::ptrdiff_t, Places>, 4>;

/// Marks the samples of a row that lie beyond all four of their peers, on one side, by more than their threshold.
template <int Places>
ARVO_VECTORIZED void markOutliers(const float* __restrict row, const PeerPlaces<Places>& places,
                                  const std::array<const float*, 4>& choices, const float* __restrict thresholds,
                                  std::uint8_t* __restrict outliers, int count)
{
    const PeerPlaces<Places> at = places;
    const float* __restrict chosen[4] = {choices[0], choices[1], choices[2], choices[3]};
    for (int i = 0; i < count; ++i) {
        const float sample = row[i];
        float above = INFINITY, below = INFINITY;
        for (std::size_t slot = 0; slot < 4; ++slot) {
            float peer = row[i + at[slot][0]];
            for (std::size_t place = 1; place < Places; ++place) {
                const float other = row[i + at[slot][place]];
                peer = chosen[slot][i] == float(place) ? other : peer;
            }
            above = std::min(above, sample - peer);
            below = std::min(below, peer - sample);
        }
        outliers[i] = !(std::max(above, below) <= thresholds[i]);
    }
}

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
        if (filter.isXTrans())
            prepareXTransRows();
    }

    /// Appends the defects of a row behind an X-Trans filter. A defect lies beyond all of its peers, on one side, by
    /// more than the threshold: the farthest two and the nearest two of them already clear nearly every sample, at
    /// edges and in texture too. Those four lie elsewhere for each site of the cell, so the test runs along the row at
    /// once with each of the four peers picked, pixel by pixel, among the few places it takes along that row.
    void scanXTransRow(int firstX, int endX, int y, std::vector<std::uint8_t>& outliers,
                       std::vector<Repair>& repairs) const
    {
        const XTransRow& probes = m_xtransRows[std::size_t(Imaging::floorMod(y, kPeriod))];
        const int count = endX - firstX;
        outliers.resize(std::size_t(count));
        const float* row = &m_mosaic.at(firstX, y);
        const std::size_t phase = std::size_t(Imaging::floorMod(firstX, kPeriod));
        std::array<const float*, 4> choices{};
        std::size_t places = 1;
        for (std::size_t slot = 0; slot < 4; ++slot) {
            choices[slot] = probes.probes[slot].choice.data() + phase;
            places = std::max(places, probes.probes[slot].places.size());
        }
        const float* thresholds = probes.thresholds.data() + phase;
        if (places <= 3)
            markOutliers<3>(row, padded<3>(probes), choices, thresholds, outliers.data(), count);
        else
            markOutliers<kPeriod>(row, padded<kPeriod>(probes), choices, thresholds, outliers.data(), count);
        // Few samples are marked: most words of eight marks are skipped whole.
        for (int i = 0; i < count; ++i) {
            if (i % 8 == 0 && i + 8 <= count) {
                std::uint64_t word;
                std::memcpy(&word, outliers.data() + i, sizeof word);
                if (word == 0) {
                    i += 7;
                    continue;
                }
            }
            if (!outliers[std::size_t(i)])
                continue;
            if (const std::optional<float> value = replacement(firstX + i, y))
                repairs.push_back({firstX + i, y, *value});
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

    /// The four peers of each site, as the place that each takes at each column of a row of the cell.
    void prepareXTransRows()
    {
        const std::size_t columns = std::size_t(m_mosaic.width() + kPeriod);
        for (int y = 0; y < kPeriod; ++y) {
            XTransRow& row = m_xtransRows[std::size_t(y)];
            row.probes.resize(4);
            row.thresholds.resize(columns);
            for (std::size_t column = 0; column < columns; ++column) {
                const int x = int(column % kPeriod);
                const std::vector<std::ptrdiff_t>& offsets = peerOffsets(x, y);
                row.thresholds[column] =
                    offsets.empty() ? INFINITY : (m_sigmas - kFade / 2) * m_noise[m_filter.at(x, y)];
            }
            for (std::size_t slot = 0; slot < row.probes.size(); ++slot) {
                XTransProbe& probe = row.probes[slot];
                std::array<float, kPeriod> choices{};
                for (int x = 0; x < kPeriod; ++x) {
                    const std::vector<std::ptrdiff_t>& offsets = peerOffsets(x, y);
                    if (offsets.empty())
                        continue;
                    const std::size_t middle = std::max<std::size_t>(offsets.size() / 2, 1);
                    const std::array probes{offsets.front(), offsets[middle - 1],
                                            offsets[std::min(middle, offsets.size() - 1)], offsets.back()};
                    const auto place = std::find(probe.places.begin(), probe.places.end(), probes[slot]);
                    choices[std::size_t(x)] = float(place - probe.places.begin());
                    if (place == probe.places.end())
                        probe.places.push_back(probes[slot]);
                }
                if (probe.places.empty())
                    probe.places.push_back(0);
                probe.choice.resize(columns);
                for (std::size_t column = 0; column < columns; ++column)
                    probe.choice[column] = choices[column % kPeriod];
            }
        }
    }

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
    template <int Places>
    static PeerPlaces<Places> padded(const XTransRow& row)
    {
        PeerPlaces<Places> places{};
        for (std::size_t slot = 0; slot < 4; ++slot) {
            const std::vector<std::ptrdiff_t>& own = row.probes[slot].places;
            places[slot].fill(own.front());
            std::copy(own.begin(), own.end(), places[slot].begin());
        }
        return places;
    }

    std::array<std::vector<std::ptrdiff_t>, kPeriod * kPeriod> m_peerOffsets;
    std::array<XTransRow, kPeriod> m_xtransRows;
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
    std::vector<std::uint8_t> outliers;
    for (int y = area.y; y < area.bottom(); ++y) {
        if (filter.period() == 2)
            detector.scanBayerRow(area.x, area.right(), y, margins, repairs);
        else
            detector.scanXTransRow(area.x, area.right(), y, outliers, repairs);
    }
    for (const Repair& repair : repairs)
        mosaic.at(repair.x, repair.y) = repair.value;
}

} // namespace Arvo::Denoise
