/*
 * Fills a photo collection with raws and the outputs found for them, links the two both ways, and
 * undoes the links when items go. appendToCollection() makes a raw with the outputs of a quick
 * search and leaves them in the temporary list, and finishAppending() later repeats the search
 * completely for the raws noted on the way. Links are weak, so the item lists are what keeps a
 * linked output alive. Attribute changes of approved items arrive by key and leave as signals with
 * the current row, and a finished raw gets its new output linked first.
 */
#include "app/photos/FilesCollectionList.h"

#include "app/common/FileExtensions.h"
#include "app/config/MetadataLoading.h"
#include "app/photos/FileDataModelUtils.h"
#include "utils/core/Log.h"

#include <algorithm>
#include <set>
#include <utility>

using Search = OutputPath::OutputFinder::Search;

namespace {

/// Another file has taken the item's name. An item that is queued or in work keeps its row: its work fails as it
/// starts, or the saver has read the file already.
bool isReplacedBy(const CAbstractFileItem& item, const QFileInfo& file)
{
    const int status = item.processingStatus();
    if (!item.isRawSource() || status == psQueued || status == psProcessing)
        return false;
    return !item.isStillItsFile(file);
}

StackBuddyType outputTypeOf(const QFileInfo& output)
{
    return CAbstractFileItem::buddyTypeFromExtension(exportTypeForExtension(output.fileName().toLower().toStdString()));
}

} // namespace

CFilesCollectionList::CFilesCollectionList(const CFileItemAttributesProvider* provider)
    : m_provider(provider)
{}

bool CFilesCollectionList::appendToCollection(const QFileInfo& file, const std::function<bool()>& isStopped)
{
    // The item of a file that another has replaced gives way to that one's at the next merge, or goes if there is none.
    const CFileItemPtr known = itemBySourcePath(file);
    // Taken before any return, so the mark serves for one visit of the file, whether or not it is
    // needed.
    const bool keepsIfUnreadable = takeKeptIfUnreadable(file);
    if (known && !isReplacedBy(*known, file)) {
        appendOutputsThatCame(known, isStopped);
        return true;
    }
    const Arvo::MetadataPtr metadata = loadRawMetadataIfSupported(file);
    if (!metadata) {
        // Without a mark, the old item goes although no new one takes its path. With one, it stays
        // as it is.
        if (known && !keepsIfUnreadable)
            m_items.supersede(known);
        LOG_INFO("Image is not supported by content: ", file.absoluteFilePath());
        return false;
    }
    OutputPath::rememberOrigin(file, *metadata);
    // Needed here before the raw exists, because the search for its outputs comes first.
    const OutputPath::PhotoIdentity identity = OutputPath::identityOfSource(file, *metadata);
    const QStringList outputPaths = m_outputFinder.outputsOf(file, identity, Search::Quick, isStopped);
    if (isStopped())
        return false;

    const auto raw = CFileItemPtr::create(file, fkRawSource, metadata.get(), m_provider);
    QList<CFileItemPtr> stack{raw};
    // Links made here announce nothing to the collection, since none of these items has a notify
    // target until it is merged.
    for (const QString& path : outputPaths) {
        if (const CFileItemPtr output = createLinkedOutput(QFileInfo(path), raw))
            stack.append(output);
        else
            LOG_ERROR("Cannot append to collection a processed image of source file: ", file.absoluteFilePath());
    }
    // In one go, so that no view sees the raw without its outputs.
    m_items.appendToTemporary(stack);
    // Noted by key, so that a raw removed before the complete search is simply not found then.
    m_quicklySearched.append({raw->key(), identity});
    // False does not mean that nothing was added: with three paths and one unreadable, the stack
    // holds 3 items instead of 4, and those three are in the collection.
    return stack.size() == 1 + outputPaths.size();
}

void CFilesCollectionList::keepIfUnreadable(const QFileInfoList& files)
{
    const QMutexLocker lock(&m_keptMutex);
    for (const QFileInfo& file : files)
        m_keptIfUnreadable.insert(CFileDataModelUtils::pathKey(file.filePath()));
}

bool CFilesCollectionList::takeKeptIfUnreadable(const QFileInfo& file)
{
    const QMutexLocker lock(&m_keptMutex);
    return m_keptIfUnreadable.remove(CFileDataModelUtils::pathKey(file.filePath()));
}

void CFilesCollectionList::appendOutputsThatCame(const CFileItemPtr& raw, const std::function<bool()>& isStopped)
{
    // Its own run links what it writes, and what another program wrote meanwhile is not its result.
    const int status = raw->attribute(faProcessingStatus).toInt();
    if (!raw->isRawSource() || raw->identity().fileName.isEmpty() || status == psQueued || status == psProcessing)
        return;
    const QStringList paths =
        m_outputFinder.outputsOf(QFileInfo(raw->sourcePath()), raw->identity(), Search::Quick, isStopped);
    QList<CFileItemPtr> outputs;
    for (const QString& path : paths) {
        const CFileItemPtr known = itemBySourcePath(QFileInfo(path));
        // An output whose item already belongs to this raw is left alone. An item that belongs to
        // another raw, or to none, is superseded by the new one through its path.
        if (isStopped() || (known && known->rawStackBuddy() == raw.data()))
            continue;
        if (const CFileItemPtr output = createLinkedOutput(QFileInfo(path), raw))
            outputs.append(output);
    }
    // Also after a stop, because the outputs made so far are linked already, and their weak links
    // would go dead if this list were their only owner.
    m_items.appendToTemporary(outputs);
    m_quicklySearched.append({raw->key(), raw->identity()});
}

