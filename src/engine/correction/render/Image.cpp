/*
 * Loads a photograph at one of three depths and answers for its size. The public loaders go
 * through load(), which reads the metadata first, then decodes the pixels from a file checked
 * against that metadata, and builds the Image last. PrepareFullImage may decode a raw file ahead
 * on another thread, and a full load of the same path then takes that result if the file is
 * unchanged.
 */
#include <arvo/Image.h>

#include <arvo/Logging.h>

#include "engine/correction/decode/ImageError.h"
#include "engine/correction/decode/JpegDecoder.h"
#include "engine/correction/decode/RawDecoder.h"
#include "engine/correction/decode/TiffDecoder.h"
#include "engine/correction/metadata/Record.h"
#include "engine/correction/render/PreparedImage.h"
#include "engine/correction/render/Renderer.h"
#include "engine/correction/render/Source.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace Arvo {
namespace {

// Information decodes no pixels, Preview takes a scaled JPEG or a raw file's embedded preview, and
// Full decodes the whole picture.
enum class Depth { Information, Preview, Full };

Metadata::Sidecar sidecarOf(const Dictionary& options)
{
    return options.GetBool(kImageLoadOptionXMPSidecar, false) ? Metadata::Sidecar::Read : Metadata::Sidecar::Ignore;
}

// Returns metadata or throws, never null, so load() uses the result unchecked. What the caller
// already knows is reused only while it is current for the path and the sidecar option.
MetadataPtr loadMetadata(const std::string& path, const Dictionary& options, const MetadataPtr& known)
{
    if (known) {
        if (known->IsCurrentFor(path, sidecarOf(options)))
            return known;
        ARVO_LOG(Info, "%s or its sidecar changed after its metadata was read; reading it again", path.c_str());
    }
    ExifStatus status;
    MetadataPtr metadata = Metadata::Metadata::LoadMetadata(path, status, sidecarOf(options));
    if (!metadata) {
        throw ImageError(status.code == ExifStatusCode::CannotOpen ? ImageStatusCode::Unreadable
                                                                   : ImageStatusCode::Unsupported,
                         status.message);
    }
    return metadata;
}

Decode::DecodedImage decode(const std::string& path, FileFormat format, Depth depth, const Imaging::Monitor& monitor)
{
    const bool isFull = depth == Depth::Full;
    if (format == FileFormat::Jpeg)
        return Decode::decodeJpegFile(path, isFull ? Decode::JpegScale::Full : Decode::JpegScale::Preview, monitor);
    // The depth plays no part for TIFF: a preview decodes as a full load does.
    if (format == FileFormat::Tiff)
        return Decode::decodeTiffFile(path, monitor);
    return isFull ? Decode::decodeRawFile(path, monitor) : Decode::decodeEmbeddedPreview(path, monitor);
}

struct Descriptor
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, and O_CLOEXEC keeps the
    // descriptor from passing to programs that this process starts.
    explicit Descriptor(const std::string& path)
        : value(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {}
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int value;
};

/// Decodes the file that the metadata was read from. The metadata was read through opens of its own, so a file that
/// another program renamed over the path since, renumbering a shoot or syncing a folder, would give one photo's pixels
/// under another's name, date, orientation and lens; that photo fails instead, and the file is left as it is.
Decode::DecodedImage decodeAsRead(const std::string& path, const Metadata::Metadata& metadata, Depth depth,
                                  const Imaging::Monitor& monitor)
{
    const Descriptor file(path);
    if (file.value < 0)
        throw ImageError(ImageStatusCode::Unreadable, "Cannot open " + path + ": " + std::strerror(errno));
    const std::optional<Metadata::FileStamp> stamp = Metadata::StampOpened(file.value);
    if (stamp != metadata.GetRecord().stamp.image) {
        throw ImageError(
            ImageStatusCode::Unreadable,
            path + " changed after its metadata was read: another file took its name, or it was written to");
    }
    // Only raw files are prepared, in the way that decode() decodes them.
    const FileFormat format = metadata.GetFileFormat();
    // The stamp ties prepared pixels to this very file, so without one they cannot be taken. When
    // take() has nothing for this path and stamp, the file is decoded below.
    if (depth == Depth::Full && stamp && format != FileFormat::Jpeg && format != FileFormat::Tiff) {
        if (std::optional<Decode::DecodedImage> prepared = Render::PreparedImage::take(path, *stamp, monitor))
            return std::move(*prepared);
    }
    // The decoders open that very file through the descriptor; what they report of it names the photograph's path.
    const std::string opened = "/proc/self/fd/" + std::to_string(file.value);
    try {
        return decode(opened, format, depth, monitor);
    } catch (const ImageError& error) {
        std::string message = error.what();
        // The search resumes after the inserted path, so a path that itself contains the replaced
        // text cannot keep the loop going for ever.
        for (std::size_t at = message.find(opened); at != std::string::npos;
             at = message.find(opened, at + path.size()))
            message.replace(at, opened.size(), path);
        throw ImageError(error.code(), message);
    }
}

/// A full load ends what was prepared for it, whether it took it or failed before.
struct EndsPreparation
{
    EndsPreparation() = default;
    ~EndsPreparation() { Render::PreparedImage::discard(); }
    EndsPreparation(const EndsPreparation&) = delete;
    EndsPreparation& operator=(const EndsPreparation&) = delete;
};

Image* load(const std::string& path, const Dictionary& options, Depth depth, ImageStatus& status, Progress* progress,
            const MetadataPtr& known = nullptr)
{
    // Lives until load() returns, so the discard comes after the attempt and waits for a thread
    // that is still decoding. Information and preview loads leave a preparation running.
    std::optional<EndsPreparation> ending;
    if (depth == Depth::Full)
        ending.emplace();
    Image* image = nullptr;
    status = statusOf([&] {
        const Imaging::Monitor monitor = Render::monitorOf(progress);
        monitor.advance(0);
        const MetadataPtr metadata = loadMetadata(path, options, known);
        std::shared_ptr<const Render::Source> source;
        if (depth != Depth::Information)
            source = std::make_shared<Render::Source>(decodeAsRead(path, *metadata, depth, monitor));
        monitor.advance(1);
        // Built as the last step, so a failure before it leaves the pointer null. The caller owns
        // the image.
        image = new Image(metadata, source);
    });
    return image;
}

} // namespace

