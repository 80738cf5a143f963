#pragma once

#include <arvo/Formats.h>
#include <arvo/Geometry.h>
#include <arvo/Metadata.h>

#include <optional>

namespace Arvo {
class Image;
}

// Questions about an image, for any thread. A missing input is logged and gets a neutral answer.
namespace CeUtils {

Arvo::Size getImageSizeInPixels(const Arvo::Image& image);
Arvo::Size getImageSizeInPixelsWithNormalOrientation(const Arvo::Image& image);
Arvo::Size getImageSizeForNormalOrientation(Arvo::Size size, int quarterTurns);

/// The clockwise quarter turns, 0 to 3, that put the image upright. A mirrored image stays mirrored.
int imageOrientationFromMetadata(const Arvo::MetadataPtr& metadata);

/// Whether the image is mirrored as well, left to right before those turns (EXIF orientations 2, 4, 5 and 7).
bool isMirroredOrientation(const Arvo::MetadataPtr& metadata);

/// The ratio is written whenever the camera recorded one, even 0 or 1, which mean no zoom.
bool hasEmbeddedDigitalZoom(const Arvo::Image* image, double* ratio = nullptr);
bool hasEmbeddedDigitalZoom(const Arvo::MetadataPtr& metadata, double* ratio = nullptr);
bool hasEmbeddedDigitalZoom(const Arvo::Metadata::Metadata& metadata, double* ratio = nullptr);

bool isRawImageType(Arvo::Metadata::ImageType type);
bool isRawOptionalImageType(std::optional<Arvo::Metadata::ImageType> type);
bool isRawImage(const Arvo::Image* image);

/// JPEG and TIFF files need a calibrated camera body.
bool autoNoiseAllowed(Arvo::FileFormat format, const Arvo::MetadataPtr& metadata);

} // namespace CeUtils