void CFilesCollectionList::finishAppending(const std::function<bool()>& isStopped)
{
    // The list is emptied at once, so each entry is handled one time, and after a stop the
    // remaining ones are dropped.
    for (const auto& [key, identity] : std::exchange(m_quicklySearched, {})) {
        const CFileItemPtr raw = itemByKey(key);
        if (!raw || isStopped())
            continue;
        const QStringList paths =
            m_outputFinder.outputsOf(QFileInfo(raw->sourcePath()), identity, Search::Complete, isStopped);
        // A snapshot from before the loop, which itself adds to the raw's processed files.
        const QFileInfoList known = raw->processedFiles();
        // Linking begins at the first unknown path and goes on to the end: of A, B and C with only
        // B unknown, B and C are linked and A is not.
        const auto isKnown = [&](const QString& path) {
            return std::ranges::find(known, path, &QFileInfo::absoluteFilePath) != known.end();
        };
        // Those that are newer than an overlooked one are linked again, so that the newest of each format is shown.
        for (auto path = std::ranges::find_if_not(paths, isKnown); path != paths.end() && itemByKey(key); ++path)
            appendProcessedImage(QFileInfo(*path), raw);
    }
}

bool CFilesCollectionList::appendProcessedImage(const QFileInfo& output, const CFileItemPtr& raw)
{
    const CFileItemPtr item = createLinkedOutput(output, raw);
    if (item)
        m_items.appendToTemporary({item});
    return !item.isNull();
}

CFileItemPtr CFilesCollectionList::createLinkedOutput(const QFileInfo& output, const CFileItemPtr& raw) const
{
    // The name is checked first, which spares loading the metadata of a file that could not be an
    // output anyway.
    if (!isExportExtension(output)) {
        LOG_WARNING("Image is not supported image for saving by extension: ", output.absoluteFilePath());
        return nullptr;
    }
    const Arvo::MetadataPtr metadata = loadOutputMetadataIfSupported(output);
    if (!metadata) {
        LOG_WARNING("Image is not supported RGB image by content: ", output.absoluteFilePath());
        return nullptr;
    }

    const auto item = CFileItemPtr::create(output, fkProcessedImage, metadata.get(), m_provider);
    const StackBuddyType type = outputTypeOf(output);
    item->setStackBuddy(sbRawSource, raw, true);
    // Before the link, so that whoever hears of the new buddy finds its file in the list already.
    raw->addProcessedFile(output);
    // Without the first step, a new file of the current type would not count as a change.
    raw->setStackBuddy(type, nullptr, false);
    // If the raw had only a JPEG, the silent removal leaves sbNone, and linking the new JPEG
    // changes the type back to sbJpeg, which is announced. The raw holds the item weakly, so the
    // caller has to put it in a list.
    raw->setStackBuddy(type, item, true);
    return item;
}

QList<CFileItemPtr> CFilesCollectionList::linkedItems(const CFileItem& item) const
{
    // The links hold one output of each type. Of two JPEGs of one raw, the older is reached only
    // through the processed files below.
    QList<CFileItemPtr> linked = item.stackBuddies();
    for (const QFileInfo& file : item.processedFiles()) {
        const CFileItemPtr output = itemBySourcePath(file);
        // The path may lead to an item of another raw by now, so the link back has to confirm that
        // the output is this raw's.
        if (output && output->rawStackBuddy() == &item && !linked.contains(output))
            linked.append(output);
    }
    return linked;
}

void CFilesCollectionList::relinkOutputsOf(CFileItem& raw)
{
    // Starts with the formats that still have a living buddy. If the newest of three JPEGs is
    // gone, the second is linked and marks the format as shown, so the third is passed over.
    QSet<StackBuddyType> shown;
    for (const CFileItemPtr& buddy : raw.stackBuddies())
        shown.insert(outputTypeOf(buddy->fileInfo()));
    // Newest first.
    for (const QFileInfo& file : raw.processedFiles()) {
        const CFileItemPtr output = itemBySourcePath(file);
        if (output && output->rawStackBuddy() == &raw && !shown.contains(outputTypeOf(file))) {
            shown.insert(outputTypeOf(file));
            raw.setStackBuddy(outputTypeOf(file), output, true);
        }
    }
}

