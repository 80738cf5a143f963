/*
 * Presents the collected items as the rows of a list model. Scanned items wait in the collection
 * until refreshNewReceivedData() merges them as new rows, on a timer during a scan and once more
 * at its end. Changes and removals come back as signals of the collection, which the handlers here
 * translate into model signals. data() answers from the item itself, or from the thumbnails
 * manager for pictures and their state.
 */
#include "app/photos/FileDataModel.h"

#include "app/common/TextFormat.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "app/photos/PebbleDiskCache.h"
#include "utils/core/Log.h"

#include <QCoreApplication>

namespace {

// How often the items found so far are merged into rows while a scan runs.
constexpr int kRefreshIntervalMs = 100;

QString imagePathOf(const CAbstractFileItem& item)
{
    // A raw with an output is shown by that output, so the image path, and with it the tool tip,
    // is the buddy's.
    const CAbstractFileItemPtr buddy = item.stackBuddy();
    return buddy ? buddy->sourcePath() : item.sourcePath();
}

QString toolTipOf(const CAbstractFileItem& item)
{
    const QString name = QFileInfo(imagePathOf(item)).fileName();
    const ImageSaveResult error = item.lastError();
    return error == ImageSaveResult::eNoError ? name : name + ' ' + imageSaveResultErrorSrtring(error);
}

/// The roles that an item answers by itself.
QVariant dataOf(const CAbstractFileItem& item, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("%1 - %2").arg(item.baseName(), item.hasStackBuddy() ? "RAW JPG" : "RAW");
    case Qt::ToolTipRole:
        return toolTipOf(item);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case ImagePathRole:
        return imagePathOf(item);
    case RawSourcePathRole:
        // Set only when the picture shown belongs to another file, so that a view can tell the raw
        // from its output.
        return item.hasStackBuddy() ? QVariant(item.sourcePath()) : QVariant();
    case ExistingOutputPathRole:
        return item.firstExistingOutput(true).filePath();
    case ProcessedPathRole:
        return item.processedPath();
    case ItemKindRole:
        return int(item.kind());
    case ProcessingStatusRole:
        return int(item.processingStatus());
    case HasStackBuddyRole:
        return item.hasStackBuddy();
    case PreviewSizeRole:
        // Passed on as stored, so an absent attribute arrives as an invalid variant and not as an
        // empty size. The date, ISO, exposure time and aperture attributes below are handled
        // likewise.
        return item.attribute(faPreviewSize);
    case LastModifiedRole:
        return item.attribute(faLastModified);
    case DisplayDateRole:
        return item.displayDate();
    case ShootDateTextRole:
        return CQueueBrowserUtils::formatDateTime(item.shootDateTime());
    case IsoRole:
        return item.attribute(faIsoLevel);
    case IsoTextRole:
        return isoLabel(item.isoLevel());
    case ExposureTimeRole:
        return item.attribute(faExposureTime);
    case ExposureTimeTextRole:
        return CQueueBrowserUtils::formatExposureTime(item.exposureTime());
    case ApertureRole:
        return item.attribute(faAperture);
    case ApertureTextRole:
        return CQueueBrowserUtils::formatAperture(item.aperture());
    case FileSizesRole:
        return QVariant::fromValue(item.fileSizes());
    case ProgressRole:
        return item.progress();
    case ItemKeyRole:
        return item.key();
    case LastErrorRole:
        return int(item.lastError());
    default:
        return {};
    }
}

/// Empty, which stands for every role, for the other attributes.
QList<int> rolesShowing(int attribute)
{
    // Views may ask again for just the roles named in dataChanged(), so a role left out of an
    // entry can keep its old value on screen. A change of faIsoLevel, for example, refreshes the
    // ISO number and its text and nothing else.
    static const QHash<int, QList<int>> roles{
        {faBaseName, {Qt::DisplayRole, Qt::ToolTipRole}},
        {faSuffix, {Qt::DisplayRole, Qt::ToolTipRole}},
        {faFileSize, {FileSizesRole}},
        {faLastModified, {LastModifiedRole}},
        {faBirthTime, {DisplayDateRole, ShootDateTextRole}},
        {faShootDateTime, {DisplayDateRole, ShootDateTextRole}},
        {faDisplayDate, {DisplayDateRole, ShootDateTextRole}},
        {faIsoLevel, {IsoRole, IsoTextRole}},
        {faExposureTime, {ExposureTimeRole, ExposureTimeTextRole}},
        {faAperture, {ApertureRole, ApertureTextRole}},
        {faSourcePath, {ImagePathRole, RawSourcePathRole, ExistingOutputPathRole}},
        {faStackBuddyChanged,
         {ProgressRole, ProcessingStatusRole, FileSizesRole, ImagePathRole, RawSourcePathRole, ExistingOutputPathRole,
          ProcessedPathRole, HasStackBuddyRole, Qt::DecorationRole, Qt::DisplayRole, Qt::ToolTipRole}},
        {faProgress, {ProgressRole}},
        {faProcessingStatus, {ProcessingStatusRole}},
        {faPreviewSize, {PreviewSizeRole}},
        {faProcessedPath, {ExistingOutputPathRole, ProcessedPathRole}},
    };
    return roles.value(attribute);
}

} // namespace

