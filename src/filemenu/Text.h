#pragma once

#include <algorithm>
#include <string_view>

namespace FileMenu {

/// By the letters of ASCII alone. The C library's comparison follows the user's locale, in which a Turkish desktop
/// takes the lower case of I for a dotless ı, and so would not know TIF for tif.
inline bool equalsIgnoringAsciiCase(std::string_view one, std::string_view other)
{
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter; };
    return std::ranges::equal(one, other, {}, lower, lower);
}

} // namespace FileMenu
