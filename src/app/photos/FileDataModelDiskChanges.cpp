#include "app/common/FilesListSource.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "utils/core/Log.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

/// Long enough for a save or a copy of a card to change many files in one go.
constexpr int kDiskChangeDelayMs = 500;

/// A file is read again only once it has been left alone for so long.
constexpr qint64 kSettledMs = 1000;

/// While files or folders could not be watched, as beyond the system's number of watches, they are tried again as
/// often as this, as other programs may have let go of theirs.
constexpr int kWatchRetryMs = 10 * 1000;

/// The paths that are handed to the watcher at a time, while the system grants all: where it runs out of watches on the
/// way, the watcher warns of those of the batch that come after, and the rest are asked of the system quietly.
constexpr qsizetype kWatchBatch = 16;

/// A time further ahead of the clock than a share's clock may be tells nothing of a write: a copy keeps the time of a
/// camera whose clock is ahead, and a card may state local time.
constexpr qint64 kClockAheadMs = 60 * 1000;

bool isStillBeingWritten(const QFileInfo& file)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto isRecent = [&now](const QDateTime& changed) {
        const qint64 age = changed.msecsTo(now);
        return age < kSettledMs && age > -kClockAheadMs;
    };
    return isRecent(file.lastModified()) || isRecent(file.metadataChangeTime());
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

/// A folder tells of a subfolder that is renamed or deleted with its files, which tell nothing themselves.
bool isWithin(const QString& folder, const QSet<QString>& changedFolders)
{
    return std::ranges::any_of(changedFolders, [&](const QString& changed) {
        return folder.startsWith(changed) && (folder.size() == changed.size() || folder.at(changed.size()) == u'/');
    });
}

bool isInWork(const CAbstractFileItem* raw)
{
    const auto status = ProcessingStatus(raw ? raw->attribute(faProcessingStatus).toInt() : psNone);
    return status == psQueued || status == psProcessing;
}

/// The result that this run wrote for the raw, which no scan would show any more. Of a photo that failed in a format,
/// that of another.
bool hasLostItsResult(const CAbstractFileItem& raw, const QSet<QString>& changedFolders)
{
    const QString result = raw.attribute(faProcessedPath).toString();
    const int status = raw.attribute(faProcessingStatus).toInt();
    return (status == psProcessed || status == psFailed) && !raw.attribute(faOutputIsBuddy).toBool()
           && !result.isEmpty() && isWithin(folderOf(result), changedFolders) && !QFileInfo::exists(result);
}

/// The folders, among those changed, of the results that a photo in work may be left with once its work ends: the one
/// it shows, and the one that a cancel gives back. A result of a photo that failed in a format has no item of its own.
QSet<QString> foldersOfResultsIn(const CAbstractFileItem& raw, const QSet<QString>& changedFolders)
{
    QSet<QString> changed;
    for (const FileItemAttribute attribute : {faProcessedPath, faSavedProcessedPath}) {
        const QString result = raw.attribute(attribute).toString();
        if (!result.isEmpty() && isWithin(folderOf(result), changedFolders))
            changed.insert(folderOf(result));
    }
    return changed;
}

} // namespace

void CFileDataModel::watchFilesOf(const QList<CFileItemPtr>& items)
{
    // Those that could not be watched are tried again here where their folder changed, and are told of only once.
    const bool wereAllWatched = m_unwatchedPaths.isEmpty();
    // Its folder tells of a file that comes, goes or is renamed, and only the file of one that is written over.
    QStringList paths;
    const auto watch = [&](const QString& path) {
        if (!m_watchedPaths.contains(path)) {
            m_watchedPaths.insert(path);
            m_unwatchedPaths.remove(path);
            paths.append(path);
        }
    };
    for (const CFileItemPtr& item : items) {
        watch(item->sourcePath());
        watch(folderOf(item->sourcePath()));
    }
    const QStringList unwatched = watchPaths(paths, !wereAllWatched);
    if (unwatched.isEmpty())
        return;
    if (wereAllWatched) {
        LOG_WARNING("Changes by other programs cannot be followed in ", unwatched.size(),
                    " files and folders, which the system would not watch; they are tried again later");
        m_watchRetryTimer.start(kWatchRetryMs);
    }
    m_unwatchedPaths.unite(QSet<QString>(unwatched.cbegin(), unwatched.cend()));
}

