#pragma once

#include <stdexcept>

namespace Arvo {

/// What the engine throws where a function says that it may.
class Exception : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Arvo
