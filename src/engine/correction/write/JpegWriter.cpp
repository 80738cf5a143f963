/*
 * Compresses RGB rows with libjpeg into a byte vector and embeds the metadata and the colour
 * profile. A destination manager collects the output in a fixed buffer and moves it to the vector
 * whenever the buffer fills up. The segments must be written after compression starts and before
 * the first row, and the result can be taken once compression has finished.
 */
#include "engine/correction/write/JpegWriter.h"

#include "engine/correction/decode/JpegErrors.h"

#include <array>
#include <memory>
#include <string_view>

namespace Arvo::Write {
namespace {

using namespace std::string_view_literals;

constexpr int kExifAndXmpMarker = JPEG_APP0 + 1;
constexpr int kIptcMarker = JPEG_APP0 + 13;
// The literals are string views because their zeros belong to the header: this one has 6 bytes,
// where a plain C string would end after 4.
constexpr auto kExifHeader = "Exif\0\0"sv;
constexpr auto kXmpHeader = "http://ns.adobe.com/xap/1.0/\0"sv;
/// An image resource block of type 0x0404 without a name.
constexpr auto kIptcHeader = "Photoshop 3.0\0"
                             "8BIM\x04\x04\0\0"sv;

// libjpeg knows just the base struct, and of() casts back from it. The struct points into the
// object's own buffer, so the object must not be copied or moved while in use.
class MemoryDestination : public jpeg_destination_mgr
{
public:
    MemoryDestination()
        : jpeg_destination_mgr{}
    {
        // Flushing zero bytes adds nothing and just points libjpeg to the empty buffer.
        init_destination = [](j_compress_ptr codec) { of(codec).flush(0); };
        empty_output_buffer = [](j_compress_ptr codec) -> boolean {
            // libjpeg calls this when the buffer is full and expects all of it to be written,
            // whatever the remaining count says. TRUE tells it to go on and not suspend.
            of(codec).flush(kBufferSize);
            return TRUE;
        };
        // The last buffer is partly filled: with 16000 of its 16384 bytes free, 384 are added.
        term_destination = [](j_compress_ptr codec) { of(codec).flush(kBufferSize - codec->dest->free_in_buffer); };
    }

    Bytes take() { return std::move(m_bytes); }

private:
    static constexpr std::size_t kBufferSize = 16 * 1024;

    static MemoryDestination& of(j_compress_ptr codec) { return *static_cast<MemoryDestination*>(codec->dest); }

    void flush(std::size_t count)
    {
        append(m_bytes, {m_buffer.data(), count});
        next_output_byte = m_buffer.data();
        free_in_buffer = kBufferSize;
    }

    std::array<std::uint8_t, kBufferSize> m_buffer{};
    Bytes m_bytes;
};

void writeSegment(j_compress_ptr codec, int marker, std::string_view header, ByteView content)
{
    if (content.empty())
        return;
    Bytes segment(header.begin(), header.end());
    append(segment, content);
    // A segment's length field has 16 bits and counts itself, so header and content together may
    // have 65533 bytes. libjpeg raises an error beyond that.
    jpeg_write_marker(codec, marker, segment.data(), unsigned(segment.size()));
}

// The size is stated without the padding byte: 5 bytes of content give a size of 5 and a block of
// 4 + 5 + 1 = 10 bytes. Empty content gives an empty block, so that writeSegment leaves out the
// whole segment.
Bytes sizedAndPadded(ByteView content)
{
    Bytes block;
    if (!content.empty()) {
        appendBigEndian(block, std::uint32_t(content.size()), 4);
        append(block, content);
        block.resize(block.size() + block.size() % 2);
    }
    return block;
}

} // namespace

Bytes encodeJpeg(const PixelData& rgb, int quality, const Color::IccProfile& profile,
                 const Metadata::EncodedMetadata& metadata, const Imaging::Monitor& monitor)
{
    // The error handler and the destination are declared before the owner of the codec, so they
    // still exist when it destroys the codec, also when an exception passes through.
    Decode::JpegErrors errors(ImageStatusCode::WriteFailed);
    MemoryDestination destination;
    jpeg_compress_struct codec{};
    codec.err = &errors;
    jpeg_create_compress(&codec);
    const std::unique_ptr<jpeg_compress_struct, decltype(&jpeg_destroy_compress)> owner(&codec, jpeg_destroy_compress);

    codec.dest = &destination;
    codec.image_width = JDIMENSION(rgb.Width());
    codec.image_height = JDIMENSION(rgb.Height());
    codec.input_components = 3;
    codec.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they overwrite quality and
    // sampling, which therefore follow.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    // Exif wants its segment directly after the start of the file, where the JFIF header would
    // otherwise stand.
    codec.write_JFIF_header = metadata.exif.empty();
    // The defaults sample luma twice as densely as colour in both directions. A factor of 1 makes
    // them equal.
    if (quality >= kFullChromaQuality)
        codec.comp_info[0].h_samp_factor = codec.comp_info[0].v_samp_factor = 1;

    jpeg_start_compress(&codec, TRUE);
    writeSegment(&codec, kExifAndXmpMarker, kExifHeader, metadata.exif);
    writeSegment(&codec, kExifAndXmpMarker, kXmpHeader, bytesOf(metadata.xmp));
    if (!profile.empty())
        jpeg_write_icc_profile(&codec, profile.data(), unsigned(profile.size()));
    writeSegment(&codec, kIptcMarker, kIptcHeader, sizedAndPadded(metadata.iptc));

    constexpr int kRowsPerReport = 64;
    for (int y = 0; y < rgb.Height(); ++y) {
        // For 150 rows, progress is reported at rows 0, 64 and 128.
        if (y % kRowsPerReport == 0)
            monitor.advance(double(y) / rgb.Height());
        // The cast is needed because libjpeg takes non-const rows, though it just reads them when
        // compressing.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.Row(y));
        jpeg_write_scanlines(&codec, &row, 1);
    }
    // This flushes the last buffer through term_destination, so the bytes must not be taken
    // earlier.
    jpeg_finish_compress(&codec);
    return destination.take();
}

} // namespace Arvo::Write
