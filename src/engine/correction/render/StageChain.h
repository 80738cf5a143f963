#pragma once

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/imaging/Stage.h"

#include <memory>
#include <vector>

namespace Arvo::Render {

/// Owns stages of which each reads the one before it.
class StageChain
{
public:
    /// A null stage has nothing to do and is left out.
    void append(std::unique_ptr<Imaging::Stage> stage);

    const Imaging::Stage& last() const { return *m_stages.back(); }

    /// The threads that render the last stage's tiles: one for each core, within the bound of any stage.
    int threads() const;

    /// All of the last stage in one tile, computed on all cores. For small images.
    Imaging::RgbTile renderWhole(const Imaging::Monitor& monitor) const;

private:
    std::vector<std::unique_ptr<Imaging::Stage>> m_stages;
};

} // namespace Arvo::Render
