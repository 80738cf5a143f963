/*
 * Maps a locale to an entry of one fixed table, which also supplies the language chooser.
 */
#include "setup/Languages.h"

#include <algorithm>

namespace Setup {
namespace {

constexpr Language kLanguages[] = {
    {1031, "de", "Deutsch", "Bitte treffen Sie aus der nachstehenden Liste der Sprachen eine Auswahl:"},
    {1033, "en", "English", "Please select a language from the choices below:"},
    {1034, "es", "Español", "Seleccione un idioma entre las siguientes opciones:"},
    {1036, "fr", "Français", "Sélectionnez une langue parmi les choix suivants:"},
    {2052, "zh", "中文(简体)", "请从以下选择语言："},
    {1041, "ja", "日本語", "言語を選択してください："},
};

} // namespace

std::span<const Language> languages()
{
    return kLanguages;
}

const Language& languageOfLocale(std::string_view locale)
{
    // "de_DE.UTF-8" is cut at the underscore to "de"; "C" matches nothing and falls back. The
    // table must keep its "en" entry, or this recursion would not end.
    const auto found = std::ranges::find(kLanguages, locale.substr(0, locale.find_first_of("_.@")), &Language::code);
    return found == std::end(kLanguages) ? languageOfLocale("en") : *found;
}

} // namespace Setup
