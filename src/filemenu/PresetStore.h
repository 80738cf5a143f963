#pragma once

#include <string>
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
    std::vector<PresetEntry> entries() const;
    /// Empty for an offset that names nothing.
    PresetEntry entryAt(int offset) const;
    /// -1 for an unknown entry.
    int offsetOf(const PresetEntry& entry) const;

private:
    void add(const PresetEntry& favourite);

    std::vector<PresetGroup> m_groups;
};

} // namespace FileMenu
