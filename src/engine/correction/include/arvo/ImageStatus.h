#pragma once

#include <iosfwd>
#include <string>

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
struct ImageStatus
{
    ImageStatusCode code = ImageStatusCode::Ok;
    std::string message;

    bool IsError() const { return code != ImageStatusCode::Ok; }
};

} // namespace Arvo
