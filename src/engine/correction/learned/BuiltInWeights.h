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

/// Gives back to the system the memory of the program's pages that lie wholly within `bytes`, a built-in file that
/// has been read: the bytes stay readable, from the program's file, should anything read them again.
void releaseBuiltInPages(std::span<const std::byte> bytes);

} // namespace Arvo::Learned
