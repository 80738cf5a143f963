#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Formats.h>
#include <arvo/Geometry.h>
#include <arvo/ImageStatus.h>
#include <arvo/Metadata.h>
#include <arvo/Progress.h>
#include <arvo/Target.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Arvo {

inline constexpr const char* kImageSaveOptionJPEGQuality = "JPEGQuality";         ///< Int, 1 to 100; 90 by default.
inline constexpr const char* kImageSaveOptionTIFFForce8bits = "TIFFForce8bits";   ///< Bool; 16 bits by default.
inline constexpr const char* kImageSaveOptionTIFFCompression = "TIFFCompression"; ///< Bool; plain by default.

/// Renders the target at full size and writes it to the UTF-8 path, whatever its extension, with the metadata of the
/// source and `changes` on top. Counts as a call on the target's agent, and never throws.
///
/// JPEG and TIFF pixels are mirrored by "OutputMirror" and turned by "OutputRotation", and the orientation tag says
/// what is left to do; a DNG keeps the sensor's rows and the source's orientation tag. The file is written in place and
/// removed after a failure or a cancel, so give a temporary name where an earlier file must survive.
ImageStatus SaveImage(const Target& target, const std::string& path, ExportType type, const Dictionary& options,
                      const Metadata::TagItems& changes = {}, Progress* progress = nullptr);

/// The least and the most bytes that a photograph's file will take; empty for an empty size.
using FileSizeEstimate = std::optional<std::pair<std::uint64_t, std::uint64_t>>;

FileSizeEstimate GetEstimatedFileSizeDNG(const Size& size, const Dictionary& parameters);
FileSizeEstimate GetEstimatedFileSizeJpeg(const Size& size, const Dictionary& parameters, const Dictionary& options);
FileSizeEstimate GetEstimatedFileSizeTiff(const Size& size, const Dictionary& parameters, const Dictionary& options);

} // namespace Arvo
