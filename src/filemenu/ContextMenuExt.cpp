/*
 * Turns a selection of files into menu entries, and a picked entry into a start of the main
 * program. Initialize writes the raw files to a list, QueryContextMenu loads and numbers the
 * presets, and InvokeCommand finds the picked one and passes its name and the list's path on. A
 * command id is the caller's first id plus an offset in the preset store, so the numbering made
 * for a menu must last until its command is invoked.
 */
#include "filemenu/ContextMenuExt.h"

#include "filemenu/Desktop.h"
#include "filemenu/MenuTexts.h"
#include "filemenu/Text.h"

#include <algorithm>

using namespace Shell;

namespace FileMenu {
namespace {

constexpr const char* kIconName = "arvo-brisa-4";

std::string trimWhitespace(std::string text)
{
    constexpr const char* whitespace = " \t\n\v\f\r";
    // In blank text both searches return npos: this erase empties it, and npos + 1 wraps to 0 in
    // the next.
    text.erase(0, text.find_first_not_of(whitespace));
    return text.erase(text.find_last_not_of(whitespace) + 1);
}

std::string makeVerb(const PresetEntry& entry)
{
    // Group "Web" with title " Large " gives "Brisav4_Web_Large", while the preset name keeps the
    // title's spaces.
    return "Brisav4_" + entry.group + "_" + trimWhitespace(entry.title);
}

std::string makePresetName(const PresetEntry& entry)
{
    return entry.group + " " + entry.title;
}

} // namespace

Result ContextMenuExt::QueryInterface(InterfaceId id, void** object)
{
    if (id == InterfaceId::ShellExtInit)
        return handOut(static_cast<IShellExtInit*>(this), object);
    // Unknown gets the IContextMenu base too, so asking again yields the same pointer.
    const bool served = id == InterfaceId::Unknown || id == InterfaceId::ContextMenu;
    return handOut(served ? static_cast<IContextMenu*>(this) : nullptr, object);
}

Result ContextMenuExt::Initialize(const Selection* selection)
{
    if (!selection)
        return Result::InvalidArgument;
    // Replacing an earlier list deletes its file unless that was handed over.
    m_batchFile = BatchFile::write(*selection);
    return m_batchFile ? Result::Ok : Result::Failed;
}

int ContextMenuExt::QueryContextMenu(Menu& menu, const MenuQuery& query)
{
    if (query.defaultOnly || query.firstId >= query.lastId)
        return 0;

    m_presets.reload();
    Menu items = groupSubmenus(query);
    items.push_back({MenuItem::Command, query.firstId, standaloneSettingsText(), kIconName});
    int commands = 0;
    for (const MenuItem& item : items)
        commands += 1 + int(item.children.size());
    // Added after the count, since a separator takes no id. Two groups, one with two titles and
    // one with a single title, make 1 + 3 + 2 = 6 commands, offsets 0 to 5.
    items.push_back({MenuItem::Separator});

    menu.insert(menu.begin() + std::min(query.position, menu.size()), items.begin(), items.end());
    return commands;
}

Menu ContextMenuExt::groupSubmenus(const MenuQuery& query) const
{
    Menu submenus;
    for (const PresetGroup& group : m_presets.groups()) {
        // An empty title looks up the group's own number; groups are numbered before the titles.
        const int groupId = query.firstId + m_presets.offsetOf({group.name, {}});
        if (groupId >= query.lastId)
            break;
        submenus.push_back({MenuItem::Submenu, groupId, groupText(group.name), kIconName});
        for (const std::string& title : group.titles) {
            const int id = query.firstId + m_presets.offsetOf({group.name, title});
            if (id >= query.lastId)
                return submenus;
            submenus.back().children.push_back({MenuItem::Command, id, presetText(title)});
        }
    }
    return submenus;
}

Result ContextMenuExt::InvokeCommand(int offset)
{
    const PresetEntry entry = m_presets.entryAt(offset);
    // Empty for a submenu's own offset as well as for one out of range.
    if (entry.title.empty())
        return Result::Failed;
    launchMainProgram(entry);
    return Result::Ok;
}

Result ContextMenuExt::InvokeCommand(std::string_view verb)
{
    for (const PresetEntry& entry : m_presets.entries()) {
        if (!entry.title.empty() && equalsIgnoringAsciiCase(makeVerb(entry), verb)) {
            launchMainProgram(entry);
            return Result::Ok;
        }
    }
    return Result::Failed;
}

Result ContextMenuExt::GetCommandString(int offset, CommandText kind, std::span<char> buffer)
{
    if (kind != CommandText::Verb && kind != CommandText::Help)
        return Result::Unsupported;
    if (buffer.empty())
        return Result::InvalidArgument;

    const PresetEntry entry = m_presets.entryAt(offset);
    const std::string text = kind == CommandText::Verb ? makeVerb(entry) : makePresetName(entry);
    // One byte is kept for the terminator: "Web Large" in a buffer of 6 becomes "Web L" and
    // reports InsufficientBuffer.
    const size_t copied = text.copy(buffer.data(), buffer.size() - 1);
    buffer[copied] = '\0';
    return copied == text.size() ? Result::Ok : Result::InsufficientBuffer;
}

void ContextMenuExt::launchMainProgram(const PresetEntry& preset)
{
    const std::filesystem::path folder = libraryFolder();
    if (!m_batchFile || folder.empty())
        return;
    std::vector<std::string> arguments{"--preset-name=" + makePresetName(preset),
                                       "--batch-file=" + m_batchFile->path().string()};
    // Group "a b" with title "c" and group "a" with title "b c" share their name.
    if (preset != kLastUsedEntry)
        arguments.push_back("--preset-group=" + preset.group);
    // Until the start succeeds the list stays with this object, which deletes it in the end.
    if (startDetached(folder / "Brisav4", arguments))
        m_batchFile->handOver();
}

} // namespace FileMenu
