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

using namespace ARVO_Brisav4;

namespace {

constexpr char kLastUsedFolderKey[] = "lastUsedLocalDrive";

/// Makes an output that is found on disk count as the result of its raw.
class CLocalDriveFileItemAttributesProvider : public CFileItemAttributesProvider
{
public:
    void setupAttributesFor(CAbstractFileItem& item, const QFileInfo& file, bool notify) const override
    {
        CFileItemAttributesProvider::setupAttributesFor(item, file, notify);
        if (item.isRawSource())
            item.setAttribute(faOutputIsBuddy, true, notify);
    }
};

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
    connect(static_cast<CLocalDriveView*>(view()), &CLocalDriveView::openFolderRequest, this,
            [this] { onAddFilesRequest(); });
    connect(fileModel(), &CFileDataModel::dataChanged, this, &CLocalDriveController::onModelDataChanged);
}

bool CLocalDriveController::canRemoveItem(const CAbstractFileItemPtr& item) const
{
    return sourceExists(item);
}

QString CLocalDriveController::startFolderForDialog(const QString& preferredStartFolder)
{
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
    const QStringList paths = CNativeDialogs::getInstance().getOpenFileNamesFromOneDirectory(
        view(), tr("Add photos"), fileDialogFilter(supportedExtensions()), startFolderForDialog(preferredStartFolder));
    addChosenPaths(QFileInfoList(paths.begin(), paths.end()));
}

void CLocalDriveController::onAddForderWithAllFilesRequest(const QString& preferredStartFolder)
{
    const QString folder =
        QFileDialog::getExistingDirectory(view(), tr("Open folder"), startFolderForDialog(preferredStartFolder),
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        addChosenPaths(MimeDataHelpers::supportedFilesInFolder(folder));
}

void CLocalDriveController::addChosenPaths(const QFileInfoList& files)
{
    if (files.isEmpty())
        return;
    CSettings().setValue(kLastUsedFolderKey, files.first().absolutePath());
    addFilesByUser(files);
}

void CLocalDriveController::addFilesByUser(const QFileInfoList& files)
{
    m_addedByUser |= !files.isEmpty();
    addFiles(files);
}

void CLocalDriveController::addFiles(const QFileInfoList& files)
{
    if (files.isEmpty())
        return;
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

    fileModel()->setThumbnailProcessingPermissions(CThumbnailsManager::ExifQuery | CThumbnailsManager::Animation, true);
    CFileDataModelController::onModelScaningStarted();
}

void CLocalDriveController::onModelScaningFinished()
{
    // Listeners and the error box run event loops, in which the next scan may begin and even end.
    const QFileInfoList files = withoutDuplicates(std::exchange(m_addedFiles, {}));
    const bool addedByUser = std::exchange(m_addedByUser, false);
    delete m_scanOverlay;

    fileModel()->setThumbnailProcessingPermissions((CThumbnailsManager::ExifQuery | CThumbnailsManager::HiResQuery)
                                                       .setFlag(CThumbnailsManager::Animation, view()->isVisible()));
    CFileDataModelController::onModelScaningFinished();
    if (files.isEmpty())
        return;

    const ImportResult result = takeInFiles(files);
    if (!result.accepted.isEmpty())
        emit selectionChanged();
    if (!result.ignored.isEmpty()) {
        for (const QFileInfo& file : result.ignored)
            LOG_DEBUG("Ignored of ", file.absoluteFilePath());
        const QPointer self(this);
        showIgnoredFiles(files.size(), result.ignored);
        if (!self)
            return;
    }
    emit fileImportingFinished(size_t(result.accepted.size()));

    const QueueBrowser::FilterTypes filter = filterProxy()->filterFlags();
    if (addedByUser && filter && (result.categories & ~filter))
        emit sigFilteredFilesImported();
}

CLocalDriveController::ImportResult CLocalDriveController::takeInFiles(const QFileInfoList& files)
{
    const QSignalBlocker silence(this);
    ImportResult result;
    for (const QFileInfo& file : files) {
        const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(fileModel()->indexBySourcePath(file));
        if (item) {
            result.categories |=
                item->processingStatus() == psProcessed ? QueueBrowser::Processed : QueueBrowser::Unprocessed;
        }
        const bool isAccepted = item && filterProxy()->isListed(*item);
        if (isAccepted) {
            result.accepted.append(item);
        } else {
            if (item && !item->hasStackBuddy())
                fileModel()->removeEntryBySourcePath(file, true);
            result.ignored.append(file);
        }
        sendImportEvent(file, isAccepted ? item.data() : nullptr);
    }
    setItemsSelected(result.accepted, true);
    return result;
}

void CLocalDriveController::showIgnoredFiles(qsizetype offeredCount, const QFileInfoList& files)
{
    const QPointer box = showAddingFilesError(qobject_cast<QWidget*>(parent()), offeredCount, files, false);
    connect(this, &CLocalDriveController::scanWasFinished, box, &QDialog::reject);
    box->exec();
    delete box;
}

void CLocalDriveController::onModelDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                               const QList<int>& roles)
{
    QStringList keys;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        keys.append(topLeft.siblingAtRow(row).data(ItemKeyRole).toString());

    if (roles.contains(ProcessingStatusRole))
        emit fileProcessStatusChanged();
    emit dataModelChanged(keys, roles);
}

void CLocalDriveController::onClearRequest()
{
    m_addedFiles.clear();
    clearModelData();
}

void CLocalDriveController::clearModelData()
{
    if (fileModel()->rowCount() == 0 && !isScanning())
        return;
    clearContent();
    view()->resetStateWhenEmpty();
    ASSERT(isEmpty());
    delayedRelayoutModelSizeHint();
    emit selectionChanged();
    emit galleryIsCleared();
}
