#pragma once

#include <arvo/Geometry.h>

#include <exiv2/exif.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/xmp_exiv2.hpp>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Arvo::Metadata {

/// Exiv2 keeps its XMP namespaces in unguarded global tables, and even reading a value writes to it. So all use of
/// Exiv2, and of every function in this header, happens under this lock. The first call sets Exiv2 up.
[[nodiscard]] std::unique_lock<std::mutex> LockExiv2();

/// Marks a file that this engine wrote. Unlike the software tag, it survives when another program edits the metadata.
inline constexpr char kEngineMarkKey[] = "Xmp.arvo.Engine";

/// A file's three kinds of tags, reached by their Exiv2 keys.
struct Tags
{
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;

    /// Null when the tag is absent or holds nothing.
    const Exiv2::Metadatum* Find(std::string_view key) const;
    /// Valid UTF-8; empty when absent.
    std::string Text(std::string_view key) const;
    /// The elements of an XMP array, the repeats of an IPTC record, or a single text.
    std::vector<std::string> Texts(std::string_view key) const;
    std::optional<double> Number(std::string_view key, long index = 0) const;

    /// Removes the tags whose key passes the test.
    template <typename Test>
    void EraseIf(Test test)
    {
        const auto eraseFrom = [&](auto& data) {
            std::decay_t<decltype(data)> kept;
            for (const auto& datum : data) {
                if (!test(datum.key()))
                    kept.add(datum);
            }
            data = std::move(kept);
        };
        eraseFrom(exif);
        eraseFrom(iptc);
        eraseFrom(xmp);
    }
};

struct TaggedFile
{
    Tags tags;
    /// Dependable for a JPEG only.
    Size pixelSize;
};

/// Empty when Exiv2 cannot read the file. Throws ReadFailure when the file cannot be read as far as Exiv2 needs.
std::optional<TaggedFile> ReadTags(const std::string& path);

/// Puts each property of the image's sidecar, if it has a readable one, in place of the same one in `xmp`. Returns the
/// sidecar's properties alone: empty without one.
Exiv2::XmpData MergeSidecar(const std::string& imagePath, Exiv2::XmpData& xmp);

/// Text that is not valid UTF-8 is taken as Latin-1, which is what older cameras and programs wrote.
std::string ToUtf8(std::string text);

} // namespace Arvo::Metadata
