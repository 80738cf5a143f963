#pragma once

#include "engine/correction/color/IccProfile.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/optics/LensCorrection.h"
#include "engine/correction/render/Recipe.h"
#include "engine/correction/render/StageChain.h"

#include <arvo/PixelData.h>
#include <arvo/Progress.h>

#include <functional>
#include <memory>
#include <optional>

namespace Arvo::Render {

/// The monitor of a caller's progress, which may be null.
Imaging::Monitor monitorOf(Progress* progress);

/// Joins the stages of one recipe: denoise and demosaic, optics, lighting, crop and size, colour, rotation, profile.
/// Regions, reduced levels and whole exports all take this one path. Making a renderer computes only sizes.
/// Failures are thrown; see statusOf.
class Renderer
{
public:
    explicit Renderer(Recipe recipe);

    /// The rotated output, reduced by 2^level.
    Imaging::Area bounds(int level) const;

    /// The profile of the rendered pixels.
    Color::IccProfile outputProfile() const;

    /// Told how many rows from the top of the buffer are final, more at each call, up to all of them before render()
    /// returns. Calls come from the rendering threads, one at a time; a thread that finishes a tile while another is
    /// telling goes on, and its rows are told later.
    using RowsDone = std::function<void(int rows)>;

    /// Fills the buffer with an area of that level. What lies outside the output becomes zero.
    void render(PixelData& buffer, int level, const Imaging::Area& area, const Imaging::Monitor& monitor,
                const RowsDone& rowsDone = {}) const;

    /// The whole output at full size, as RGB.
    std::shared_ptr<PixelData> renderWhole(SampleType type, const Imaging::Monitor& monitor) const;

private:
    StageChain stages(int level, const Imaging::Monitor& monitor) const;
    void appendOptics(StageChain& chain, int level) const;
    void appendLighting(StageChain& chain, int level, const Imaging::Monitor& monitor) const;

    Recipe m_recipe;
    std::optional<Optics::LensCorrection> m_lens;
    /// What is kept of the corrected image.
    Imaging::Area m_crop;
    /// The full-size output before its rotation.
    Imaging::Area m_frame;
};

} // namespace Arvo::Render
