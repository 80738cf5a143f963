/*
 * Builds the popup menu for the queue's rows and reports which entry was picked. The constructor
 * stores an enum value in the data of each option action and enables it by the two flags: moving
 * needs both of them, removing and showing only a selection. execMenu() blocks until the menu
 * closes, then turns the action back into that value.
 */
#include "app/queue/ProcessingQueueContextMenu.h"

#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

ProcessingQueueContextMenu::ProcessingQueueContextMenu(bool hasSelection, bool canMove)
{
    setObjectName("processingQueueContextMenu");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    ARVO_Brisav4::makeTranslucent(this);

    addOptionAction(ProcessNext, tr("Process next"), hasSelection && canMove);
    addOptionAction(ProcessLast, tr("Process Last (end of queue)"), hasSelection && canMove);
    addOptionAction(RemoveFromQueue, tr("Remove from Queue"), hasSelection);
    addSeparator();
    addOptionAction(SelectAll, tr("Select all"), true);
    addOptionAction(DeselectAll, tr("Deselect all"), true);
    addSeparator();
    addOptionAction(ShowInExplorer, tr("Show in Explorer"), hasSelection);
}

void ProcessingQueueContextMenu::addOptionAction(ContextMenuOption option, const QString& text, bool enabled)
{
    QAction* const action = addAction(text);
    action->setData(QVariant::fromValue(option));
    action->setEnabled(enabled);
}

ProcessingQueueContextMenu::ContextMenuOption ProcessingQueueContextMenu::execMenu(const QPoint& globalPoint)
{
    const QAction* const action = exec(globalPoint);
    if (!action)
        return NoOption;
    // ProcessNext is 0, which toInt() also gives for data that is no number, so this flag alone
    // tells them apart.
    bool isOption = false;
    const int option = action->data().toInt(&isOption);
    ASSERT_X_RETURN_VALUE(isOption, NoOption, "Error exeuting queue context menu.");
    return ContextMenuOption(option);
}
