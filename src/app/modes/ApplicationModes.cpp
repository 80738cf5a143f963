#include "app/modes/ApplicationModes.h"

#include "app/modes/CommandLine.h"

#include <algorithm>
#include <string_view>

namespace {

struct Mode
{
    ApplicationKind kind;
    const char* word; ///< Null for the mode that needs none.
    const char* id;
    const char* name;
};

// The first row whose word is given wins.
constexpr Mode kModes[] = {
    {ApplicationKind::LightroomPlugin, CommandLine::kLightroomPlugin, "Arvo Brisa 4 Lightroom", "Arvo Brisa 4 Plugin"},
    {ApplicationKind::LightroomPreview, CommandLine::kLightroomPreviewPlugin, "Arvo Brisa 4 Preview Lightroom",
     "Arvo Brisa 4 Plugin"},
    {ApplicationKind::Preset, CommandLine::kPresetName, "Arvo Brisa 4 Preset", "Arvo Brisa 4 Preset"},
    {ApplicationKind::Standalone, nullptr, "Arvo Brisa 4", ""},
};

const Mode& modeOf(ApplicationKind kind)
{
    return *std::ranges::find(kModes, kind, &Mode::kind);
}

} // namespace

// Not in an option's value: the file manager's menu passes the name of the user's preset in one, which may hold any
// word, as-lightroom-plugin too, and would start another mode than the preset's.
bool hasCmdLineSwitch(int argc, const char* const* argv, const char* text)
{
    return argc > 1 && std::any_of(argv + 1, argv + argc, [text](std::string_view argument) {
               return argument.starts_with('-')
                      && argument.substr(0, argument.find('=')).find(text) != std::string_view::npos;
           });
}

ApplicationKind applicationKindFor(int argc, const char* const* argv)
{
    const auto isAskedFor = [&](const Mode& mode) { return !mode.word || hasCmdLineSwitch(argc, argv, mode.word); };
    return std::ranges::find_if(kModes, isAskedFor)->kind;
}

QString applicationIdFor(ApplicationKind kind)
{
    return modeOf(kind).id;
}

QString applicationNameFor(ApplicationKind kind)
{
    return modeOf(kind).name;
}
