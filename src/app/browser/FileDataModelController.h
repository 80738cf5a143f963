#pragma once

#include "app/browser/ControllerInterfaces.h"
#include "app/browser/FileDataSelectionInfoProvider.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QRect>
#include <QTimer>

class CFileDataModel;
class CFileDataModelProxy;
class CFileDataModelProxyFilter;
class CFileDataModelView;
class CFilesCollectionList;
class CFilmStripModelProxyFilter;
class IProcessingRun;
class QAbstractItemDelegate;
class QResizeEvent;
class QWidget;

namespace ARVO_Brisav4 {
class ProgressPainter;
}

class CFileDataModelViewSelectionModel : public QItemSelectionModel
{
public:
    using QItemSelectionModel::QItemSelectionModel;
};

/// Joins a file model to a grid through the grouping proxy and the lightbox filter, and is the rest of the program's
/// way to the photos and their selection. GUI thread only.
class CFileDataModelController : public QObject, public IFileDataModelControllerInterface
{
    Q_OBJECT
    Q_INTERFACES(IFileDataModelControllerInterface)

public:
    /// Owns the model, and the grid until that is laid out. Makes a plain model and delegate when given none.
    CFileDataModelController(IProcessingRun* processManager, CFileDataModelView* view, CFileDataModel* model = nullptr,
                             QAbstractItemDelegate* delegate = nullptr, QObject* parent = nullptr);
    ~CFileDataModelController() override;

    /// Adds the grid to the widget's layout. Once only.
    void setLayoutWidgetForView(QWidget* widget);
    CFileDataModelView* view() const;
    /// Holds every item, whatever the filter.
    CFileDataModel* fileModel() const { return m_model; }
    CFilesCollectionList& getFileList() const;
    /// Made on first use. It follows the lightbox's filter and order.
    CFilmStripModelProxyFilter* filmStripModel();
    /// From an index of the file model to one of viewModel().
    QModelIndex toModelIndex(const QModelIndex& sourceIndex) const;

    /// Remembers both and sorts. By name there are no groups. The selection stays.
    void applyImageSorting(Utils::ImageSortingMode mode, bool descending);
    Utils::ImageSortingMode sortMode() const { return m_sortMode; }
    bool isSortDescending() const { return m_descending; }

    void deselectItems(const FileItemList& items);

    QModelIndex indexForItem(const CAbstractFileItemPtr& item) const override;
    QAbstractItemModel* viewModel() const override;
    bool hasSelection() const override;
    bool isEmpty() const override;
    int itemCount() const override;
    int selectedCount() const override;
    void toggleSelectAll() override;
    bool canDisplayInShell() const override;
    bool itemCanBeOpenedInShell(const CAbstractFileItemPtr& item) const override;
    bool isScanning() const override;
    QModelIndexList selectedIndexes() const override;
    FileItemList selectedItems() const override;
    /// As `removeSelectedItems`, for the given items; the rest of the selection stays.
    virtual void removeItems(FileItemList items);
    bool isSelected(const QModelIndex& index) const override;
    bool select(bool select, const QModelIndex& index) override;
    bool isSelectionChangeable(const QModelIndex& index) const override;
    QStringList shellPathsFromSelection(bool firstOnly = false, ShellPathCounters* counters = nullptr) const override;
    int showContextMenu(const ContextMenuRequest& request) override;
    QModelIndex nextPreviewIndex(const QModelIndex& index) const override;
    QModelIndex prevPreviewIndex(const QModelIndex& index) const override;
    void scrollToIndex(const QModelIndex& index) override;
    QModelIndex itemIndexAtOrBefore(qint64 msecs) const override;
    QModelIndex itemIndexAtOrAfter(qint64 msecs) const override;
    bool isAnyItemAvailableForProcessing() const override;
    bool itemAvailableForProcessing(const CAbstractFileItemPtr& item) const override;
    QFileInfoList collectFiles(QPixmap* pixmap = nullptr, FileItemList* outItems = nullptr,
                               const QModelIndexList& indexes = {}) const override;
    void setActive(bool active) override;
    bool isItemSelected(const CAbstractFileItemPtr& item) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void scanStarting();
    void scanWasFinished();
    void selectionChanged();
    void previewRequested(const QModelIndex& ndx, IPreviewInterface::PreviewTrigger trigger, bool bForceSplitMode);
    void startDragActionRequired();
    void copyFilesToClipboardRequired(const QString& method);
    void processContextMenuAction(IPreviewInterface::ContextMenuRole role, const QModelIndex& index,
                                  const CFileDataSelectionInfoProvider::ExtendedDetailedInfoMap& selInfo);
    void someThumbnailsWereRemoved();

public slots:
    void selectAll(bool select = true) override;
    void setFilter(QueueBrowser::FilterTypes filter) override;
    /// From the lightbox, with their outputs and their cached thumbnails. No file is deleted.
    void removeSelectedItems();
    void onImageSortingOrderChanged(bool isAscending);
    void onImageSortingTypeChanged(Utils::ImageSortingMode newImageSortingType);

protected slots:
    /// Stops a scan first. False when there was nothing to clear.
    virtual bool clearContent();
    virtual void onModelScaningStarted();
    virtual void onModelScaningFinished();
    void delayedRelayoutModelSizeHint();

protected:
    CFileDataModelProxyFilter* filterProxy() const { return m_filterProxy; }
    /// One change of the selection, however many items there are. Those without a row are passed over.
    void setItemsSelected(const FileItemList& items, bool selected);
    /// Lets thumbnails fade in, or not.
    void setAnimationPermitted(bool permitted);

