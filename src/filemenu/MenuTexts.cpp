/*
 * Picks the row of menu texts for the desktop's language anew at each call and puts the name of a
 * group or preset into it.
 */
#include "filemenu/MenuTexts.h"

#include "filemenu/Desktop.h"

#include <string_view>

namespace FileMenu {
namespace {

struct Texts
{
    std::string_view language;
    std::string_view group;
    std::string_view standaloneSettings;
    std::string_view preset;
};

// Each group and preset text must contain this: without it, find in fill() gives npos and replace
// throws.
constexpr std::string_view kPlaceholder = "%ls";
constexpr Texts kTexts[] = {
    {"en", "Arvo Brisa 4: Process using %ls", "Arvo Brisa 4: Process with standalone's settings", "to %ls"},
    {"de", "Arvo Brisa 4: Mit %ls verarbeiten", "Arvo Brisa 4: Mit den Einstellungen des Programms verarbeiten",
     "als %ls"},
    {"es", "Arvo Brisa 4: Procesar con %ls", "Arvo Brisa 4: Procesar con los ajustes de la aplicación", "a %ls"},
    {"fr", "Arvo Brisa 4 : Traiter avec %ls", "Arvo Brisa 4 : Traiter avec les réglages de l'application", "en %ls"},
    {"ja", "Arvo Brisa 4: %ls で処理", "Arvo Brisa 4: スタンドアロン版の設定で処理", "%ls に出力"},
    {"zh", "Arvo Brisa 4：使用 %ls 处理", "Arvo Brisa 4：使用独立版的设置处理", "输出为 %ls"},
};

const Texts& texts()
{
    // The first variable that is not empty decides alone: "de_AT.UTF-8" is cut to "de", and the
    // list "fr:en" to "fr".
    std::string locale;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (locale.empty())
            locale = environment(variable);
    }
    const std::string language = locale.substr(0, locale.find_first_of("_.:@"));
    for (const Texts& candidate : kTexts) {
        if (candidate.language == language)
            return candidate;
    }
    // English must stay first in the table, as the locale "C", an empty one and languages without
    // a row end here.
    return kTexts[0];
}

std::string fill(std::string_view text, const std::string& argument)
{
    // A plain replacement, not printf, so a percent sign in the argument stays as it is: "to %ls"
    // with "50%" gives "to 50%".
    return std::string(text).replace(text.find(kPlaceholder), kPlaceholder.size(), argument);
}

} // namespace

std::string groupText(const std::string& group)
{
    return fill(texts().group, group);
}

std::string standaloneSettingsText()
{
    return std::string(texts().standaloneSettings);
}

std::string presetText(const std::string& title)
{
    return fill(texts().preset, title);
}

} // namespace FileMenu
