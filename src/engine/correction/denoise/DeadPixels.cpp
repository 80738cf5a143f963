#include "engine/correction/denoise/DeadPixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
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
    Detector(const Plane& mosaic, const ColorFilter& filter, float strength)
        : m_mosaic(mosaic)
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
    void scan(int firstX, int endX, int y, float sigma, std::vector<Repair>& repairs) const
    {
        const std::vector<std::ptrdiff_t>& offsets = peerOffsets(firstX, y);
        if (offsets.empty())
            return;
        const float threshold = m_sigmas * sigma;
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
            if (const std::optional<float> value = replacement(x, y, threshold))
                repairs.push_back({x, y, *value});
        }
    }

    /// The same for a whole row behind a Bayer filter, where the samples two to either side, above and below are of
    /// a sample's own colour wherever it lies: the first test then runs along the row at once. `sigmas` are those of
    /// the even and the odd columns.
    void scanBayerRow(int firstX, int endX, int y, const std::array<float, 2>& sigmas, std::vector<float>& margins,
                      std::vector<Repair>& repairs) const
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
        for (int x = firstX; x < endX; ++x) {
            const float threshold = m_sigmas * sigmas[std::size_t(Imaging::floorMod(x, 2))];
            if (margins[std::size_t(x - firstX)] <= threshold)
                continue;
            if (const std::optional<float> value = replacement(x, y, threshold))
                repairs.push_back({x, y, *value});
        }
    }

private:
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

    std::optional<float> replacement(int x, int y, float threshold) const
    {
        constexpr float kMaxGlow = 0.2f;
        const float value = m_mosaic.at(x, y);
        const Peers peers = peersOf(x, y);
        const float excess = std::max(value - peers.high, peers.low - value);
        if (excess <= std::max(threshold, m_contrast * (peers.high - peers.low)))
            return {};

        // A defect stands alone, where a line a pixel wide makes its neighbours along it glow too: across the rows,
        // the columns or a diagonal. Behind an X-Trans filter the peers of a red or blue sample on a diagonal line
        // may all lie off it, and read along the rows and columns alone, such a line lost those samples and took a
        // tinge of magenta.
        const auto glowAt = [&](int dx, int dy) {
            return (m_mosaic.at(x + dx, y + dy) - peersOf(x + dx, y + dy).mean) / (value - peers.mean);
        };
        for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
            if ((glowAt(-dx, -dy) + glowAt(dx, dy)) / 2 > kMaxGlow)
                return {};
        }
        return peers.mean;
    }

    const Plane& m_mosaic;
    const float m_sigmas;   ///< How far beyond its peers a defect lies, in deviations of the noise...
    const float m_contrast; ///< ...and in multiples of their range.
    std::array<std::vector<std::ptrdiff_t>, kPeriod * kPeriod> m_peerOffsets;
};

} // namespace

void repairDeadPixels(Plane& mosaic, const ColorFilter& filter, const PerChannel& sigmas, float strength)
{
    if (strength <= 0)
        return;
    const Area area = mosaic.area().grown(-kDeadPixelBorder);
    const Detector detector(mosaic, filter, strength);
    std::vector<Repair> repairs;
    std::vector<float> margins;
    for (int y = area.y; y < area.bottom(); ++y) {
        if (filter.period() == 2) {
            detector.scanBayerRow(area.x, area.right(), y, {sigmas[filter.at(0, y)], sigmas[filter.at(1, y)]}, margins,
                                  repairs);
            continue;
        }
        for (int x = area.x; x < area.x + kPeriod; ++x)
            detector.scan(x, area.right(), y, sigmas[filter.at(x, y)], repairs);
    }
    for (const Repair& repair : repairs)
        mosaic.at(repair.x, repair.y) = repair.value;
}

} // namespace Arvo::Denoise
