/*
 * Reads a photograph's metadata into a Record and answers queries by key from it. ReadRecord
 * stamps and samples the file, sniffs its container, and lets read gather LibRaw's header, Exiv2's
 * tags and the sidecar's edits. From these classify decides what the file is, and describe
 * assembles the record. Exiv2 is used under one lock, here and in GetValue, while LibRaw's slower
 * reading is done before it is taken. Failures leave ReadRecord as a null record and a status, not
 * as exceptions from the parsers.
 */
#include "engine/correction/metadata/Record.h"

#include "engine/correction/metadata/Items.h"
#include "engine/correction/metadata/PagedCopy.h"
#include "engine/correction/metadata/RawHeader.h"
#include "engine/correction/metadata/ShotExif.h"
#include "engine/correction/metadata/SidecarEdits.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace Arvo::Metadata {

namespace {

using namespace std::string_view_literals;

// What the first four bytes tell. A JPEG is never offered to LibRaw, a TIFF may be an ordinary
// image, a DNG or another raw, and anything else counts only if LibRaw takes it.
enum class Container { Jpeg, Tiff, Other };

// Values of the PhotometricInterpretation tag.
constexpr double kHighestOrdinaryPhotometric = 8;
constexpr double kLinearRawPhotometric = 34892;

/// Empty when the file cannot be opened. Only regular files are: reading a pipe might never end.
std::optional<Container> sniff(const std::string& path)
{
    // With an error code, a missing or unreachable path is simply not a regular file, and nothing
    // is thrown.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;

    // A file shorter than four bytes leaves spaces at the end, which complete neither TIFF
    // signature.
    std::string magic(4, ' ');
    file.read(magic.data(), std::ssize(magic));
    if (magic.starts_with("\xFF\xD8\xFF"))
        return Container::Jpeg;
    // The sv suffix keeps the zero bytes: as a plain C string, the second signature would end
    // after MM.
    return magic == "II*\0"sv || magic == "MM\0*"sv ? Container::Tiff : Container::Other;
}

/// One image directory of a TIFF structure.
class Directory
{
public:
    // For the name SubImage1, the tag ImageWidth is looked up as Exif.SubImage1.ImageWidth. The
    // tags are held by reference and must outlive the directory.
    Directory(const Tags& tags, const std::string& name)
        : m_tags(tags)
        , m_prefix("Exif." + name + '.')
    {}

    std::optional<double> number(const char* tag) const { return m_tags.Number(m_prefix + tag); }
    std::optional<double> photometric() const { return number("PhotometricInterpretation"); }
    // A directory without the tag counts as a main image, as 0 is the tag's default in TIFF.
    bool isMainImage() const { return number("NewSubfileType").value_or(0) != kReducedImage; }
    Size size() const { return {side("ImageWidth"), side("ImageLength")}; }

private:
    static constexpr double kReducedImage = 1;

    int side(const char* tag) const
    {
        // Clamped before the cast, because converting a double beyond int's range is undefined. A
        // missing or negative side becomes 0, and 5000000000 becomes 2147483647.
        return static_cast<int>(std::clamp<double>(number(tag).value_or(0), 0, std::numeric_limits<int>::max()));
    }

