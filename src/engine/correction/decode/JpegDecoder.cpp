/*
 * Decodes a JPEG from memory or from a file into 8-bit RGB pixels with libjpeg. Both entry points
 * create a JpegReader, attach a source to its codec and then call read. Errors and cancellation
 * leave libjpeg as C++ exceptions, and the reader's destructor frees the codec on that path too.
 */
#include "engine/correction/decode/JpegDecoder.h"

#include "engine/correction/decode/ImageError.h"
#include "engine/correction/decode/JpegErrors.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace Arvo::Decode {
namespace {

constexpr unsigned kPreviewEdge = 1280;
constexpr unsigned kMaxReduction = 8;
constexpr int kMaxScans = 100;

// Being libjpeg's progress manager itself, the reader is reached from the callback by a cast of
// `progress`. The codec points into this object, so it must not be copied.
class JpegReader : jpeg_progress_mgr
{
public:
    explicit JpegReader(const Imaging::Monitor& monitor)
        : jpeg_progress_mgr{}
        , m_monitor(monitor)
    {
        // The error manager comes first, because creating the codec may already fail through it.
        // Creation clears the other fields, so `progress` can only be set afterwards.
        m_codec.err = &m_errors;
        jpeg_create_decompress(&m_codec);
        progress_monitor = [](j_common_ptr codec) { static_cast<JpegReader*>(codec->progress)->poll(); };
        m_codec.progress = this;
    }
    ~JpegReader() { jpeg_destroy_decompress(&m_codec); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    j_decompress_ptr codec() { return &m_codec; }

    DecodedImage read(JpegScale scale)
    {
        // libjpeg drops APP2 markers, which carry the ICC profile, unless it is told to keep them
        // before it reads the header.
        jpeg_save_markers(&m_codec, JPEG_APP0 + 2, 0xffff);
        jpeg_read_header(&m_codec, TRUE);
        checkImageSize(m_codec.image_width, m_codec.image_height);
        m_codec.out_color_space = JCS_RGB;
        const unsigned edge = std::max(m_codec.image_width, m_codec.image_height);
        // With an edge of 6000 the denominator goes from 1 to 2 (3000 left) and to 4 (1500 left),
        // and stops there, as 750 would be below 1280.
        while (scale == JpegScale::Preview && m_codec.scale_denom < kMaxReduction
               && edge / (2 * m_codec.scale_denom) >= kPreviewEdge)
            m_codec.scale_denom *= 2;

        jpeg_start_decompress(&m_codec);
        // The output size is that after scaling, which is settled once decompression has started.
        const auto pixels = allocateRgb(SampleType::UInt8, {int(m_codec.output_width), int(m_codec.output_height)});
        while (m_codec.output_scanline < m_codec.output_height) {
            JSAMPROW row = pixels->Row(int(m_codec.output_scanline));
            jpeg_read_scanlines(&m_codec, &row, 1);
        }
        DecodedImage image = imageOf(pixels);
        image.iccProfile = readProfile();
        m_monitor.advance(1);
        return image;
    }

private:
    void poll() const
    {
        // Every scan of a progressive file costs a pass over the image, however few bytes it has.
        if (m_codec.input_scan_number > kMaxScans)
            throw ImageError(ImageStatusCode::Damaged, "The JPEG has too many scans");
        m_monitor.advance(double(m_codec.output_scanline) / m_codec.output_height);
    }

    std::vector<std::uint8_t> readProfile()
    {
        JOCTET* bytes = nullptr;
        unsigned size = 0;
        if (!jpeg_read_icc_profile(&m_codec, &bytes, &size))
            return {};
        // libjpeg allocates the profile with malloc and leaves it to the caller; the owner frees
        // it even if the copy throws.
        const std::unique_ptr<JOCTET, decltype(&std::free)> owner(bytes, std::free);
        return {bytes, bytes + size};
    }

    const Imaging::Monitor& m_monitor;
    JpegErrors m_errors{ImageStatusCode::Damaged};
    jpeg_decompress_struct m_codec{};
};

} // namespace

DecodedImage decodeJpeg(std::span<const std::uint8_t> bytes, JpegScale scale, const Imaging::Monitor& monitor)
{
    JpegReader reader(monitor);
    jpeg_mem_src(reader.codec(), bytes.data(), bytes.size());
    return reader.read(scale);
}

DecodedImage decodeJpegFile(const std::string& path, JpegScale scale, const Imaging::Monitor& monitor)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file)
        throw ImageError(ImageStatusCode::Unreadable, "Cannot open " + path);
    // Declared after the file, the reader is destroyed before the file that its source reads is
    // closed.
    JpegReader reader(monitor);
    jpeg_stdio_src(reader.codec(), file.get());
    return reader.read(scale);
}

} // namespace Arvo::Decode
