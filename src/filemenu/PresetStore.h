#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace FileMenu {

struct PresetGroup
{
    std::string name;
    std::vector<std::string> titles;
};

/// A menu command. That of a group's submenu has no title.
struct PresetEntry
{
    std::string group;
    std::string title;

    bool operator==(const PresetEntry&) const = default;
};

struct PresetEntryHash
{
    size_t operator()(const PresetEntry& entry) const;
};

/// Stands for the settings last used in the main program.
inline const PresetEntry kLastUsedEntry{"", "BrisaPresetLastUsed"};

/// The user's favourite presets, named exactly as the main program reads them, and the numbers of their commands:
/// 0 for `kLastUsedEntry`, then the groups, then the presets group by group.
class PresetStore
{
public:
    void reload();

    const std::vector<PresetGroup>& groups() const { return m_groups; }
    /// Every command, in the order of the offsets.
    const std::vector<PresetEntry>& entries() const { return m_entries; }
    /// Empty for an offset that names nothing.
    PresetEntry entryAt(int offset) const;
    /// -1 for an unknown entry.
    int offsetOf(const PresetEntry& entry) const;

private:
    void number();

    std::vector<PresetGroup> m_groups;
    std::vector<PresetEntry> m_entries{kLastUsedEntry};
    /// The first offset of each entry. A menu is built at each click in the file manager's own process, and one of
    /// thousands of favourites would take seconds if each item searched for its number.
    std::unordered_map<PresetEntry, int, PresetEntryHash> m_offsets{{kLastUsedEntry, 0}};
};

} // namespace FileMenu