    /// Kept centred on the grid while it exists.
    QPointer<ARVO_Brisav4::ProgressPainter> m_scanOverlay;

private:
    void connectView();
    void onViewItemLeftClick(QRect rVisual, QPoint eventPos, bool& clickWasProcessedInSlot);
    void onViewItemRightClick(QPoint eventPos);
    void onItemDoubleClick(QPoint eventPos);
    void onClearSelectionRequest();
    void onSelectionChanged();
    void onThumbnailsInserted(const QModelIndex& parent, int first, int last);
    void onPhotosArriving();
    void onPhotosArrived();
    void onPhotosAboutToBeReplaced(const QList<CFileItemPtr>& items);
    void onPhotosReplaced();
    void onThumbnailsRemoved();

    void handleViewResizeEvent(const QResizeEvent* event);
    void repositionScanOverlay();
    /// An empty size stands for the grid's own.
    void updateModelItemSizeHint(QSize viewSize = {});
    int contentHeight(int columns, int cellSide) const;

    bool isGrouped() const { return m_sortMode != Utils::ImageSortingMode::Name; }
    Qt::SortOrder sortOrder() const { return m_descending ? Qt::DescendingOrder : Qt::AscendingOrder; }
    void applyOwnSorting(CFileDataModelProxyFilter& filter) const;
    void selectRowsInProcessing(int first, int last);
    QModelIndex neighbouringPhoto(const QModelIndex& index, int step) const;
    bool isProcessing() const;

    IProcessingRun* const m_processManager;
    CFileDataModel* const m_model;
    CFileDataModelProxy* const m_groupingProxy;
    CFileDataModelProxyFilter* const m_filterProxy;
    QItemSelectionModel* const m_selection;
    QPointer<CFilmStripModelProxyFilter> m_filmStripProxy;
    QPointer<CFileDataModelView> m_view;
    QTimer m_relayoutTimer;
    bool m_layoutWidgetSet = false;
    /// Rows come and go one by one, and the selection is made afterwards.
    bool m_isRefiltering = false;
    /// The selection while a batch of new photos gets its rows, which is put back once they have them.
    FileItemList m_selectedWhileArriving;
    /// The paths of selected items whose files others have replaced, whose successors are selected in their place.
    QFileInfoList m_selectedBeingReplaced;
    Utils::ImageSortingMode m_sortMode = Utils::ImageSortingMode::Date;
    bool m_descending = false;
};