void CFilesCollectionList::removeSuperseded(QList<CFileItemPtr> gone)
{
    // A raw takes along the outputs that are still its own, as any removal of a photo does.
    for (qsizetype at = 0, count = gone.size(); at < count; ++at) {
        // The loop stops at the original count although the list grows, because what is added are
        // outputs, which bring no others along.
        if (!gone.at(at)->isRawSource())
            continue;
        for (const CFileItemPtr& linked : linkedItems(*gone.at(at))) {
            if (linked->rawStackBuddy() == gone.at(at).data() && !gone.contains(linked))
                gone.append(linked);
        }
    }
    for (const CFileItemPtr& item : std::as_const(gone))
        remove(item, true);
}

void CFilesCollectionList::squeeze()
{
    m_items.squeeze();
    m_outputFinder = {};
}

bool CFilesCollectionList::removeAt(int row, int count, bool eraseFromDiskCache)
{
    // Subtracting from the size avoids the overflow that row + count could have. In a collection
    // of 10, row 8 with count 3 is refused, as only 2 rows are left.
    if (row < 0 || count < 1 || count > this->count() - row) {
        LOG_ERROR("Can't remove at. Invalid index: ", row, ", count: ", count, ", collection size: ", this->count());
        return false;
    }

    // This copy keeps the items alive after the lists have let them go, until they are unlinked
    // below.
    const QList<CFileItemPtr> removed = items().sliced(row, count);
    // The last row is inclusive: row 5 with count 3 announces 5 to 7. The rows are still there at
    // this signal and gone at the next.
    emit beginRemoveItems(row, row + count - 1, eraseFromDiskCache);
    m_items.removeApproved(row, count);
    emit endRemoveItems();

    // The buddies announce the change with their rows, which are settled only now.
    for (const CFileItemPtr& item : removed)
        unlink(*item);
    return true;
}

bool CFilesCollectionList::removeBySourcePath(const QFileInfo& source, bool eraseFromDiskCache)
{
    const CFileItemPtr item = itemBySourcePath(source);
    return item && remove(item, eraseFromDiskCache);
}

bool CFilesCollectionList::removeItems(const QList<CFileItemPtr>& items, bool eraseFromDiskCache)
{
    // Every row is read before any goes, and the runs go from the last up, so that none has to be renumbered between.
    std::set<int> rows;
    QList<CFileItemPtr> unlisted;
    for (const CFileItemPtr& item : items) {
        if (const int row = indexOf(item.data()); row != -1)
            rows.insert(row);
        else
            unlisted.append(item);
    }
    // The set has sorted the rows and dropped duplicates. Rows 7, 2 and 3 become the runs 2 to 3
    // and 7 to 7, and row 7 goes first, then two rows from 2.
    const QList<std::pair<int, int>> runs = CFileDataModelUtils::toRowRanges(rows);
    // One failure does not stop the others; it only turns the answer to false.
    bool removedAll = true;
    for (auto run = runs.crbegin(); run != runs.crend(); ++run)
        removedAll &= removeAt(run->first, run->second - run->first + 1, eraseFromDiskCache);
    for (const CFileItemPtr& item : std::as_const(unlisted))
        removedAll &= remove(item, eraseFromDiskCache);
    return removedAll;
}

bool CFilesCollectionList::remove(const CFileItemPtr& item, bool eraseFromDiskCache)
{
    if (const int row = indexOf(item.data()); row != -1)
        return removeAt(row, 1, eraseFromDiskCache);
    // A temporary item has no row, so no signals are sent and eraseFromDiskCache has no effect. An
    // item in neither list is logged there and refused.
    if (!m_items.removeFromTemporary(item))
        return false;
    unlink(*item);
    return true;
}

void CFilesCollectionList::unlink(CFileItem& item)
{
    // The item's own links are cleared last, because linkedItems() reads them to find the other
    // ends. Those are told of the change, while the item leaves silently.
    for (const CFileItemPtr& linked : linkedItems(item))
        linked->removeStackBuddy(item, true);
    item.clearStackBuddies(false);
}

void CFilesCollectionList::onItemAttributeChanged(const QString& key, int attribute)
{
    const CFileItemPtr item = itemByKey(key);
    // A posted call can come after the item was removed, and a temporary item has no row to
    // report. Both end here.
    if (indexOf(item.data()) == -1)
        return;
    // Linking the output can call this slot again for faStackBuddyChanged, so that change is
    // signalled before the status.
    if (attribute == faProcessingStatus && item->attribute(faProcessingStatus).toInt() == psProcessed)
        handleProcessedFileAttributeNotification(item);

    // Replacing an output may have moved the row.
    if (const int row = indexOf(item.data()); row != -1)
        emit itemAttributeChanged(row, attribute);
}

void CFilesCollectionList::handleProcessedFileAttributeNotification(const CFileItemPtr& raw)
{
    ASSERT(raw->isRawSource());
    // The path has to be stored before the status becomes psProcessed, since that change is what
    // leads here.
    const QString path = raw->attribute(faProcessedPath).toString();
    if (path.isEmpty())
        LOG_ERROR("How come it be possible that the processed path for the newly generated file is empty?");
    else if (appendProcessedImage(QFileInfo(path), raw))
        emit mergeNewItemRequired();
}
