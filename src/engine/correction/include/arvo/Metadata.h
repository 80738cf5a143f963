#pragma once

#include <arvo/Formats.h>
#include <arvo/Geometry.h>
#include <arvo/MetadataTags.h>
#include <arvo/Status.h>
#include <arvo/Value.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Arvo {

enum class ExifStatusCode { Ok = 0, CannotOpen, UnknownFormat };
using ExifStatus = Status<ExifStatusCode>;

/// Identifies a camera model. The ids that the engine derives from make and model lie above one million.
enum class BodyType : int { Unknown = 0 };

/// The EXIF tags of a file, by keys of the form "Exif.Photo.ExposureTime".
class Exif
{
public:
    /// An unsigned number: 1 to 8 in a sound file, and 1 when the file says nothing.
    static constexpr char kMetaDataOrientationKey[] = "Exif.Image.Orientation";
    /// An array of texts: every name that the file gives the lens, the maker's code decoded.
    static constexpr char kLensNamesKey[] = "Exif.Arvo.LensNames";

    virtual ~Exif() = default;
    /// A number for a tag that holds a single one, otherwise its text; invalid when absent.
    virtual Value GetValue(std::string_view key) const = 0;
};

namespace Metadata {

enum class ImageType {
    /// JPEG or TIFF.
    Rgb = 0,
    /// Raw data with one colour at each pixel.
    RawMosaic = 2,
    /// Raw data with every colour at each pixel.
    RawLinear = 3,
    /// A linear DNG that this engine wrote: a result, not a source.
    ProcessedDng = 4,
};

enum class SensorLayout { None, Bayer, XTrans, Other };

enum class Sidecar { Ignore, Read };

struct Record;

/// What a file says about its photograph. Immutable, so any thread may read it.
class Metadata
{
public:
    /// Reads no pixels, takes milliseconds and may run on many threads at once. Null on failure.
    /// The XMP sidecar of a raw file ("name.xmp" or "name.ext.xmp") holds over the XMP in the file.
    static std::shared_ptr<const Metadata> LoadMetadata(const std::string& path, ExifStatus& status,
                                                        Sidecar sidecar = Sidecar::Read);

    /// How many reads of a file's metadata this process has begun; for diagnostics and tests.
    static std::uint64_t ReadCount();

    explicit Metadata(std::unique_ptr<const Record> record);
    ~Metadata();

    /// Empty when the file lacks the item. An item that is present always has the kind noted at its id.
    std::optional<TagItem> GetTagItem(TagId id) const;

    /// Empty too when the item is of another kind.
    template <typename Kind>
    std::optional<Kind> Get(TagId id) const
    {
        const std::optional<TagItem> item = GetTagItem(id);
        const Kind* value = item ? std::get_if<Kind>(&*item) : nullptr;
        return value ? std::optional(*value) : std::nullopt;
    }

    /// Found from the content, whatever the file is called.
    FileFormat GetFileFormat() const;
    ImageType GetImageType() const;
    /// None for anything that is not raw.
    SensorLayout GetSensorLayout() const;
    /// The size of the developed image, before any rotation or crop.
    Size GetRGBImageSize() const;

    /// Every name that the file gives the lens, in words or as the maker's code; the first is the Lens item.
    const StringList& GetLensNames() const;

    BodyType GetBodyType() const;
    /// Whether the colour response of the camera is known.
    bool IsBodyCalibrated() const;

    /// Whether reading the path now, with or without its sidecar, would read the very files this was read from,
    /// unchanged since: each has the same device, inode, size, and times of modification, status change and birth.
    bool IsCurrentFor(const std::string& path, Sidecar sidecar) const;
    /// Whether the path still names the photograph this was read from: the same file, by device, inode and time of
    /// birth on a file system that keeps its numbers, whatever was written to it since; else a file that holds what it
    /// held in the middle, where its pixels are, as when it was only touched or its tags were written in place on a
    /// memory card, whose file system numbers it anew. Another file renamed over it, or made anew under its name, is
    /// another photograph even with the same size and times, as burst shots copied with their times have.
    bool IsOfFileAt(const std::string& path) const;

    /// Lives as long as this object. Null for a JPEG or TIFF without EXIF.
    const Exif* GetExifRepresentation() const;

    /// For the engine's own use.
    const Record& GetRecord() const { return *m_record; }

private:
    std::unique_ptr<const Record> m_record;
};

} // namespace Metadata

using MetadataPtr = std::shared_ptr<const Metadata::Metadata>;

// Whether a denoising method can process the image. The other two methods take every image.
bool SupportsKLAR(const Metadata::Metadata& metadata);
bool SupportsDeepRaw2RGBv2(const Metadata::Metadata& metadata);
bool SupportsDeepRaw2RGBv4(const Metadata::Metadata& metadata);

} // namespace Arvo
