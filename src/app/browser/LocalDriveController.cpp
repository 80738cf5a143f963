/*
 * Carries files from the dialogs and drops into the model and reports on them when the scan ends.
 * Each batch is remembered in m_addedFiles and handed to the model as a source; names that could
 * not be decoded wait in m_undecodable. When the scan finishes, these members are taken over and
 * reset, every remembered file is looked up in the model and either selected or refused, and then
 * the error box and the signals follow. Removing, renaming or clearing photos in the meantime must
 * keep m_addedFiles in step, or the final report would name the wrong files.
 */
#include "app/browser/LocalDriveController.h"

#include "app/browser/FileDataModelDelegate.h"
#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/LocalDriveView.h"
#include "app/browser/MimeDataHelpers.h"
#include "app/common/FileExtensions.h"
#include "app/common/FilesListSource.h"
#include "app/common/SettingsManager.h"
#include "app/config/FileRenamingTagConvertor.h"
#include "app/config/MetadataLoading.h"
#include "app/controls/AddingFilesError.h"
#include "app/controls/ProgressPainter.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "app/photos/FileItemUtils.h"
#include "app/processing/ProcessManagerStatisticSender.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/widgets/NativeDialogs.h"

#include <QSignalBlocker>
#include <QStandardPaths>

#include <limits>

using namespace ARVO_Brisav4;

namespace {

// Written by addChosenPaths() and read by startFolderForDialog().
constexpr char kLastUsedFolderKey[] = "lastUsedLocalDrive";

/// Makes an output that is found on disk count as the result of its raw.
class CLocalDriveFileItemAttributesProvider : public CFileItemAttributesProvider
{
public:
    void setupOutputAttributesFor(CAbstractFileItem& raw, bool notify) const override
    {
        raw.setAttribute(faOutputIsBuddy, true, notify);
    }
};

// Compares by pathKey() and not by the spelling of the path. The first of several equal files
// stays and the order is kept: A, B, A becomes A, B.
QFileInfoList withoutDuplicates(const QFileInfoList& files)
{
    QFileInfoList unique;
    QSet<QString> seen;
    for (const QFileInfo& file : files) {
        if (const QString key = CFileDataModelUtils::pathKey(file.filePath()); !seen.contains(key)) {
            seen.insert(key);
            unique.append(file);
        }
    }
    return unique;
}

/// `accepted` is null for a file that was refused.
void sendImportEvent(const QFileInfo& file, const CAbstractFileItem* accepted)
{
    ImageImportedStatistics image{.success = accepted != nullptr,
                                  .fileExtension = file.suffix().toLower(),
                                  .fileSize = accepted ? accepted->fileSize() : file.size()};
    if (accepted) {
        image.cameraModel = accepted->cameraModel();
        // A refused file has no item to ask, so its metadata is read from the file itself. If none
        // can be loaded, the camera fields stay empty and the event is still sent.
        image.cameraBrand = accepted->cameraMaker();
    } else if (const Arvo::MetadataPtr metadata = loadMetadata(file)) {
        using Arvo::Metadata::TagId;
        image.cameraModel = QString::fromStdString(FileRenamingTagConvertor::getTagString(*metadata, TagId::Model));
        image.cameraBrand = QString::fromStdString(FileRenamingTagConvertor::getTagString(*metadata, TagId::Make));
    }
    CProcessManagerStatisticSender::sendImageImported(image);
}

} // namespace

