#pragma once

#include <QMenu>

/// The menu of the queue's rows. It only reports the choice. GUI thread only.
class ProcessingQueueContextMenu : public QMenu
{
    Q_OBJECT

public:
    enum ContextMenuOption {
        ProcessNext = 0,
        ProcessLast,
        RemoveFromQueue,
        ShowInExplorer,
        SelectAll,
        DeselectAll,
        NoOption
    };
    Q_ENUM(ContextMenuOption)

    ProcessingQueueContextMenu(bool hasSelection, bool canMove);

    /// NoOption when the menu is dismissed.
    ContextMenuOption execMenu(const QPoint& globalPoint);

private:
    void addOptionAction(ContextMenuOption option, const QString& text, bool enabled);
};
