#pragma once

#include <arvo/Geometry.h>
#include <arvo/Metadata.h>

#include <ctime>
#include <optional>
#include <string>

namespace Arvo::Metadata {

/// What LibRaw finds in a raw file without unpacking it. Whatever it does not find is empty or 0.
struct RawHeader
{
    /// Of the picture, in square pixels.
    Size size;
    ImageType imageType = ImageType::RawMosaic;
    SensorLayout sensor = SensorLayout::Other;
    bool isDng = false;
    bool hasColorMatrix = false;
    /// As in EXIF.
    int orientation = 1;

    std::string make;
    std::string model;
    std::string lens;
    double shortestFocalLength = 0;
    double longestFocalLength = 0;

    double iso = 0;
    double exposureTime = 0;
    double fNumber = 0;
    double focalLength = 0;
    /// The camera's wall-clock time, read as if it were this machine's local time; or, where `isCiff`, as if UTC.
    std::time_t time = 0;
    /// A CRW file, which counts its time of shooting in seconds on the camera's clock.
    bool isCiff = false;
};

/// Empty when LibRaw does not take the file for a raw.
std::optional<RawHeader> ReadRawHeader(const std::string& path);

} // namespace Arvo::Metadata
