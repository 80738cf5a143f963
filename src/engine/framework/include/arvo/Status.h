#pragma once

#include <string>

namespace Arvo {

/// The outcome of an operation: a code, whose value 0 means success, and a message for the log.
template <typename Code>
struct Status
{
    Code code{};
    std::string message;

    bool IsError() const { return code != Code{}; }
};

} // namespace Arvo
