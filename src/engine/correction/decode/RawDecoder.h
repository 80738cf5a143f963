#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Parallel.h"

#include <string>

// Both throw ImageError or Cancelled.

namespace Arvo::Decode {

/// A camera's raw file or a linear DNG. Bayer and X-Trans sensors give a mosaic, all others linear RGB.
DecodedImage decodeRawFile(const std::string& path, const Imaging::Monitor& monitor);

/// The preview that the camera, or this engine, put into the file.
DecodedImage decodeEmbeddedPreview(const std::string& path, const Imaging::Monitor& monitor);

} // namespace Arvo::Decode
