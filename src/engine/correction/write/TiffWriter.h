#pragma once

#include "engine/correction/color/IccProfile.h"
#include "engine/correction/write/TiffFile.h"

#include <cstdint>
#include <vector>

namespace Arvo::Write {

enum class TiffCompression { None, Deflate };

/// Writes 8-bit or 16-bit RGB pixels in strips and describes them in the directory.
void addStrips(TiffFile& file, TiffDirectory& directory, const PixelData& rgb, TiffCompression compression,
               const Imaging::Monitor& monitor);

/// Writes 8-bit or 16-bit RGB pixels as a TIFF file. Uncompressed strips of rows without padding are the pixels' own
/// bytes: each goes out as soon as its rows are final, while the rest is still being rendered, and the system writes
/// it back meanwhile; the memory of the rows written then goes back to the system, so that they read as zero after.
/// Others are encoded at the end.
class TiffWriter
{
public:
    /// Writes the metadata. `rgb` need not hold its pixels yet.
    TiffWriter(OutputFile& file, const PixelData& rgb, TiffCompression compression, const Color::IccProfile& profile,
               const Metadata::EncodedMetadata& metadata);

    /// Says that the first `rows` rows of the pixels are final.
    void rowsFinished(int rows);

    /// Writes the strips that are left, and the directory.
    void finish(const Imaging::Monitor& monitor);

private:
    void writeStrip();

    TiffFile m_tiff;
    const PixelData& m_rgb;
    TiffCompression m_compression;
    int m_rowsPerStrip;
    bool m_isStreamed;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::uint32_t> m_sizes;
};

} // namespace Arvo::Write
