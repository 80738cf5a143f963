#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/decode/RawFile.h"
#include "engine/correction/imaging/Mosaic.h"

namespace Arvo::Decode {

/// The colour description of a file with three colours. Values that make no sense are replaced by neutral
/// ones. The mosaic, if there is one, serves cameras that left the white balance to the developing program.
CameraColor readCameraColor(RawFile& file, const Imaging::Mosaic* mosaic);

} // namespace Arvo::Decode
