#pragma once

#include <arvo/Formats.h>
#include <arvo/Geometry.h>
#include <arvo/Metadata.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Arvo::Metadata {

inline constexpr char kEngineSoftwareName[] = "Arvo Correction Engine";

struct OutputDescription
{
    ExportType type = ExportType::Jpeg;
    /// Of the pixels as written.
    Size size{};
    /// The clockwise quarter turns already applied to the pixels. The orientation tag gets what is left to do.
    int quarterTurns = 0;
    /// Whether the pixels were also mirrored left to right, before the turns.
    bool mirrored = false;
    bool isSrgb = true;
    /// These hold over the source's items. Texts, lists of texts and the rating can be written.
    TagItems customItems{};
};

/// Ready for a writer to embed. For a JPEG, each block fits into one segment.
struct EncodedMetadata
{
    /// A little-endian TIFF structure: IFD0 with its EXIF and GPS directories. No thumbnail and no image structure.
    std::vector<std::uint8_t> exif;
    /// IIM records; empty when the source has none.
    std::vector<std::uint8_t> iptc;
    /// A whole packet.
    std::string xmp;
};

/// The source's EXIF, IPTC and XMP as they apply to an output. What describes the source's pixels (crop, opcodes,
/// maker notes with their embedded corrections, develop settings) stays behind. Unless the custom items say
/// otherwise, the output records the source's identity and kEngineSoftwareName. A DNG with this XMP counts as ours.
///
/// Any thread may call it. Throws Arvo::Exception when the metadata cannot be encoded.
EncodedMetadata EncodeOutputMetadata(const Metadata& source, const OutputDescription& output);

} // namespace Arvo::Metadata
