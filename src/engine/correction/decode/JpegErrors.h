#pragma once

#include <arvo/ImageStatus.h>

#include <cstdio>

#include <jpeglib.h>

namespace Arvo::Decode {

/// Makes libjpeg throw an ImageError for every error, and for the warnings after which it would invent pixels.
struct JpegErrors : jpeg_error_mgr
{
    explicit JpegErrors(ImageStatusCode code);

    ImageStatusCode code;
};

} // namespace Arvo::Decode
