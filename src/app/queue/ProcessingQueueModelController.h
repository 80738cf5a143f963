#pragma once

#include "app/hosts/ExportToApplication.h"
#include "app/processing/ProcessingQueueModel.h"
#include "app/queue/ProcessingQueueContextMenu.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ProcessingQueueItemDelegate;
class ProcessingQueueModelProxy;
class ProcessingQueueView;
class QPushButton;
class QTimer;

/// Makes a view the queue page: owns the queue model, hands it to the processing manager, and carries out what the
/// user does in the view. GUI thread only.
class ProcessingQueueModelController : public QObject
{
    Q_OBJECT

public:
    /// The view must not be null.
    ProcessingQueueModelController(ProcessingQueueView* view, ProcessingQueueModel::DataProvider provider,
                                   QObject* parent = nullptr);
    ~ProcessingQueueModelController() override;

    /// Asked before every removal. Without one nothing is removed.
    void setCancelCallback(std::function<bool()> callback) { m_cancelCallback = std::move(callback); }

    /// The export choice of a batch, for the photos it queues; each batch of a run is exported with its own.
    void setExportData(const ExportToApplication::ExportData& data, const FileItemList& batch);
    /// The latest choice.
    ExportToApplication::ExportData exportData() const;
    ExportToApplication::ExportData exportDataOf(const CAbstractFileItemPtr& photo) const;
    /// What the photo is outside the queue, as what a run left of it while it waits to be processed again.
    ProcessingStatus statusOutsideQueue(const CAbstractFileItemPtr& photo) const;

    QModelIndexList selectedSourceIndexes() const;
    void processContextMenuAction(ProcessingQueueContextMenu::ContextMenuOption option,
                                  const QModelIndexList& sourceIndexes);

signals:
    void openInFolderRequest(const QStringList& paths);
    /// The row in work was removed: for the processing manager's cancelCurrentOptimizing().
    void cancelCurrentProcessingItem();

    // The owner emits these three, and the model follows.
    void dataModelChanged(const QStringList& keys, const QList<int>& roles);
    void pauseTriggered();
    void resumeTriggered();

private:
    void setUpView();
    void connectModel();

    void onContextMenuRequested(const QPoint& eventPos);
    void onLeftClicked(const QPoint& point, const QModelIndex& index);
    void onHeaderClicked(const QPoint& point, const QModelIndex& header);
    void onRowClicked(const QPoint& point, const QModelIndex& index);
    void onMouseMoveUnderTheItem(const QPoint& point, const QModelIndex& index);
    void onDataChangedReceivedFromSourceModel(const QModelIndex& first, const QModelIndex&, const QList<int>& roles);
    void onAboutToDrop(const QModelIndex& index, ProcessingQueuePlaceholder position);

    void removeIfConfirmed(const QModelIndexList& sourceIndexes);
    void showInFolder(const QModelIndexList& sourceIndexes);
    QModelIndex headIndex() const;
    void updateAutoScrollButton();
    void onAutoScrollButtonButtonClicked();

    const QPointer<ProcessingQueueView> m_view;
    const std::unique_ptr<ProcessingQueueModel> m_model;
    const std::unique_ptr<ProcessingQueueModelProxy> m_proxy;
    ProcessingQueueItemDelegate* const m_delegate;
    /// A child of the view, which may go first.
    const QPointer<QPushButton> m_autoScrollButton;
    /// Gathers a burst of changes into one update of the button, which needs the view laid out.
    QTimer* const m_autoScrollUpdate;
    std::function<bool()> m_cancelCallback;
};