CLocalDriveController::CLocalDriveController(IProcessingRun* processManager, QObject* parent)
    : CFileDataModelController(processManager, new CLocalDriveView,
                               new CFileDataModel(new CLocalDriveFileItemAttributesProvider),
                               new CLocalDriveModelDelegate, parent)
{
    filterProxy()->hideItemKind(fkProcessedImage);
    // The signal brings no folder, so the lambda lets the default argument of the slot apply.
    connect(static_cast<CLocalDriveView*>(view()), &CLocalDriveView::openFolderRequest, this,
            [this] { onAddFilesRequest(); });
    connect(fileModel(), &CFileDataModel::dataChanged, this, &CLocalDriveController::onModelDataChanged);
    // A photo renamed while its import goes on is reported on, and selected, under its new name.
    connect(fileModel(), &CFileDataModel::entryRenamed, this, [this](const QString& oldName, const QString& newName) {
        const QString renamed = CFileDataModelUtils::pathKey(oldName);
        // The loop does not stop at the first match, because the same file may have been added
        // twice; duplicates are dropped only when the scan ends.
        for (QFileInfo& file : m_addedFiles) {
            if (CFileDataModelUtils::pathKey(file.filePath()) == renamed)
                file = QFileInfo(newName);
        }
    });
}

bool CLocalDriveController::canRemoveItem(const CAbstractFileItemPtr& item) const
{
    return sourceExists(item);
}

void CLocalDriveController::removeItems(FileItemList items)
{
    // The keys are collected before the items are moved into the base class call. A stack buddy is
    // included, since it may have been added as a file of its own, and would otherwise be looked
    // up in vain at the end of the scan and reported as refused.
    QSet<QString> removed;
    for (const CAbstractFileItemPtr& item : std::as_const(items)) {
        for (const CAbstractFileItemPtr& file : {item, item->stackBuddy()}) {
            if (file)
                removed.insert(CFileDataModelUtils::pathKey(file->sourcePath()));
        }
    }
    m_addedFiles.removeIf(
        [&removed](const QFileInfo& file) { return removed.contains(CFileDataModelUtils::pathKey(file.filePath())); });
    CFileDataModelController::removeItems(std::move(items));
}

QString CLocalDriveController::startFolderForDialog(const QString& preferredStartFolder)
{
    // value(0) gives an empty string when the system names no picture folder, and the loop passes
    // over empty candidates.
    const QString candidates[] = {preferredStartFolder, CSettings().value(kLastUsedFolderKey).toString(),
                                  CSettingsManager().getPicturesDestDir(false),
                                  QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0)};
    for (const QString& folder : candidates) {
        if (!folder.isEmpty() && QFileInfo::exists(folder))
            return folder;
    }
    return {};
}

void CLocalDriveController::onAddFilesRequest(const QString& preferredStartFolder)
{
    // A cancelled dialog gives an empty list, which goes through addChosenPaths() without effect:
    // the last folder is kept and no scan is started.
    const QStringList paths = CNativeDialogs::getInstance().getOpenFileNamesFromOneDirectory(
        view(), tr("Add photos"), fileDialogFilter(supportedExtensions()), startFolderForDialog(preferredStartFolder));
    // The dialog cannot show names that are not UTF-8, so those of the folder that the files were chosen in are named.
    const QStringList undecodable = paths.isEmpty() ? QStringList()
                                                    : undecodableSupportedNames(QFileInfo(paths.first()).absolutePath(),
                                                                                std::numeric_limits<qsizetype>::max());
    addChosenPaths(QFileInfoList(paths.begin(), paths.end()), undecodable);
}

