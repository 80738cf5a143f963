/*
 * Relates file extensions, file formats and loading types, and judges whether an image can be
 * loaded. One table of extensions serves both the lists for loading and the lookup by path, so the
 * two agree. IsImageSupported goes by the metadata instead: it turns the image type into a loading
 * type, compares that with the types asked for, and for raw images asks the body blacklist too.
 * The rest reports what LibRaw offers and prints enum values as text.
 */
#include <arvo/Formats.h>

#include "engine/correction/metadata/BodyBlacklist.h"

#include <arvo/Metadata.h>

#include <libraw.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <ostream>

namespace Arvo {

namespace {

const std::set<std::string>& extensionsOf(FileFormat format)
{
    static const std::map<FileFormat, std::set<std::string>> extensions{
        {FileFormat::Jpeg, {"jpg", "jpeg", "jpe"}},
        {FileFormat::Tiff, {"tif", "tiff"}},
        {FileFormat::Dng, {"dng"}},
        {FileFormat::Raw, {"3fr", "arq", "arw", "bay", "cap", "cr2", "cr3", "crw", "cs1", "dc2", "dcr", "dcs", "erf",
                           "fff", "iiq", "k25", "kc2", "kdc", "mdc", "mef", "mos", "mrw", "nef", "nrw", "orf", "ori",
                           "pef", "pxn", "raf", "raw", "rdc", "rw2", "rwl", "sr2", "srf", "srw", "sti"}},
    };
    // Throws for a format that the table lacks, such as FileFormat::None. The callers here pass
    // the four that it holds.
    return extensions.at(format);
}

std::array<FileFormat, 2> formatsOf(LoadingType type)
{
    switch (type) {
    case LoadingType::Raw:
        // DNG belongs to this type and to ProcessedDng, so its extension alone does not settle the
        // loading type; the metadata does.
        return {FileFormat::Raw, FileFormat::Dng};
    case LoadingType::Rgb:
        return {FileFormat::Jpeg, FileFormat::Tiff};
    case LoadingType::ProcessedDng:
        break;
    }
    // A processed DNG has a single format, repeated to fill the array. The set in
    // ListExtensionsForLoading drops the duplicates.
    return {FileFormat::Dng, FileFormat::Dng};
}

LoadingType loadingTypeOf(Metadata::ImageType type)
{
    switch (type) {
    case Metadata::ImageType::Rgb:
        return LoadingType::Rgb;
    case Metadata::ImageType::ProcessedDng:
        return LoadingType::ProcessedDng;
    case Metadata::ImageType::RawMosaic:
    case Metadata::ImageType::RawLinear:
        break;
    }
    return LoadingType::Raw;
}

template <typename Enum, std::size_t count>
std::ostream& printName(std::ostream& stream, Enum value, const std::array<const char*, count>& names)
{
    const auto index = static_cast<std::size_t>(value);
    // The names must stand in the order of the enum's values. A value past the end prints as its
    // number, and so does a negative one, which becomes a huge index.
    return index < count ? stream << names[index] : stream << static_cast<int>(value);
}

} // namespace

std::set<std::string> ListExtensionsForLoading(const std::set<LoadingType>& types)
{
    std::set<std::string> extensions;
    for (const LoadingType type : types) {
        for (const FileFormat format : formatsOf(type))
            extensions.insert(extensionsOf(format).begin(), extensionsOf(format).end());
    }
    return extensions;
}

std::set<std::string> ListExtensionsForExport(const std::set<ExportType>& types)
{
    // Kept apart from the table for loading: an export to JPEG lists "jpg" alone, without "jpeg"
    // and "jpe".
    std::set<std::string> extensions;
    if (types.contains(ExportType::Jpeg))
        extensions.insert("jpg");
    if (types.contains(ExportType::Tiff))
        extensions.insert({"tif", "tiff"});
    if (types.contains(ExportType::Dng))
        extensions.insert("dng");
    return extensions;
}

FileFormat GetFileFormatFromPath(const std::string& path)
{
    // The extension comes with its dot, which erase removes: "photo.NEF" gives "NEF", then "nef".
    // A path without an extension gives an empty string, which no format lists, so the result is
    // None.
    std::string extension = std::filesystem::path(path).extension().string().erase(0, 1);
    // Only ASCII letters change, so the result does not depend on the locale.
    std::ranges::transform(extension, extension.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });

    for (const FileFormat format : {FileFormat::Jpeg, FileFormat::Tiff, FileFormat::Dng, FileFormat::Raw}) {
        if (extensionsOf(format).contains(extension))
            return format;
    }
    return FileFormat::None;
}

ImageFormatStatus IsImageSupported(const std::string& path, const std::set<LoadingType>& types)
{
    ExifStatus status;
    // The sidecar is left out, so the verdict rests on the image file alone.
    const MetadataPtr metadata = Metadata::Metadata::LoadMetadata(path, status, Metadata::Sidecar::Ignore);
    // A null result alone does not tell an unreadable file from an unknown format; the status code
    // does.
    if (status.code == ExifStatusCode::CannotOpen)
        return ImageFormatStatus::CannotOpen;
    return metadata ? IsImageSupported(*metadata, types) : ImageFormatStatus::UnknownFormat;
}

ImageFormatStatus IsImageSupported(const Metadata::Metadata& metadata, const std::set<LoadingType>& types)
{
    const LoadingType type = loadingTypeOf(metadata.GetImageType());
    if (!types.contains(type))
        return ImageFormatStatus::WrongLoadingType;
    // Only raw loading is refused for a blacklisted body; its JPEG files stay supported. The type
    // is checked first, so a raw file that was not asked for reports WrongLoadingType whatever its
    // camera.
    if (type == LoadingType::Raw && Metadata::BodyBlacklist::Instance().Contains(metadata.GetBodyType()))
        return ImageFormatStatus::BlacklistedCamera;
    return ImageFormatStatus::Supported;
}

std::string GetRawDecoderVersion()
{
    constexpr int kByte = 0xff;
    // LibRaw packs the version into one number, with a byte each for minor and patch: 0x1502 gives
    // "LibRaw 0.21.2".
    const int version = LibRaw::versionNumber();
    return "LibRaw " + std::to_string(version >> 16) + '.' + std::to_string(version >> 8 & kByte) + '.'
           + std::to_string(version & kByte);
}

std::vector<std::string> ListRawCameras()
{
    const char** const cameras = LibRaw::cameraList();
    // The two pointers serve as iterators, and a string is built from each name between them.
    return {cameras, cameras + LibRaw::cameraCount()};
}

std::ostream& operator<<(std::ostream& stream, ExportType type)
{
    return printName(stream, type, std::array{"JPEG", "TIFF", "DNG"});
}

std::ostream& operator<<(std::ostream& stream, ImageFormatStatus status)
{
    // The texts follow the order of ImageFormatStatus; a status added to the enum needs its text
    // at the same position.
    return printName(stream, status,
                     std::array{"supported", "the file cannot be opened", "unknown format",
                                "not the kind of image asked for", "the camera is not supported"});
}

} // namespace Arvo
