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

/// Where `edits` hold in XMP an item that EXIF or IPTC hold too, makes the EXIF of `tags` say what their XMP says of
/// it, and clears IPTC records that say otherwise, as WriteItem does. What the camera measured, and what it names,
/// stays as it recorded it.
void TakeEditedItems(Tags& tags, const Tags& edits);

} // namespace Arvo::Metadata