CFileDataModel::CFileDataModel(CFileItemAttributesProvider* provider, QObject* parent)
    : QAbstractListModel(parent)
    , m_collection(provider)
    , m_thumbnails(m_collection)
    , m_scanner(m_collection)
{
    m_refreshTimer.setInterval(kRefreshIntervalMs);
    doInitialSignalSlotConnections();
    // The model owns the provider from here on. As a child object it is deleted after the model's
    // members, so it outlives the collection that was given it.
    if (provider)
        provider->setParent(this);
}

void CFileDataModel::doInitialSignalSlotConnections()
{
    connect(&m_collection, &CFilesCollectionList::itemAttributeChanged, this, &CFileDataModel::onItemAttributeChanged);
    // Both removal signals have to be delivered directly: beginRemoveRows() must run while the
    // items are still in place, and endRemoveRows() after they have gone.
    connect(&m_collection, &CFilesCollectionList::beginRemoveItems, this, &CFileDataModel::onBeginRemoveItems);
    connect(&m_collection, &CFilesCollectionList::endRemoveItems, this, &CFileDataModel::endRemoveRows);
    connect(&m_collection, &CFilesCollectionList::mergeNewItemRequired, this, &CFileDataModel::refreshNewReceivedData);
    connect(&m_scanner, &CFilesScanner::scanningStarted, this, &CFileDataModel::onEnumerationWasStarted);
    connect(&m_scanner, &CFilesScanner::scanningFinished, this, &CFileDataModel::onEnumerationWasFinished);
    connect(&m_thumbnails, &CThumbnailsManager::pixmapLoaded, this,
            [this](int row) { emitDataChanged(row, {Qt::DecorationRole}); });
    connect(&m_thumbnails, &CThumbnailsManager::processingPermissionsHasChanged, this,
            &CFileDataModel::thumbnailProcessingPermissionsHasChanged);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CFileDataModel::refreshNewReceivedData);
    m_diskChangeTimer.setSingleShot(true);
    startWatchingAfresh();
    connect(&m_diskChangeTimer, &QTimer::timeout, this, &CFileDataModel::takeInDiskChanges);
    connect(&m_watchRetryTimer, &QTimer::timeout, this, &CFileDataModel::watchWhatCouldNotBeWatched);
}

int CFileDataModel::rowCount(const QModelIndex& parent) const
{
    // A list has no rows below its rows, so a valid parent answers 0.
    return parent.isValid() ? 0 : m_collection.count();
}

QVariant CFileDataModel::data(const QModelIndex& index, int role) const
{
    const CAbstractFileItemPtr item = m_collection.itemAt(index.row());
    if (!item)
        return {};
    // These roles need the thumbnails manager or the shared pointer; dataOf() covers what the item
    // alone can answer.
    switch (role) {
    case Qt::DecorationRole:
        return m_thumbnails.pixmapForRow(index.row());
    case FileItemRole:
        return QVariant::fromValue(item);
    case ThumbnailStateRole:
        return int(m_thumbnails.thumbnailState(*item));
    case ThumbnailAnimationValueRole:
        return m_thumbnails.animationProgress(*item);
    default:
        return dataOf(*item, role);
    }
}

// Serves views as a way to report which cells are on screen, whose pictures are then spared from
// eviction. It answers false even then, because no data of the model has changed.
bool CFileDataModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const CFileItemPtr item = m_collection.itemAt(index.row());
    if (item && role == ThumbnailAnimationEnabledRole)
        m_thumbnails.setOnScreen(*item, value.toBool());
    return false;
}

Qt::ItemFlags CFileDataModel::flags(const QModelIndex& index) const
{
    // A row without an item cannot be selected.
    return QAbstractListModel::flags(index).setFlag(Qt::ItemIsSelectable, !m_collection.itemAt(index.row()).isNull());
}

bool CFileDataModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Does not call beginRemoveRows() itself, as onBeginRemoveItems() does so on the collection's
    // signal; a second call would nest.
    return !parent.isValid() && m_collection.removeAt(row, count, false);
}

QModelIndex CFileDataModel::indexBySourcePath(const QFileInfo& file) const
{
    return indexByItem(m_collection.itemBySourcePath(file).data());
}

