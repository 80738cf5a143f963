#pragma once

#include <arvo/Formats.h>
#include <arvo/Geometry.h>
#include <arvo/Metadata.h>

#include <string>

namespace Arvo::Metadata {

/// Every output names this in its software item. It is also what marks a linear DNG as one of ours.
inline constexpr char kEngineSoftwareName[] = "Arvo Correction Engine";

struct OutputDescription
{
    ExportType type = ExportType::Jpeg;
    /// Of the pixels as written.
    Size size;
    /// The clockwise quarter turns already applied to the pixels. The orientation tag gets what is left to do.
    int quarterTurns = 0;
    bool isSrgb = true;
    /// These hold over the source's items. Texts, lists of texts and the rating can be written.
    TagItems customItems;
};

/// Adds the source's EXIF, IPTC and XMP to a complete, closed JPEG, TIFF or DNG file. The file keeps its own image
/// structure, ICC profile and DNG tags. What describes the source's pixels (crop, opcodes, maker notes with their
/// embedded corrections, develop settings) stays behind. Unless the custom items say otherwise, the output records
/// the source's identity and kEngineSoftwareName.
///
/// Throws Arvo::Exception when the file cannot be rewritten; it must then be discarded. Any thread may call it.
void WriteOutputMetadata(const std::string& path, const Metadata& source, const OutputDescription& output);

} // namespace Arvo::Metadata
