#pragma once

#include <arvo/Status.h>

#include <iosfwd>

namespace Arvo {

enum class ImageStatusCode {
    Ok,
    Unreadable,
    Unsupported,
    Damaged,
    TooLarge,
    NoPreview,
    Cancelled,
    DiskFull,
    WriteFailed,
    ProcessingFailed,
};

std::ostream& operator<<(std::ostream& stream, ImageStatusCode code);

/// How loading or saving an image ended.
using ImageStatus = Status<ImageStatusCode>;

} // namespace Arvo
