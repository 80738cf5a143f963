#pragma once

#include "engine/correction/metadata/RawHeader.h"
#include "engine/correction/metadata/Tags.h"

#include <arvo/MetadataTags.h>

#include <optional>

// Both functions need the Exiv2 lock.

namespace Arvo::Metadata {

/// The EXIF tags that describe the shot and not the file, each in its standard place, so that they hold for any
/// picture made from it. What a raw file has only in its maker notes, or in a format of its own, comes from `raw`.
Exiv2::ExifData ExtractShotExif(const Tags& file, const std::optional<RawHeader>& raw);

/// The distinct names of the lens, the most dependable first.
StringList FindLensNames(const Tags& file, const std::optional<RawHeader>& raw);

} // namespace Arvo::Metadata