    const Tags& m_tags;
    std::string m_prefix;
};

std::optional<Content> asProcessedDng(const Tags& tags)
{
    // Both are needed: a camera's DNG lacks the engine's mark, and the engine's TIFF lacks the
    // version.
    if (!tags.Find("Exif.Image.DNGVersion") || !tags.Find(kEngineMarkKey))
        return std::nullopt;
    // The main image may stand in a subdirectory behind a preview, so the first directory that is
    // both full-size and linear raw gives the size.
    for (const char* name : {"Image", "SubImage1", "SubImage2", "SubImage3"}) {
        const Directory directory(tags, name);
        if (directory.isMainImage() && directory.photometric() == kLinearRawPhotometric)
            return Content{FileFormat::Dng, ImageType::ProcessedDng, directory.size(), SensorLayout::None, true};
    }
    return std::nullopt;
}

/// Most raw formats are TIFF structures too, but what comes first in them is a preview or not an ordinary image.
std::optional<Content> asPlainTiff(const Tags& tags)
{
    const Directory first(tags, "Image");
    // An ordinary RGB image has 2 here, while a colour filter array has 32803 and is left to
    // LibRaw.
    const std::optional<double> photometric = first.photometric();
    if (tags.Find("Exif.Image.DNGVersion") || !first.isMainImage() || !photometric
        || *photometric > kHighestOrdinaryPhotometric) {
        return std::nullopt;
    }
    return Content{FileFormat::Tiff, ImageType::Rgb, first.size()};
}

// The order matters: the engine's own DNG is recognised before LibRaw's opinion counts, as LibRaw
// may accept it as a raw too. A marked file that LibRaw calls a DNG, but that asProcessedDng
// refused, is still treated as a raw.
std::optional<Content> classify(Container container, const std::optional<TaggedFile>& file,
                                const std::optional<RawHeader>& raw)
{
    if (file && container == Container::Jpeg)
        return Content{FileFormat::Jpeg, ImageType::Rgb, file->pixelSize};

    if (file && container == Container::Tiff) {
        if (const std::optional<Content> dng = asProcessedDng(file->tags))
            return dng;
        // Our TIFFs name the camera, which can be enough for LibRaw to take them for its raw files.
        if (!raw || (file->tags.Find(kEngineMarkKey) && !raw->isDng))
            return asPlainTiff(file->tags);
    }

    if (!raw)
        return std::nullopt;
    return Content{raw->isDng ? FileFormat::Dng : FileFormat::Raw, raw->imageType, raw->size, raw->sensor,
                   raw->hasColorMatrix};
}

std::unique_ptr<Record> describe(const std::string& path, const Content& content, Tags tags,
                                 const std::optional<RawHeader>& raw, const Exiv2::XmpData& sidecar)
{
    auto record = std::make_unique<Record>();
    record->fileName = ToUtf8(std::filesystem::path(path).filename());
    record->content = content;
    record->hasExif = raw || !tags.exif.empty();
    // Needs the tags as they came from the file, so it runs before the shot's EXIF replaces them.
    record->lensNames = FindLensNames(tags, raw);

    tags.exif = ExtractShotExif(tags, raw);
    TakeSidecarEdits(tags, sidecar);
    // Set before ReadItems, so that the items and the stored tags name the same lens. Without any
    // name, the item is erased again below.
    if (!record->lensNames.empty())
        tags.exif["Exif.Photo.LensModel"] = record->lensNames.front();
    record->items = ReadItems(tags);
    if (record->lensNames.empty())
        record->items.erase(TagId::Lens);
    // Written over whatever the tags said, since the size classify settled on is the picture's and
    // a tag may describe a preview.
    record->items[TagId::Width] = content.size.width;
    record->items[TagId::Height] = content.size.height;
    record->tags = std::move(tags);
    return record;
}

std::unique_ptr<Record> read(const std::string& path, Container container, Sidecar sidecar)
{
    // Before the lock is taken: this is what waits for a slow card, and leaves the header in the system's cache.
    std::optional<RawHeader> raw = container != Container::Jpeg ? ReadRawHeader(path) : std::nullopt;
    if (container == Container::Other && !raw)
        return nullptr;

    const auto lock = LockExiv2();
    std::optional<TaggedFile> file = ReadTags(path);
    // Looks into the file's tags, so they may be moved out only after it.
    const std::optional<Content> content = classify(container, file, raw);
    if (!content || content->size.IsEmpty())
        return nullptr;

    Tags tags = file ? std::move(file->tags) : Tags();
    Exiv2::XmpData edits;
    // For an image without a sensor layout, LibRaw's header must not feed the lens names or the
    // EXIF, and no sidecar is merged.
    if (content->sensor == SensorLayout::None)
        raw.reset();
    else if (sidecar == Sidecar::Read)
        edits = MergeSidecar(path, tags.xmp);
    return describe(path, *content, std::move(tags), raw, edits);
}

/// Empty unless the file that is sampled is the one that was stamped.
std::optional<ContentSample> sampleOf(const std::string& path, const std::optional<FileStamp>& stamp)
{
    if (!stamp)
        return std::nullopt;
    // Opening does not wait: a pipe under the photograph's name would hold the thread for ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return std::nullopt;
    // A file put in place between the stamp and the opening has another stamp and gives no sample.
    // After the opening, the descriptor stays with the same file whatever is renamed over it.
    std::optional<ContentSample> sample =
        StampOpened(descriptor) == stamp ? SampleContent(descriptor, stamp->size) : std::nullopt;
    ::close(descriptor);
    return sample;
}

} // namespace

// Counts the calls of ReadRecord, failed ones included; atomic because several threads may read at
// once.
std::atomic<std::uint64_t> readCount = 0;

Value Record::GetValue(std::string_view key) const
{
    if (key == kLensNamesKey)
        return ValueArray(std::vector<Value>(lensNames.begin(), lensNames.end()));

    const auto lock = LockExiv2();
    const Exiv2::Metadatum* datum = tags.Find(key);
    if (!datum)
        return key == kMetaDataOrientationKey ? Value(1U) : Value();

    // Only a single value is given as a number: an exposure time of 1/200 becomes 0.005, while a
    // latitude of three rationals is given as text.
    const std::optional<double> number = datum->count() == 1 ? tags.Number(key) : std::nullopt;
    // Whatever has no number is sent to the text case, so the default case can rely on number
    // being set.
    switch (number ? datum->typeId() : Exiv2::asciiString) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
        return static_cast<unsigned>(datum->toLong());
    case Exiv2::asciiString:
        return tags.Text(key);
    default:
        return *number;
    }
}

std::unique_ptr<Record> ReadRecord(const std::string& path, Sidecar sidecar, ExifStatus& status)
{
    ++readCount;
    // Taken first, so that a change made while the file is read shows as one.
    SourceStamp stamp = StampSource(path, sidecar);
    const std::optional<ContentSample> sample = sampleOf(path, stamp.image);
    const std::optional<Container> container = sniff(path);
    if (!container) {
        status = {ExifStatusCode::CannotOpen, "Cannot open " + path};
        return nullptr;
    }

    try {
        std::unique_ptr<Record> record = read(path, *container, sidecar);
        status = record ? ExifStatus() : ExifStatus{ExifStatusCode::UnknownFormat, "Unknown or damaged image: " + path};
        if (record) {
            // Moved only now, after the sample has been taken against its image part.
            record->stamp = std::move(stamp);
            record->sample = sample;
        }
        // A null record here means that the file was opened but not recognised, or that its
        // picture has no size.
        return record;
    } catch (const ReadFailure& failure) {
        status = {ExifStatusCode::CannotOpen, failure.what()};
        return nullptr;
    } catch (const std::exception& exception) {
        status = {ExifStatusCode::UnknownFormat, "Damaged metadata in " + path + ": " + exception.what()};
        return nullptr;
    }
}

} // namespace Arvo::Metadata