// The watcher warns of each path that the system refuses, each time it is handed one. Once the system has refused, the
// probe asks it first, and the watcher is handed only what it grants, one at a time, so that the scans, changes on disk
// and retries that follow add no line to the log: one watch that another program lets go of would take one path of a
// batch, and the others would be warned of again.
QStringList CFileDataModel::watchPaths(const QStringList& paths, bool watchesRanOut)
{
    using Answer = Platform::WatchProbe::Answer;
    QStringList unwatched;
    const auto notWatched = [&](const QString& path) {
        m_watchedPaths.remove(path);
        if (QFileInfo::exists(path)) {
            unwatched.append(path);
            watchesRanOut = true;
        }
    };
    for (qsizetype next = 0; next < paths.size();) {
        if (watchesRanOut) {
            const Answer answer = m_watchProbe->answerFor(paths.at(next));
            if (answer == Answer::NoWatchToSpare) {
                for (const QString& path : paths.sliced(next))
                    notWatched(path);
                break;
            }
            if (answer == Answer::Refused) {
                notWatched(paths.at(next++));
                continue;
            }
        }
        const QStringList batch = paths.mid(next, watchesRanOut ? 1 : kWatchBatch);
        next += batch.size();
        for (const QString& failed : m_diskWatcher->addPaths(batch))
            notWatched(failed);
    }
    return unwatched;
}

void CFileDataModel::watchWhatCouldNotBeWatched()
{
    if (m_unwatchedPaths.isEmpty()) {
        m_watchRetryTimer.stop();
        return;
    }
    const QStringList paths = m_unwatchedPaths.values();
    m_watchedPaths.unite(m_unwatchedPaths);
    const QStringList unwatched = watchPaths(paths, true);
    m_unwatchedPaths = QSet<QString>(unwatched.cbegin(), unwatched.cend());
    if (m_unwatchedPaths.isEmpty()) {
        LOG_INFO("Changes by other programs are followed in all files and folders again");
        m_watchRetryTimer.stop();
    }
}

void CFileDataModel::startWatchingAfresh()
{
    // A new watcher forgets all paths at once: removing them one by one takes a time that grows with their square.
    m_diskWatcher = std::make_unique<QFileSystemWatcher>();
    m_watchProbe = std::make_unique<Platform::WatchProbe>();
    connect(m_diskWatcher.get(), &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& folder) { onDiskChanged(folder, folder); });
    connect(m_diskWatcher.get(), &QFileSystemWatcher::fileChanged, this,
            [this](const QString& file) { onDiskChanged(file, folderOf(file)); });
    m_watchedPaths.clear();
    m_unwatchedPaths.clear();
    m_watchRetryTimer.stop();
    m_changedFolders.clear();
    m_changesLeftToRuns.clear();
    m_diskChangeTimer.stop();
}

void CFileDataModel::onDiskChanged(const QString& path, const QString& folder)
{
    // The watch of what was deleted, renamed or unmounted has ended, also where another file has taken its name.
    if (!(path == folder ? m_diskWatcher->directories() : m_diskWatcher->files()).contains(path))
        m_watchedPaths.remove(path);
    m_changedFolders.insert(folder);
    // Not put off again by each change, which would be for ever while a batch is saved.
    if (!m_diskChangeTimer.isActive())
        m_diskChangeTimer.start(kDiskChangeDelayMs);
}

