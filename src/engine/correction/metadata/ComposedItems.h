#pragma once

#include "engine/correction/metadata/Tags.h"

#include <arvo/MetadataTags.h>

namespace Arvo::Metadata {

/// The items that are decoded from a tag or put together from several: the date, the position, the camera's modes.
/// Needs the Exiv2 lock.
TagItems ReadComposedItems(const Tags& tags);

/// The date of EXIF's "2024:05:17 10:20:30" or of XMP's "2024-05-17T10:20:30.4+01:00", whose later fields are
/// optional; empty for a day or a time that does not exist.
std::optional<DateTime> ParseDate(std::string text);

} // namespace Arvo::Metadata
