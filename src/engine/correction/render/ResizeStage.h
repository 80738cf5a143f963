#pragma once

#include "engine/correction/imaging/Stage.h"

#include <memory>

namespace Arvo::Render {

enum class Interpolation { Box, Bilinear, Bicubic };

/// How one direction of the output lies on the input, whose pixel i spans from i to i + 1.
struct ResizeAxis
{
    int size = 0;     ///< Output pixels.
    double start = 0; ///< Where the output begins.
    double step = 1;  ///< Input pixels for each output pixel.
};

/// A part of the input at another size; a plain crop copies the pixels as they are. The input must outlive the stage.
std::unique_ptr<Imaging::Stage> makeResizeStage(const Imaging::Stage& input, const ResizeAxis& horizontal,
                                                const ResizeAxis& vertical, Interpolation interpolation);

} // namespace Arvo::Render
