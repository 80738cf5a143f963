#pragma once

#include <cstddef>
#include <span>

namespace Arvo::Learned {

/// The weights file that the program was built with, weights/corrector.bin.
std::span<const std::byte> builtInWeights();

} // namespace Arvo::Learned