QModelIndex CFileDataModel::indexByKey(const QString& key) const
{
    return indexByItem(m_collection.itemByKey(key).data());
}

QModelIndex CFileDataModel::indexByItem(const CAbstractFileItem* item) const
{
    // For a row outside the list, index() answers an invalid index, which is how an item that is
    // not listed shows itself to callers.
    return index(m_collection.indexOf(item));
}

void CFileDataModel::emitDataChanged(int row, const QList<int>& roles)
{
    emit dataChanged(index(row), index(row), roles);
}

void CFileDataModel::addFilesSource(std::unique_ptr<IFilesSource> source)
{
    m_scanner.addSource(std::move(source));
}

void CFileDataModel::setScanPriorityBoost(bool boost)
{
    m_scanner.setPriority(boost ? 1 : 0);
}

void CFileDataModel::stopScanning()
{
    m_scanner.stop();
}

CThumbnailsManager::ProcessingPermissions CFileDataModel::thumbnailProcessingPermissions() const
{
    return m_thumbnails.processingPermissions();
}

bool CFileDataModel::setThumbnailProcessingPermissions(CThumbnailsManager::ProcessingPermissions permissions,
                                                       bool stopRunning)
{
    return m_thumbnails.setProcessingPermissions(
        permissions, CThumbnailsManager::StopFlags().setFlag(CThumbnailsManager::StopRunning, stopRunning));
}

void CFileDataModel::clearAndStopAllThumbnailRequests(bool waitUntilStopped)
{
    m_thumbnails.clearAndStopAllRequests(false, waitUntilStopped);
}

bool CFileDataModel::removeEntryBySourcePath(const QFileInfo& file, bool eraseFromDiskCache)
{
    return removeEntriesBySourcePath({file}, eraseFromDiskCache);
}

// Gathers all items first and removes them in one call, so that the lookups by path run against an
// unchanged collection. A raw and its output both named in the list are taken once: the raw brings
// the output along, and the output's own turn then does nothing. The result is false if a file or
// a linked item was not found, though the others are removed all the same.
bool CFileDataModel::removeEntriesBySourcePath(const QFileInfoList& files, bool eraseFromDiskCache)
{
    bool foundAll = true;
    QList<CFileItemPtr> items;
    QSet<const CFileItem*> taken;
    // False for one that goes already, with an earlier file.
    const auto take = [&](const CFileItemPtr& item) {
        // Compared by address, which is sound while the list holds the pointers.
        if (taken.contains(item.data()))
            return false;
        taken.insert(item.data());
        items.append(item);
        return true;
    };
    for (const QFileInfo& file : files) {
        const CFileItemPtr item = m_collection.itemBySourcePath(file);
        if (!item) {
            // A file without an item does not stop the loop.
            LOG_ERROR("The source couldn't be deleted: ", file.filePath());
            foundAll = false;
        } else if (take(item)) {
            for (const CFileItemPtr& buddy : m_collection.linkedItems(*item)) {
                // A linked item is removed only if the collection lists an item under its path;
                // the one listed there is what gets taken.
                const CFileItemPtr listed = m_collection.itemBySourcePath(QFileInfo(buddy->sourcePath()));
                foundAll &= !listed.isNull();
                if (listed)
                    take(listed);
            }
        }
    }
    // The removal stands on the left of the && so that it runs even when something was not found.
    return m_collection.removeItems(items, eraseFromDiskCache) && foundAll;
}

// Expects the item to be listed under the old name. The pictures cached under both names go first,
// then a row that already had the new name, and then the item takes that name. If both names lead
// to the same item, it is not removed.
bool CFileDataModel::renameEntryBySourcePath(const QString& oldName, const QString& newName)
{
    const CFileItemPtr item = m_collection.itemBySourcePath(QFileInfo(oldName));
    ASSERT_X_RETURN_VALUE(item, false, "Item not found by source path: ", oldName);

    const QFileInfo renamed(newName);
    // The disk cache knows a picture by its file's name and time, which photos of one burst may share: what it holds
    // under the new name is another photo's, and what it holds under the old one would go to the next file of that
    // name.
    CPebbleDiskCache& cache = CPebbleDiskCache::instance();
    cache.removeImage(QFileInfo(oldName));
    cache.removeImage(renamed);
    // A row of the new name stood for a file that is gone, and would now stand for this one's. The outputs of a raw
    // that is gone go with it.
    if (const CFileItemPtr gone = m_collection.itemBySourcePath(renamed); gone && gone != item && gone->isRawSource())
        removeEntriesBySourcePath({renamed}, true);
    m_collection.updateItemKey(oldName, newName);
    m_collection.removeSuperseded();
    // All three follow from the new name: for "/p/a.b.dng" the base name is "a.b" and the suffix
    // "dng". Each write notifies by itself.
    item->setAttribute(faSourcePath, renamed.absoluteFilePath(), true);
    item->setAttribute(faBaseName, renamed.completeBaseName(), true);
    item->setAttribute(faSuffix, renamed.suffix(), true);
    // Sent last, so that listeners find the item with its new path and name.
    emit entryRenamed(oldName, newName);
    return true;
}

