/*
 * Mixes the results of several stages into one by nesting two-way blends. blended() folds a list
 * of weighted stages into a chain of BlendedStage objects, each owning its two inputs. Rendering
 * the outermost runs down the chain, and every level blends its second result into its first in
 * place.
 */
#include "engine/correction/learned/BlendedStage.h"

#include <algorithm>
#include <stdexcept>

namespace Arvo::Learned {

float shareBeyond(float value, float bound, float fade)
{
    // The ramp is centred on the bound, where it gives one half: with bound 2 and fade 0.1, 1.8
    // gives 0, 2 gives 0.5 and 2.2 gives 1. Both must be above 0, since they divide.
    return std::clamp((value - bound * (1 - fade)) / (2 * fade * bound), 0.0f, 1.0f);
}

BlendedStage::BlendedStage(std::unique_ptr<Imaging::Stage> first, std::unique_ptr<Imaging::Stage> second, float share)
    : m_first(std::move(first))
    , m_second(std::move(second))
    , m_share(share)
{}

int BlendedStage::preferredTileSize() const
{
    return std::min(m_first->preferredTileSize(), m_second->preferredTileSize());
}

int BlendedStage::mostTilesInFlight() const
{
    const int first = m_first->mostTilesInFlight(), second = m_second->mostTilesInFlight();
    // A 0 yields to the other stage's number instead of winning the minimum: 0 and 4 give 4, 3 and
    // 4 give 3.
    return first == 0 || second == 0 ? std::max(first, second) : std::min(first, second);
}

void BlendedStage::prepare(const Imaging::Area& area) const
{
    m_first->prepare(area);
    m_second->prepare(area);
}

void blendTowards(Imaging::RgbTile& result, const Imaging::RgbTile& other, float share, const Imaging::Area& area)
{
    for (int channel = 0; channel < 3; ++channel)
        for (int y = area.y; y < area.bottom(); ++y) {
            float* row = &result[channel].at(area.x, y);
            const float* towards = &other[channel].at(area.x, y);
            for (int i = 0; i < area.width; ++i)
                row[i] += share * (towards[i] - row[i]);
        }
}

Imaging::RgbTile BlendedStage::render(const Imaging::Area& area, const std::stop_token& stop) const
{
    Imaging::RgbTile result = m_first->render(area, stop);
    // Both tiles must cover `area`, as the rows are read through bare pointers.
    blendTowards(result, m_second->render(area, stop), m_share, area);
    return result;
}

std::unique_ptr<Imaging::Stage> blended(std::vector<std::pair<std::unique_ptr<Imaging::Stage>, float>> stages)
{
    if (stages.empty())
        throw std::invalid_argument("Nothing to blend");
    auto [result, sofar] = std::move(stages.front());
    for (std::size_t i = 1; i < stages.size(); ++i) {
        auto& [stage, share] = stages[i];
        // Dividing by the sum so far keeps earlier stages in proportion: shares 0.5, 0.3, 0.2
        // blend by 0.3 / 0.8 = 0.375, then 0.2, leaving the first 0.625 * 0.8 = 0.5.
        sofar += share;
        result = std::make_unique<BlendedStage>(std::move(result), std::move(stage), share / sofar);
    }
    // A structured binding is not moved from implicitly on return, and a unique_ptr cannot be
    // copied.
    return std::move(result);
}

} // namespace Arvo::Learned
