#pragma once

#include <arvo/Dictionary.h>
#include <arvo/Geometry.h>
#include <arvo/ImageStatus.h>
#include <arvo/Metadata.h>
#include <arvo/Object.h>
#include <arvo/Progress.h>

#include <memory>
#include <optional>
#include <string>

namespace Arvo {

namespace Render {
class Source;
}

/// Load option (bool): the XMP file beside the image overrides the metadata inside it.
inline constexpr const char* kImageLoadOptionXMPSidecar = "XMPSidecar";

/// A loaded file: its metadata and, unless only the information was loaded, its pixels, never rotated.
/// It does not change, and any thread may use it.
class Image : public Object
{
public:
    Image(std::shared_ptr<const Metadata::Metadata> metadata, std::shared_ptr<const Render::Source> source);

    std::shared_ptr<const Metadata::Metadata> GetMetadata() const { return m_metadata; }

    /// The size of the loaded pixels; empty when only the information was loaded.
    std::optional<Size> GetSize() const;

    /// The size of the loaded pixels, else the one in the metadata.
    int Width() const;
    int Height() const;

private:
    friend class Agent;

    std::shared_ptr<const Metadata::Metadata> m_metadata;
    std::shared_ptr<const Render::Source> m_source;
};

// The loaders take a UTF-8 path, and return an image that holds one reference for the caller, or null with the reason
// in the status. They never throw, and several threads may load at once. Pixels come only from the file that the
// metadata was read from: one that was replaced or written to in between is Unreadable.

/// Reads the metadata alone. Such an image cannot be rendered.
Image* LoadInfoImage(const std::string& path, const Dictionary& options, ImageStatus& status,
                     Progress* progress = nullptr);

/// Reads the preview embedded in a raw file (NoPreview when it has none), a reduced copy of a JPEG, or a TIFF.
Image* LoadSmallImage(const std::string& path, ImageStatus& status, Progress* progress = nullptr);

/// Decodes a raw file, or a JPEG, TIFF or linear DNG.
Image* LoadFullImage(const std::string& path, const Dictionary& options, ImageStatus& status,
                     Progress* progress = nullptr);

/// The same, taking the metadata that was read from the path before, with the same sidecar option, while
/// `IsCurrentFor` holds; otherwise it reads the metadata again and logs why.
Image* LoadFullImage(const std::string& path, const Dictionary& options, const MetadataPtr& known, ImageStatus& status,
                     Progress* progress = nullptr);

/// Starts decoding the pixels of a raw file on a thread of its own, for the full load that comes next: a program that
/// knows its first photograph early begins it while it starts. That load takes them where it loads the same path and
/// the file still has the device, inode, size and times that it had when it was opened for them; otherwise, and where
/// the decoding failed, the load decodes as it would have, and reports what fails. Nothing else is reported, and a
/// path that names no regular raw file is left alone. A second call lets go of the first one's.
void PrepareFullImage(const std::string& path);

/// Lets go of what PrepareFullImage made and no load took, and stops its thread. Engine::Finalize does it too.
void DiscardPreparedImage();

/// The scale level at which the image is rendered with all its pixels.
int FullScaleForImage(const Image& image);

} // namespace Arvo