bool CFileDataModel::clear()
{
    // The scan has to stop first, or it could go on adding items after the events below were
    // delivered.
    stopScanning();
    // Delivers the queued calls to the collection now. Left in the queue, they would reach it
    // after it was emptied and bring back items of the old scan.
    QCoreApplication::sendPostedEvents(&m_collection, QEvent::MetaCall);
    return clearItems();
}

bool CFileDataModel::clearItems()
{
    // Without rows there is no reset, which spares the views from rebuilding for nothing.
    if (m_collection.count() == 0)
        return false;
    // Views must drop their indexes before the items go, so the collection is emptied between the
    // begin and the end of the reset.
    beginResetModel();
    startWatchingAfresh();
    m_collection.clear();
    m_thumbnails.clearAndStopAllRequests(true, false);
    endResetModel();
    return true;
}

void CFileDataModel::onEnumerationWasStarted()
{
    m_scanning = true;
    m_scanStopwatch.start();
    // Items then arrive in the views in batches, ten times a second at most from this timer, and
    // not one by one.
    m_refreshTimer.start();
    emit scanningWasStarted();
}

void CFileDataModel::onEnumerationWasFinished()
{
    LOG_DEBUG("Scan execution time ", m_scanStopwatch.elapsed(), " msecs.");
    m_scanning = false;
    m_refreshTimer.stop();
    m_collection.squeeze();
    // Takes in what came after the last tick of the timer, which has just been stopped. It
    // precedes scanningWasFinished(), so listeners see those rows too.
    refreshNewReceivedData();
    watchWhatCouldNotBeWatched();
    emit scanningWasFinished();
}

void CFileDataModel::refreshNewReceivedData()
{
    // Events still queued for the collection are delivered first, so that this merge includes what
    // they bring.
    QCoreApplication::sendPostedEvents(&m_collection);
    // The items of files that others have replaced leave as their successors come, in this merge.
    const QList<CFileItemPtr> superseded = m_collection.takeSuperseded();
    // Sent while the old items are still listed; entriesReplaced() follows when they are gone and
    // the new rows are in.
    if (!superseded.isEmpty())
        emit entriesAboutToBeReplaced(superseded);
    m_collection.removeSuperseded(superseded);
    // Read once and handed to mergeTemporary(), so that the rows announced and the rows merged
    // agree even if more items arrive meanwhile.
    const int count = m_collection.temporaryCount();
    if (count > 0) {
        // Counted after the superseded items have left: of 10 rows with 2 superseded, 8 remain,
        // and 3 new items become rows 8 to 10.
        const int firstRow = rowCount();
        beginInsertRows({}, firstRow, firstRow + count - 1);
        m_collection.mergeTemporary(count);
        endInsertRows();
        // The new rows are the tail of the list, so just their files are added to the watch.
        watchFilesOf(m_collection.items().sliced(firstRow));
    }
    if (!superseded.isEmpty())
        emit entriesReplaced(superseded);
}

void CFileDataModel::onItemAttributeChanged(int row, int attribute)
{
    const CFileItemPtr item = m_collection.itemAt(row);
    if (!item)
        return;
    // Another buddy means another image path, so the picture held for the item no longer fits.
    if (attribute == faStackBuddyChanged)
        m_thumbnails.invalidateThumbnail(*item);
    if (attribute == faProcessingStatus)
        onProcessingStatusChanged(*item);

    // The buddy may be listed in a row of its own that shows the same change. The set sorts the
    // rows for grouping into ranges and merges equal ones, and -1 stands for a buddy that is
    // absent or not listed.
    std::set<int> rows{row, m_collection.indexOf(item->stackBuddy().data())};
    rows.erase(-1);
    for (const auto& [first, last] : CFileDataModelUtils::toRowRanges(rows))
        emit dataChanged(index(first), index(last), rolesShowing(attribute));
}

void CFileDataModel::onBeginRemoveItems(int first, int last, bool eraseFromDiskCache)
{
    // Must come before the collection drops the items; endRemoveItems later completes the pair.
    beginRemoveRows({}, first, last);
    for (int row = first; row <= last; ++row)
        m_thumbnails.onBeginRemoveItem(*m_collection.itemAt(row), eraseFromDiskCache);
}
