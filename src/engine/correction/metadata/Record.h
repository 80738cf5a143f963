#pragma once

#include "engine/correction/metadata/SourceStamp.h"
#include "engine/correction/metadata/Tags.h"

#include <arvo/Metadata.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Arvo::Metadata {

/// What kind of picture a file holds.
struct Content
{
    FileFormat format = FileFormat::None;
    ImageType imageType = ImageType::Rgb;
    Size size;
    SensorLayout sensor = SensorLayout::None;
    bool isCalibrated = false;
};

/// All that a Metadata knows.
struct Record final : Exif
{
    std::string fileName;
    Content content;
    /// Of the EXIF, only the tags that describe the shot. To be read under the Exiv2 lock.
    Tags tags;
    bool hasExif = false;
    TagItems items;
    StringList lensNames;
    /// The files as they were just before they were read.
    SourceStamp stamp;
    /// Of the image file with that stamp; empty where it could not be read.
    std::optional<ContentSample> sample;

    Value GetValue(std::string_view key) const override;
};

/// Reads so far in this process, whatever their outcome.
extern std::atomic<std::uint64_t> readCount;

/// Null, with the reason in the status, unless the file is a raw, a JPEG or a TIFF.
std::unique_ptr<Record> ReadRecord(const std::string& path, Sidecar sidecar, ExifStatus& status);

} // namespace Arvo::Metadata
