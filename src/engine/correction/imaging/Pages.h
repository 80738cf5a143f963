#pragma once

#include <cstddef>
#include <span>

namespace Arvo::Imaging {

/// Gives back to the system the memory of the pages that lie wholly within `bytes`, which nothing is to read again
/// as it was: memory of the program's own reads as zero afterwards, pages of a file mapped for reading only are read
/// from the file again.
void releasePages(std::span<const std::byte> bytes);

} // namespace Arvo::Imaging
