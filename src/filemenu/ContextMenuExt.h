#pragma once

#include "filemenu/BatchFile.h"
#include "filemenu/Counted.h"
#include "filemenu/PresetStore.h"

namespace FileMenu {

/// One context menu of the file manager: offers the favourite presets for the selected raw files and starts the main
/// program with the one that is picked.
class ContextMenuExt final : public Counted<Shell::IShellExtInit, Shell::IContextMenu>
{
public:
    Shell::Result QueryInterface(Shell::InterfaceId id, void** object) override;

    Shell::Result Initialize(const Shell::Selection* selection) override;

    int QueryContextMenu(Shell::Menu& menu, const Shell::MenuQuery& query) override;
    Shell::Result InvokeCommand(int offset) override;
    Shell::Result InvokeCommand(std::string_view verb) override;
    Shell::Result GetCommandString(int offset, Shell::CommandText kind, std::span<char> buffer) override;

private:
    Shell::Menu groupSubmenus(const Shell::MenuQuery& query) const;
    void launchMainProgram(const PresetEntry& preset);

    PresetStore m_presets;
    std::unique_ptr<BatchFile> m_batchFile;
};

} // namespace FileMenu
