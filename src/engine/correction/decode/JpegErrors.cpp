/*
 * Replaces libjpeg's exit on errors with exceptions: fail throws the formatted message under the
 * code that the JpegErrors was made with.
 */
#include "engine/correction/decode/JpegErrors.h"

#include "engine/correction/decode/ImageError.h"

#include <algorithm>
#include <array>

#include <jerror.h>

namespace Arvo::Decode {
namespace {

constexpr std::array kLostDataWarnings{JWRN_JPEG_EOF, JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE, JWRN_MUST_RESYNC};

[[noreturn]] void fail(j_common_ptr codec)
{
    char text[JMSG_LENGTH_MAX];
    codec->err->format_message(codec, text);
    throw ImageError(static_cast<JpegErrors*>(codec->err)->code, text);
}

} // namespace

JpegErrors::JpegErrors(ImageStatusCode code)
    : code(code)
{
    // This fills in all the handlers, so the two replacements must follow it. Messages outside the
    // list are dropped.
    jpeg_std_error(this);
    error_exit = fail;
    emit_message = [](j_common_ptr codec, int) {
        if (std::ranges::count(kLostDataWarnings, codec->err->msg_code) > 0)
            fail(codec);
    };
}

} // namespace Arvo::Decode
