#pragma once

namespace Arvo {

/// Major, minor, patch and build number.
inline constexpr char kFrameworkVersion[] = "25.1.1.250204131";

} // namespace Arvo
