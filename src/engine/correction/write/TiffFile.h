#pragma once

#include "engine/correction/imaging/Parallel.h"
#include "engine/correction/metadata/OutputMetadata.h"
#include "engine/correction/write/OutputFile.h"
#include "engine/correction/write/TiffDirectory.h"

#include <arvo/PixelData.h>

#include <functional>
#include <vector>

namespace Arvo::Write {

/// The container of TIFF and DNG files, written front to back in one pass: the EXIF block, the pixels, the directories.
///
/// libtiff can neither take a finished EXIF block nor compress on several cores, and adding the metadata afterwards
/// would copy the whole file.
class TiffFile
{
public:
    TiffFile(OutputFile& file, const Metadata::EncodedMetadata& metadata);

    /// Starts out with the metadata.
    TiffDirectory& firstDirectory() { return m_first; }

    /// Writes the strips or tiles that `encode` makes on all cores, and lists them under the two tags.
    void addChunks(TiffDirectory& directory, std::uint16_t offsetsTag, std::uint16_t sizesTag, int count,
                   const std::function<Bytes(int index)>& encode, const Imaging::Monitor& monitor);

    /// The same for chunks that lie in memory as they are to be written, such as uncompressed strips.
    void addChunks(TiffDirectory& directory, std::uint16_t offsetsTag, std::uint16_t sizesTag,
                   const std::vector<ByteView>& chunks, const Imaging::Monitor& monitor);

    /// Returns the directory's offset.
    std::uint32_t addDirectory(const TiffDirectory& directory);

    /// Writes bytes at the next even offset, and returns that.
    std::uint32_t add(ByteView bytes);

    /// Writes the first directory, which makes the file whole.
    void finish();

private:
    std::uint32_t alignedEnd();

    OutputFile& m_file;
    TiffDirectory m_first;
};

/// Sets the size and the sample format of an RGB image.
void describePixels(TiffDirectory& directory, const PixelData& rgb, int photometric, int compression);

} // namespace Arvo::Write
