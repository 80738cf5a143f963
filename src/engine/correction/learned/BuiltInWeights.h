#pragma once

#include <cstddef>
#include <span>

namespace Arvo::Learned {

/// The weights files that the program was built with, weights/*.bin, one network for each band of noise.
std::span<const std::span<const std::byte>> builtInWeights();

} // namespace Arvo::Learned
