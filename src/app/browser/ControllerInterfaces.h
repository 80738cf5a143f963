#pragma once

#include "app/browser/BrowserTypes.h"
#include "app/photos/FileItemTypes.h"

#include <QFileInfo>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QStringList>

class QPixmap;

// How the other views reach the lightbox. Every index is one of viewModel(), where header rows lie between the photos.
// GUI thread only.

class IControllerTypeInterface
{
public:
    /// Invalid for a null item and for one that is unknown or filtered out.
    virtual QModelIndex indexForItem(const CAbstractFileItemPtr& item) const = 0;
    virtual ~IControllerTypeInterface() = default;
};

/// The content of the grid and its selection. Header rows are neither counted nor listed.
class ISelectionInterface : public IControllerTypeInterface
{
public:
    virtual QAbstractItemModel* viewModel() const = 0;
    virtual bool hasSelection() const = 0;
    virtual bool isEmpty() const = 0;
    virtual int itemCount() const = 0;
    virtual int selectedCount() const = 0;
    /// Selects everything when nothing is selected, and nothing otherwise.
    virtual void toggleSelectAll() = 0;
    virtual bool canDisplayInShell() const = 0;
    virtual bool itemCanBeOpenedInShell(const CAbstractFileItemPtr& item) const = 0;
    virtual bool isScanning() const = 0;
    virtual void selectAll(bool select = true) = 0;
    /// In row order.
    virtual QModelIndexList selectedIndexes() const = 0;
    virtual FileItemList selectedItems() const = 0;
    virtual bool isSelected(const QModelIndex& index) const = 0;
    /// False, and nothing changes, for an index of another model.
    virtual bool select(bool select, const QModelIndex& index) = 0;
    /// Enabled, and neither queued nor in work.
    virtual bool isSelectionChangeable(const QModelIndex& index) const = 0;
};

struct ContextMenuRequest
{
    /// The photo that was clicked.
    QModelIndex index;
    QPoint globalPos;
    bool compareDisabled = false;
};

struct ShellPathCounters
{
    /// Selected rows looked at.
    int total = 0;
    int found = 0;
};

class IPreviewInterface : public ISelectionInterface
{
public:
    /// Why the photo viewer is asked to show a photo.
    enum PreviewTrigger : int {
        ptProcessingResults = 0,
        ptCompareMenu = 1,
        /// Also a double click and the enlarge button.
        ptSelectedImage = 2,
        ptNavigation = 3,
        ptScreenChanged = 4,
    };

    enum ContextMenuRole : int {
        cmrNone = 0,
        cmrExportToApplication = 5,
        cmrDisplayInShell = 6,
        cmrCopyToClipboard = 7,
        cmrProcessOnly = 8,
        cmrCompareResults = 9,
        cmrRemoveFromGallery = 11,
        cmrRenameOriginals = 12,
    };

    /// For each selected photo its output or, without one on disk, its own file. Missing files are left out.
    virtual QStringList shellPathsFromSelection(bool firstOnly = false,
                                                ShellPathCounters* counters = nullptr) const = 0;
    /// Runs the menu and answers the chosen ContextMenuRole, which the controller has emitted by then.
    virtual int showContextMenu(const ContextMenuRequest& request) = 0;
    // The neighbouring photo; invalid at either end.
    virtual QModelIndex nextPreviewIndex(const QModelIndex& index) const = 0;
    virtual QModelIndex prevPreviewIndex(const QModelIndex& index) const = 0;
    virtual void scrollToIndex(const QModelIndex& index) = 0;
    /// The latest photo not after a time in milliseconds since the epoch, else the grid's first.
    virtual QModelIndex itemIndexAtOrBefore(qint64 msecs) const = 0;
    /// The earliest photo not before the time, else the grid's last.
    virtual QModelIndex itemIndexAtOrAfter(qint64 msecs) const = 0;
};

class IDeleteInterface
{
public:
    virtual bool canRemoveItem(const CAbstractFileItemPtr& item) const = 0;
    virtual ~IDeleteInterface() = default;
};

class IFileDataModelControllerInterface : public IPreviewInterface, public IDeleteInterface
{
public:
    /// Whether the file of some selected photo exists.
    virtual bool isAnyItemAvailableForProcessing() const = 0;
    virtual bool itemAvailableForProcessing(const CAbstractFileItemPtr& item) const = 0;
    /// A new filter selects all that it shows; no filter leaves only queued photos selected.
    virtual void setFilter(QueueBrowser::FilterTypes filter) = 0;
    /// The existing files of the given rows, or of the selection when there are none: each photo's output, then its
    /// raw. `pixmap` gets the first thumbnail and `outItems` the items. Nothing during a scan or a processing run.
    virtual QFileInfoList collectFiles(QPixmap* pixmap = nullptr, FileItemList* outItems = nullptr,
                                       const QModelIndexList& indexes = {}) const = 0;
    /// Thumbnails load only while the controller is active, which it is not at first.
    virtual void setActive(bool active) = 0;
    virtual bool isItemSelected(const CAbstractFileItemPtr& item) const = 0;
};

Q_DECLARE_INTERFACE(IFileDataModelControllerInterface, "IFileDataModelControllerInterface")
Q_DECLARE_METATYPE(IPreviewInterface::PreviewTrigger)
Q_DECLARE_METATYPE(IPreviewInterface::ContextMenuRole)
