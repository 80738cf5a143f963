#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/photos/AbstractFileItem.h"
#include "utils/core/RunnableItem.h"

/// Work on a list of file items that goes on after run() has returned. The subclass emits started() and finished()
/// itself. GUI thread only.
class CFileItemOperator : public CQRunnableItem
{
    Q_OBJECT

public:
    enum OperatorState { eIdle = 0, eRunning, eFinished, eStopped };

    OperatorState state() const { return m_state; }

signals:
    void operationSuccess(const CAbstractFileItemPtr& item, const ProcessingConfig& config,
                          const QVariant& additionSignalData);
    void operationError(const CAbstractFileItemPtr& item, ImageSaveResult error);

protected:
    /// An item that is given twice counts once.
    CFileItemOperator(const FileItemList& items, QObject* parent);

    void setState(OperatorState state) { m_state = state; }
    const FileItemList& items() const { return m_items; }
    /// Null when no item has that source.
    CAbstractFileItemPtr itemByPath(const QFileInfo& path) const;

    /// Notes on the item its status and its output, for work that may be given up.
    static void savePreviousState(CAbstractFileItem& item);
    static bool hasPreviousState(const CAbstractFileItem& item);
    /// Does nothing when none is saved.
    static void restorePreviousState(CAbstractFileItem& item);
    static void clearPreviousState(CAbstractFileItem& item);

private:
    FileItemList m_items;
    OperatorState m_state = eIdle;
};
