#pragma once

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/metadata/SourceStamp.h"

#include <optional>
#include <string>

/// The pixels of one raw file, decoded on a thread of its own ahead of its load, while the program still starts. The
/// load takes them only for the same path and the same file unchanged, and otherwise decodes as it would have: so
/// nothing of this reading is ever reported, a failure included. Any thread may call.
namespace Arvo::Render::PreparedImage {

/// Starts decoding the file, in place of one prepared before. A path that names no regular file of a raw format is
/// left alone.
void prepare(const std::string& path);

/// Ends the preparation, waiting for it while serving the monitor, and gives its pixels where it decoded `path` from
/// the file whose stamp `opened` is: they are what a decoding of that file gives now.
std::optional<Decode::DecodedImage> take(const std::string& path, const Metadata::FileStamp& opened,
                                         const Imaging::Monitor& monitor);

/// Ends the preparation and lets go of what it made.
void discard();

/// Waits until the preparation has read the file, or failed, and leaves it for the load: a test changes the file only
/// then.
void waitUntilRead();

} // namespace Arvo::Render::PreparedImage
