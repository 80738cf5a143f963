#pragma once

#include "engine/correction/metadata/Tags.h"

#include <arvo/MetadataTags.h>

// Where each item is kept among the EXIF, IPTC and XMP tags. Both functions need the Exiv2 lock.

namespace Arvo::Metadata {

/// Every item that the tags hold. The image's size is not among them.
TagItems ReadItems(const Tags& tags);

/// Replaces the item wherever the tags hold it. False for an item of the wrong kind, or one that records a
/// measurement of the camera's.
bool WriteItem(Tags& tags, TagId id, const TagItem& item);

} // namespace Arvo::Metadata
