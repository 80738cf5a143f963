#pragma once

#include "utils/correction/ProcessingOptions.h"

#include <optional>

/// Whether the method can process an image that answers supportsKlar() and the like. Empty for what is no method.
template <typename Image>
std::optional<bool> methodSupportOf(const Image& image, ProcessingOptions method)
{
    switch (method) {
    case ProcessingOptions::Norv:
    case ProcessingOptions::NeoKlar:
        return true;
    case ProcessingOptions::Klar:
        return image.supportsKlar();
    case ProcessingOptions::NeoKlarQM:
        return image.supportsNeoKlarQM();
    case ProcessingOptions::NeoKlarQM2s:
        return image.supportsNeoKlarQM2s();
    }
    return std::nullopt;
}
