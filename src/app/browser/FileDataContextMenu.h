#pragma once

#include "app/browser/ControllerInterfaces.h"

#include <QMenu>

struct FileItemsSelectionInfo;

/// The right-click menu of the lightbox. An action for no photo at all is there but disabled.
class CFileDataContextMenu : public QMenu
{
    Q_OBJECT

public:
    CFileDataContextMenu();

    void addProcessOnlyAction(int count);
    /// Enabled for a processed photo whose raw and output are both on disk.
    void addCompareProcessingResultsAction(const QModelIndex& index, bool busy);
    void addExportToApplicationAction(int count);
    void addDisplayInShellAction(const FileItemsSelectionInfo& info);
    void addRemoveFromGalleryItemsAction(int count);
    void addRenameOriginalsAction(int count);

    /// An IPreviewInterface::ContextMenuRole.
    int execAndGetResult(const QPoint& globalPos);

private:
    void addCommand(const QString& text, IPreviewInterface::ContextMenuRole role, bool enabled);
};
