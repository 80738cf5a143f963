#pragma once

#include "engine/correction/metadata/Tags.h"

#include <arvo/MetadataTags.h>

namespace Arvo::Metadata {

/// The items that are decoded from a tag or put together from several: the date, the position, the camera's modes.
/// Needs the Exiv2 lock.
TagItems ReadComposedItems(const Tags& tags);

} // namespace Arvo::Metadata
