#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Arvo::Optics {

/// Both ends are equal for a single value, and 0 when the name gives none.
struct Range
{
    double from = 0;
    double to = 0;

    bool isKnown() const { return from > 0; }
};

/// A lens name taken apart, so that "EF-S18-55mm f/3.5-5.6 IS" and "Canon EF-S 18-55mm F3.5-5.6 IS" can be compared.
struct LensName
{
    Range focalLength;
    Range fNumber;
    /// In lower case, without those that makers and cameras write or omit as they please.
    std::set<std::string> words;
    /// Product codes, such as "a036".
    std::set<std::string> codes;
};

LensName parseLensName(std::string_view text);

/// How well the name a camera recorded describes a lens, from worst to best.
enum class Likeness {
    None,
    Abbreviated, ///< It says less than the lens's name, and nothing else.
    Same
};

Likeness compare(const LensName& recorded, const LensName& lens);

/// The runs of ASCII letters and digits, in lower case. A decimal point stays within its number.
std::vector<std::string> splitWords(std::string_view text);

} // namespace Arvo::Optics