Image::Image(std::shared_ptr<const Metadata::Metadata> metadata, std::shared_ptr<const Render::Source> source)
    : m_metadata(std::move(metadata))
    , m_source(std::move(source))
{}

// Gives the size of the decoded pixels, which for a preview may be smaller than the photograph,
// and nothing when only information was loaded.
std::optional<Size> Image::GetSize() const
{
    if (!m_source)
        return std::nullopt;
    const Imaging::Area picture = m_source->bounds();
    return Size(picture.width, picture.height);
}

int Image::Width() const
{
    // Falls back on the size in the metadata when no pixels were decoded.
    return GetSize().value_or(m_metadata->GetRGBImageSize()).width;
}

int Image::Height() const
{
    return GetSize().value_or(m_metadata->GetRGBImageSize()).height;
}

Image* LoadInfoImage(const std::string& path, const Dictionary& options, ImageStatus& status, Progress* progress)
{
    return load(path, options, Depth::Information, status, progress);
}

Image* LoadSmallImage(const std::string& path, ImageStatus& status, Progress* progress)
{
    // With no options given, a sidecar is ignored.
    return load(path, {}, Depth::Preview, status, progress);
}

Image* LoadFullImage(const std::string& path, const Dictionary& options, ImageStatus& status, Progress* progress)
{
    return load(path, options, Depth::Full, status, progress);
}

// Spares a second reading of metadata that the caller holds from an earlier load, as long as it is
// still current.
Image* LoadFullImage(const std::string& path, const Dictionary& options, const MetadataPtr& known, ImageStatus& status,
                     Progress* progress)
{
    return load(path, options, Depth::Full, status, progress, known);
}

void PrepareFullImage(const std::string& path)
{
    // Ends any earlier preparation first, even when this path is not raw and so starts none.
    Render::PreparedImage::prepare(path);
}

void DiscardPreparedImage()
{
    // Blocks until the decoding thread, if there is one, has stopped.
    Render::PreparedImage::discard();
}

int FullScaleForImage(const Image&)
{
    return 0;
}

} // namespace Arvo
