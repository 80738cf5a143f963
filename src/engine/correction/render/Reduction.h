#pragma once

#include "engine/correction/imaging/Mosaic.h"
#include "engine/correction/imaging/Stage.h"

#include <arvo/PixelData.h>

#include <memory>

// Stages that show an image reduced by 2^level, each pixel the average of its block. Their inputs must outlive them.

namespace Arvo::Render {

/// Needs no demosaicing, since each block holds every colour: from level 1 for Bayer, from level 2 for X-Trans.
std::unique_ptr<Imaging::Stage> makeBinnedStage(const Imaging::Mosaic& mosaic, int level);

/// 8-bit or 16-bit RGB pixels, scaled to 0 to 1.
std::unique_ptr<Imaging::Stage> makePixelStage(const PixelData& rgb, int level);

/// A tile at the origin that was computed earlier, as it is.
std::unique_ptr<Imaging::Stage> makeStoredStage(const Imaging::RgbTile& tile);

} // namespace Arvo::Render
