#pragma once

#include "engine/correction/imaging/Stage.h"

#include <memory>
#include <utility>
#include <vector>

namespace Arvo::Learned {

/// Around a bound of noise at which one network or path takes over from another, within a tenth of the bound either
/// way, a file's result fades from the one into the other, so that it moves little as the measured noise crosses it.
constexpr float kFadeShare = 0.1f;

/// How much of the result the side beyond `bound` gives, for a file measured at `value`: none up to `fade` of the
/// bound below it, all from `fade` above.
float shareBeyond(float value, float bound, float fade = kFadeShare);

/// Moves `result` over `area` the share `share` of the way towards `other`.
void blendTowards(Imaging::RgbTile& result, const Imaging::RgbTile& other, float share, const Imaging::Area& area);

/// Two results of the same mosaic, the second's share of the way from the first.
class BlendedStage final : public Imaging::Stage
{
public:
    BlendedStage(std::unique_ptr<Imaging::Stage> first, std::unique_ptr<Imaging::Stage> second, float share);

    Imaging::Area bounds() const override { return m_first->bounds(); }
    int preferredTileSize() const override;
    int mostTilesInFlight() const override;
    void prepare(const Imaging::Area& area) const override;
    Imaging::RgbTile render(const Imaging::Area& area, const std::stop_token& stop) const override;

private:
    std::unique_ptr<Imaging::Stage> m_first;
    std::unique_ptr<Imaging::Stage> m_second;
    float m_share;
};

/// The results of `stages`, each weighed by its share (the shares add up to 1), as one stage.
std::unique_ptr<Imaging::Stage> blended(std::vector<std::pair<std::unique_ptr<Imaging::Stage>, float>> stages);

} // namespace Arvo::Learned
