#pragma once

#include <arvo/Exception.h>
#include <arvo/ImageStatus.h>

#include <functional>
#include <string>

namespace Arvo {

/// Why an image cannot be read, rendered or written. It never leaves the engine: see statusOf.
class ImageError : public Exception
{
public:
    ImageError(ImageStatusCode code, const std::string& message)
        : Exception(message)
        , m_code(code)
    {}

    ImageStatusCode code() const { return m_code; }

private:
    ImageStatusCode m_code;
};

/// Runs the work and turns whatever it throws into a status.
ImageStatus statusOf(const std::function<void()>& work);

} // namespace Arvo
