#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

// Paths are UTF-8. Everything here may be called from any thread.

namespace Arvo {

namespace Metadata {
class Metadata;
}

enum class LoadingType {
    /// A camera's raw file, DNG included.
    Raw = 0,
    /// JPEG or TIFF.
    Rgb = 1,
    /// A linear DNG that this engine wrote.
    ProcessedDng = 2,
};

enum class ExportType { Jpeg = 0, Tiff = 1, Dng = 2 };

enum class FileFormat { None = -1, Jpeg = 0, Tiff = 1, Dng = 2, Raw = 3 };

enum class ImageFormatStatus { Supported = 0, CannotOpen, UnknownFormat, WrongLoadingType, BlacklistedCamera };

/// Extensions are lower case and have no dot.
std::set<std::string> ListExtensionsForLoading(const std::set<LoadingType>& types);
/// For a single type, the first one names new files: "jpg", "tif", "dng".
std::set<std::string> ListExtensionsForExport(const std::set<ExportType>& types);

/// Judges by the extension alone, in any letter case.
FileFormat GetFileFormatFromPath(const std::string& path);

/// Judges by the file's header, whatever its name. Damage further on shows only when the image is loaded.
ImageFormatStatus IsImageSupported(const std::string& path, const std::set<LoadingType>& types);
/// The same judgement of metadata already read, which spares reading the file again.
ImageFormatStatus IsImageSupported(const Metadata::Metadata& metadata, const std::set<LoadingType>& types);

/// The library that reads camera raw files, and its version: "LibRaw 0.22.1".
std::string GetRawDecoderVersion();
/// Every camera whose raw files that library reads, as "Maker Model", in its own order.
std::vector<std::string> ListRawCameras();

/// "JPEG", "TIFF" or "DNG".
std::ostream& operator<<(std::ostream& stream, ExportType type);
std::ostream& operator<<(std::ostream& stream, ImageFormatStatus status);

} // namespace Arvo
