#pragma once

#include <string>
#include <string_view>

namespace Arvo::Metadata {

/// What LibRaw calls the maker of a camera that a DNG does not name, of which it gives no model. A DNG whose unique
/// model is this alone is read so again.
inline constexpr char kUnnamedDngCamera[] = "DNG";

/// The camera's maker as the file names it, of the make and model that LibRaw gives: empty for a DNG that names none,
/// which no output passes off as a camera's maker.
inline std::string makerOf(std::string_view make, std::string_view model, bool isDng)
{
    return isDng && make == kUnnamedDngCamera && model.empty() ? std::string() : std::string(make);
}

} // namespace Arvo::Metadata
