/*
 * Assembles a TIFF container by appending to an OutputFile: the EXIF structure first, then chunks
 * and further directories, and the first directory last. Each piece goes through add, which aligns
 * it and returns its offset for the tags that refer to it. Finish then points the header at the
 * first directory, so that directory must be complete by then.
 */
#include "engine/correction/write/TiffFile.h"

#include "engine/correction/decode/ImageError.h"

#include <algorithm>
#include <limits>

#include <tiff.h>

namespace Arvo::Write {
namespace {

constexpr std::uint64_t kFirstDirectoryPointer = 4;

/// So many chunks are held in memory at once.
constexpr int kChunksPerBatch = 64;

} // namespace

// The file must still be empty, because the EXIF structure supplies the TIFF header and its
// offsets count from the start of the file.
TiffFile::TiffFile(OutputFile& file, const Metadata::EncodedMetadata& metadata)
    : m_file(file)
    , m_first(TiffDirectory::adopt(metadata.exif))
{
    m_file.append(metadata.exif);
    m_first.setBlock(TIFFTAG_XMLPACKET, TiffDirectory::Byte, bytesOf(metadata.xmp));
    // Stored as Long, so setBlock pads the data to a multiple of four bytes.
    m_first.setBlock(TIFFTAG_RICHTIFFIPTC, TiffDirectory::Long, metadata.iptc);
}

// Chunks are encoded in parallel but written one after another, so the offsets are listed in index
// order. 150 chunks go in batches of 64, 64 and 22.
void TiffFile::addChunks(TiffDirectory& directory, std::uint16_t offsetsTag, std::uint16_t sizesTag, int count,
                         const std::function<Bytes(int)>& encode, const Imaging::Monitor& monitor)
{
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> sizes;
    for (int first = 0; first < count; first += kChunksPerBatch) {
        std::vector<Bytes> batch(std::min(kChunksPerBatch, count - first));
        // Each call fills its own slot of the batch, which needs no lock. The encode function
        // itself must bear being called from several threads.
        Imaging::parallelFor(
            int(batch.size()), [&](int index, const std::stop_token&) { batch[index] = encode(first + index); },
            monitor.step(double(first) / count, double(first + batch.size()) / count));
        for (const Bytes& chunk : batch) {
            offsets.push_back(add(chunk));
            sizes.push_back(std::uint32_t(chunk.size()));
            monitor.advance(double(first + batch.size()) / count);
        }
    }
    directory.setIntegers(offsetsTag, TiffDirectory::Long, offsets);
    directory.setIntegers(sizesTag, TiffDirectory::Long, sizes);
}

void TiffFile::addChunks(TiffDirectory& directory, std::uint16_t offsetsTag, std::uint16_t sizesTag,
                         const std::vector<ByteView>& chunks, const Imaging::Monitor& monitor)
{
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> sizes;
    for (const ByteView chunk : chunks) {
        offsets.push_back(add(chunk));
        sizes.push_back(std::uint32_t(chunk.size()));
        monitor.advance(double(offsets.size()) / double(chunks.size()));
    }
    directory.setIntegers(offsetsTag, TiffDirectory::Long, offsets);
    directory.setIntegers(sizesTag, TiffDirectory::Long, sizes);
}

std::uint32_t TiffFile::addDirectory(const TiffDirectory& directory)
{
    // The directory holds absolute offsets, so its position must be known before it is encoded.
    // The file is already aligned when add runs, so add puts no padding in between.
    return add(directory.encode(alignedEnd()));
}

void TiffFile::finish()
{
    Bytes pointer;
    appendLittleEndian(pointer, addDirectory(m_first), 4);
    // Until now the header points at the directory inside the EXIF block. Replacing those four
    // bytes leaves the file's size as it is.
    m_file.overwrite(kFirstDirectoryPointer, pointer);
}

std::uint32_t TiffFile::add(ByteView bytes)
{
    const std::uint32_t offset = alignedEnd();
    // Offsets have 32 bits. Stopping short of the maximum leaves room for the padding byte that
    // alignedEnd may add next.
    if (offset + bytes.size() >= std::numeric_limits<std::uint32_t>::max())
        throw ImageError(ImageStatusCode::TooLarge, "The image does not fit into a TIFF file");
    m_file.append(bytes);
    return offset;
}

std::uint32_t TiffFile::alignedEnd()
{
    // Appends one byte when the size is odd and none when it is even.
    m_file.append(Bytes(m_file.size() % 2));
    return std::uint32_t(m_file.size());
}

void describePixels(TiffDirectory& directory, const PixelData& rgb, int photometric, int compression)
{
    // The tag wants one bit depth per sample, so 16-bit RGB gives 16, 16, 16.
    const std::uint32_t bits = 8 * BytesPerSample(rgb.Type());
    directory.setIntegers(TIFFTAG_IMAGEWIDTH, TiffDirectory::Long, {std::uint32_t(rgb.Width())});
    directory.setIntegers(TIFFTAG_IMAGELENGTH, TiffDirectory::Long, {std::uint32_t(rgb.Height())});
    directory.setIntegers(TIFFTAG_BITSPERSAMPLE, TiffDirectory::Short, {bits, bits, bits});
    directory.setIntegers(TIFFTAG_COMPRESSION, TiffDirectory::Short, {std::uint32_t(compression)});
    directory.setIntegers(TIFFTAG_PHOTOMETRIC, TiffDirectory::Short, {std::uint32_t(photometric)});
    directory.setIntegers(TIFFTAG_SAMPLESPERPIXEL, TiffDirectory::Short, {3});
    directory.setIntegers(TIFFTAG_PLANARCONFIG, TiffDirectory::Short, {PLANARCONFIG_CONTIG});
}

} // namespace Arvo::Write