void CFileDataModel::onProcessingStatusChanged(const CAbstractFileItem& item)
{
    // Those of items still in work are left to their runs once more.
    if (isInWork(&item) || m_changesLeftToRuns.isEmpty())
        return;
    m_changedFolders.unite(std::exchange(m_changesLeftToRuns, {}));
    if (!m_diskChangeTimer.isActive())
        m_diskChangeTimer.start(kDiskChangeDelayMs);
}

void CFileDataModel::takeInDiskChanges()
{
    const QSet<QString> folders = std::exchange(m_changedFolders, {});
    QList<CFileItemPtr> goneOutputs;
    QSet<CFileItem*> bereftRaws;
    QFileInfoList rawsOfOutputsWrittenOver;
    QList<CFileItemPtr> lostResults;
    QFileInfoList replacedRaws;
    QSet<QString> stillWritten;
    QList<CFileItemPtr> inChangedFolders;
    for (const CFileItemPtr& item : m_collection.items()) {
        const QFileInfo file(item->sourcePath());
        const bool isInChangedFolder = isWithin(file.absolutePath(), folders);
        if (isInChangedFolder)
            inChangedFolders.append(item);
        const bool isChanged = isInChangedFolder && (!file.exists() || !item->isStillItsFile(file));
        if (!item->isRawSource()) {
            // What processing writes now is linked when its raw has been processed.
            CAbstractFileItem* const raw = item->rawStackBuddy();
            if (isChanged && isInWork(raw)) {
                m_changesLeftToRuns.insert(file.absolutePath());
            } else if (isChanged) {
                goneOutputs.append(item);
                bereftRaws.insert(static_cast<CFileItem*>(raw));
                if (raw && file.exists())
                    rawsOfOutputsWrittenOver.append(QFileInfo(raw->sourcePath()));
            }
        } else if (isInWork(item.data())) {
            if (isChanged)
                m_changesLeftToRuns.insert(file.absolutePath());
            m_changesLeftToRuns.unite(foldersOfResultsIn(*item, folders));
        } else {
            // A raw that is gone stays, with what it is known by, until the user takes it away.
            if (isChanged && file.exists() && isStillBeingWritten(file))
                stillWritten.insert(file.absolutePath());
            else if (isChanged && file.exists())
                replacedRaws.append(file);
            else if (hasLostItsResult(*item, folders))
                lostResults.append(item);
        }
    }

    // Each leaves as if the user had taken it away, and the raw shows what it would show after a new scan.
    m_collection.removeItems(goneOutputs, true);
    for (CFileItem* raw : std::as_const(bereftRaws)) {
        if (raw && m_collection.indexOf(raw) != -1)
            m_collection.relinkOutputsOf(*raw);
    }
    // A failure stays one, but without a result to show.
    for (const CFileItemPtr& raw : std::as_const(lostResults)) {
        raw->clearAttribute(faProcessedPath, true);
        if (raw->attribute(faProcessingStatus).toInt() == psFailed)
            continue;
        if (const CFileItemAttributesProvider* provider = m_collection.provider())
            provider->setupOutputAttributesFor(*raw, true);
        raw->setProcessingStatus(psNone, true);
    }
    // Read again, with the outputs that are its own: another photo's data would describe it and be processed with it.
    if (!replacedRaws.isEmpty()) {
        m_collection.keepIfUnreadable(replacedRaws);
        addFilesSource(std::make_unique<CFilesListSource>(replacedRaws));
    }
    // What was written over, as by a run that replaced its photo's earlier output, may be that photo's output still.
    if (!rawsOfOutputsWrittenOver.isEmpty())
        addFilesSource(std::make_unique<CFilesListSource>(rawsOfOutputsWrittenOver));

    // A file or folder may have come in the place of one that was deleted or unmounted, and the watches of those
    // that went are free for what could not be watched.
    watchFilesOf(inChangedFolders);
    watchWhatCouldNotBeWatched();
    if (!stillWritten.isEmpty()) {
        m_changedFolders.unite(stillWritten);
        m_diskChangeTimer.start(kDiskChangeDelayMs);
    }
}