void CLocalDriveController::onAddForderWithAllFilesRequest(const QString& preferredStartFolder)
{
    const QString folder =
        QFileDialog::getExistingDirectory(view(), tr("Open folder"), startFolderForDialog(preferredStartFolder),
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    MimeDataHelpers::DroppedItems chosen;
    chosen.add(QFileInfo(folder));
    // Gathers the names from all the listed folders. A folder that holds nothing but such names
    // leaves `files` empty, yet they are still passed on and reported.
    QStringList undecodable;
    QFileInfoList files = chosen.files;
    for (const QDir& listed : std::as_const(chosen.folders))
        files += MimeDataHelpers::supportedFilesInFolder(listed, &undecodable);
    addChosenPaths(files, undecodable);
}

void CLocalDriveController::addChosenPaths(const QFileInfoList& files, const QStringList& undecodable)
{
    // Remembers the folder that holds the first file, so /a/b/c.dng stores /a/b. When nothing was
    // found, the earlier folder stays.
    if (!files.isEmpty())
        CSettings().setValue(kLastUsedFolderKey, files.first().absolutePath());
    addFilesByUser(files, undecodable);
}

void CLocalDriveController::addFilesByUser(const QFileInfoList& files, const QStringList& undecodable)
{
    // The flag adds up over all batches until the scan ends: a later addFiles() from the program
    // does not take it back, and an empty choice does not set it.
    m_addedByUser |= !files.isEmpty();
    if (!undecodable.isEmpty()) {
        // The names are stored before addFiles() may start a scan. If one is running when the
        // queued call arrives, that call does nothing and onModelScaningFinished() reports them
        // along with the refused files.
        m_undecodable += undecodable;
        // After the caller is done: a drop is still under way.
        QMetaObject::invokeMethod(this, &CLocalDriveController::reportUndecodableUnlessScanning, Qt::QueuedConnection);
    }
    addFiles(files);
}

void CLocalDriveController::reportUndecodableUnlessScanning()
{
    if (isScanning() || m_undecodable.isEmpty())
        return;
    // Emptied before the box opens, because its event loop can deliver another queued call. After
    // two quick additions the first call shows the names of both, and the second finds none and
    // returns.
    const QStringList names = std::exchange(m_undecodable, {});
    showIgnoredFiles(names.size(), {}, names);
}

void CLocalDriveController::addFiles(const QFileInfoList& files)
{
    if (files.isEmpty())
        return;
    // Remembered before the source is handed over, so that the list is complete however soon the
    // scan starts. An empty batch never gets here, and so causes no scan.
    m_addedFiles += files;
    fileModel()->addFilesSource(std::make_unique<CFilesListSource>(files));
}

void CLocalDriveController::onModelScaningStarted()
{
    ASSERT(!m_scanOverlay);
    delete m_scanOverlay;
    m_scanOverlay = new ProgressPainter(view(), view());
    m_scanOverlay->setText(tr("Adding files"));
    m_scanOverlay->onStartProgress();

    // High-resolution queries are not named here; they are asked for when the scan has finished.
    fileModel()->setThumbnailProcessingPermissions(CThumbnailsManager::ExifQuery | CThumbnailsManager::Animation, true);
    CFileDataModelController::onModelScaningStarted();
}

void CLocalDriveController::onModelScaningFinished()
{
    // Listeners and the error box run event loops, in which the next scan may begin and even end.
    const QFileInfoList files = withoutDuplicates(std::exchange(m_addedFiles, {}));
    const QStringList undecodable = std::exchange(m_undecodable, {});
    const bool addedByUser = std::exchange(m_addedByUser, false);
    delete m_scanOverlay;

    fileModel()->setThumbnailProcessingPermissions((CThumbnailsManager::ExifQuery | CThumbnailsManager::HiResQuery)
                                                       .setFlag(CThumbnailsManager::Animation, view()->isVisible()));
    CFileDataModelController::onModelScaningFinished();
    // The list is also empty when the user removed or cleared the added photos during the scan.
    // Then there is no import to announce, and only the undecodable names are left to tell.
    if (files.isEmpty()) {
        if (!undecodable.isEmpty())
            showIgnoredFiles(undecodable.size(), {}, undecodable);
        return;
    }

    const ImportResult result = takeInFiles(files);
    // takeInFiles() selects with the signals of this controller blocked, so listeners hear of the
    // whole batch once, here.
    if (!result.accepted.isEmpty())
        emit selectionChanged();
    if (!result.ignored.isEmpty() || !undecodable.isEmpty()) {
        for (const QFileInfo& file : result.ignored)
            LOG_DEBUG("Ignored of ", file.absoluteFilePath());
        // The controller may be destroyed while the box runs its event loop, after which no member
        // may be touched.
        const QPointer self(this);
        // Undecodable names were never in `files`, so they are added to the number offered: 10
        // files and 1 such name make 11.
        showIgnoredFiles(files.size() + undecodable.size(), result.ignored, undecodable);
        if (!self)
            return;
    }
    // Comes after the box is closed, and also with 0 when every file was refused.
    emit fileImportingFinished(size_t(result.accepted.size()));

    // An empty filter hides nothing. Otherwise one accepted category outside the filter is enough:
    // with filter 1 and categories 1 | 2, the rest is 2 and the signal is sent.
    const QueueBrowser::FilterTypes filter = filterProxy()->filterFlags();
    if (addedByUser && filter && (result.categories & ~filter))
        emit sigFilteredFilesImported();
}

CLocalDriveController::ImportResult CLocalDriveController::takeInFiles(const QFileInfoList& files)
{
    const QSignalBlocker silence(this);
    ImportResult result;
    for (const QFileInfo& file : files) {
        // Null when the model has no entry for the path, which counts as refused just like an item
        // that the proxy does not list.
        const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(fileModel()->indexBySourcePath(file));
        const bool isAccepted = item && filterProxy()->isListed(*item);
        if (isAccepted) {
            // A file that is not taken in is reported as such, and not as hidden by the filter.
            result.categories |= CFileDataModelProxyFilter::filterTypeOf(item->processingStatus());
            result.accepted.append(item);
        } else {
            // An unlisted item is taken out of the model again, unless it has a stack buddy: it
            // then belongs to another photo's stack and stays, though the file is still reported
            // as ignored.
            if (item && !item->hasStackBuddy())
                fileModel()->removeEntryBySourcePath(file, true);
            result.ignored.append(file);
        }
        sendImportEvent(file, isAccepted ? item.data() : nullptr);
    }
    // One call for the whole batch, since each change of the selection costs a pass over all the
    // rows.
    setItemsSelected(result.accepted, true);
    return result;
}

void CLocalDriveController::showIgnoredFiles(qsizetype offeredCount, const QFileInfoList& files,
                                             const QStringList& undecodable)
{
    for (const QString& name : undecodable)
        LOG_INFO("Left out ", name, ": its name is not UTF-8");
    // The box may be deleted together with its parent while exec() runs. The QPointer is then
    // null, and deleting null does nothing.
    const QPointer box =
        showAddingFilesError(qobject_cast<QWidget*>(parent()), offeredCount, files, false, undecodable);
    // The end of another scan closes a box that is still open, so that reports do not pile up.
    connect(this, &CLocalDriveController::scanWasFinished, box, &QDialog::reject);
    box->exec();
    delete box;
}

void CLocalDriveController::onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                               const QList<int>& roles)
{
    QStringList keys;
    // The range includes both ends: rows 3 to 5 give three keys.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        keys.append(topLeft.siblingAtRow(row).data(ItemKeyRole).toString());

    if (roles.contains(ProcessingStatusRole))
        emit fileProcessStatusChanged();
    emit dataModelChanged(keys, roles);
}

void CLocalDriveController::onClearRequest()
{
    // Forgotten before the model is cleared, so that if the end of a running scan is still
    // reported, onModelScaningFinished() finds no files and returns early.
    m_addedFiles.clear();
    m_undecodable.clear();
    clearModelData();
}

void CLocalDriveController::clearModelData()
{
    // An empty model still has to be cleared while a scan runs, as its photos may be yet to come.
    // With neither rows nor a scan, no signals are sent.
    if (fileModel()->rowCount() == 0 && !isScanning())
        return;
    clearContent();
    view()->resetStateWhenEmpty();
    ASSERT(isEmpty());
    delayedRelayoutModelSizeHint();
    emit selectionChanged();
    emit galleryIsCleared();
}
