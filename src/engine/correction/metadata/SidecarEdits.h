#pragma once

#include "engine/correction/metadata/Tags.h"

namespace Arvo::Metadata {

/// Makes the EXIF say what the image's sidecar says over it: the orientation, the position, the rating, the creator,
/// the description and the like (TakeEditedItems). An editor keeps the photographer's changes in the sidecar and leaves
/// the raw file as the camera wrote it, so its EXIF would still tell a reader, and the orientation that outputs are
/// turned by, what the camera first recorded. Needs the Exiv2 lock.
void TakeSidecarEdits(Tags& tags, const Exiv2::XmpData& sidecar);

} // namespace Arvo::Metadata
