#pragma once

#include <span>
#include <string_view>

namespace Setup {

inline constexpr const char* kProductName = "Arvo Brisa 4";

/// A language that the installer offers.
struct Language
{
    /// The number by which the program's settings know it.
    int id;
    /// As a locale's name begins.
    std::string_view code;
    const char* name;
    const char* prompt;
};

/// In the order of the chooser.
std::span<const Language> languages();

/// The language of a locale such as "de_DE.UTF-8"; English when it is none of ours.
const Language& languageOfLocale(std::string_view locale);

} // namespace Setup
