#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace Arvo::Learned {

/// A weights file that the program was built with: weights/NAME.bin, a network of any kind.
struct BuiltInWeights
{
    std::string_view name;
    std::span<const std::byte> bytes;
};

/// Every network that the program was built with, in the order of their names.
std::span<const BuiltInWeights> builtInWeights();

} // namespace Arvo::Learned
