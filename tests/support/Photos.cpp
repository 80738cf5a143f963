/*
 * Builds raw files, developed outputs and file items with the program's own services. Helpers that
 * need the services start them first, so a test may call them in any order. A typical path is to
 * make a raw, scan it into a model, develop an output and mark the item as processed with it.
 * Failures in developing or scanning are recorded through EXPECT, and the helper still returns its
 * result.
 */
#include "support/Photos.h"

#include "app/common/FileExtensions.h"
#include "app/common/FilesListSource.h"
#include "app/config/CorrectionDictionary.h"
#include "app/config/DestinationSettings.h"
#include "app/config/MetadataLoading.h"
#include "app/config/ProcessingConfig.h"
#include "app/optics/CAFModulesManager.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "support/Preferences.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEInit.h"
#include "utils/saving/ProcessImage.h"

#include <arvo/Progress.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

using ARVO_Brisav4::CStorageLocation;

namespace TestSupport {
namespace {

// Bounds the wait for a scan at two minutes, so a scan that never finishes fails the test.
constexpr int kPatienceMs = 120000;

void usePreferencesUnlessInUse()
{
    // The lookup throws while no storage location is set, and only then are the default
    // preferences put in place. Those that a test has set up itself are kept.
    try {
        CStorageLocation::getCurrentDataDirectory();
    } catch (const std::runtime_error&) {
        usePreferences();
    }
}

} // namespace

void startPhotoServices()
{
    // Each test case has its own storage locations; the engine and the optics modules serve the whole process.
    usePreferencesUnlessInUse();
    static bool started = false;
    // Sets the flag and tests its old value in one step: the first call goes on, later ones return
    // here.
    if (std::exchange(started, true))
        return;
    CeUtils::initializeArvoEngine();
    CAFModulesManager::init();
    // Qt runs this while the application object is being destroyed, so the modules' data is
    // released before static destruction.
    qAddPostRoutine([] { CAFModulesManager::instance().releaseData(); });
}

QString makeRawFile(const QString& name, const DngSpec& spec)
{
    // The temporary folder is the test case's own.
    const QDir folder(QDir::temp().filePath("photos"));
    folder.mkpath(".");
    startPhotoServices();
    return QString::fromStdString(makeDng(folder.absoluteFilePath(name).toStdString(), spec).string());
}

QString makeOutputFile(const QString& rawPath, Arvo::ExportType type, const QString& outputPath)
{
    startPhotoServices();
    const QFileInfo raw(rawPath);
    // For "/t/photos/a.b.dng" the output is "a.b" with the export type's extension, in the
    // destination subfolder of "/t/photos". Only the last suffix is dropped.
    const QString usualPath = QStringLiteral("%1/%2/%3.%4")
                                  .arg(raw.absolutePath(), OutputPath::destinationSubfolderName(),
                                       raw.completeBaseName(), QString::fromStdString(extensionForExportType(type)));

    BackgroundProcessing::ImageProcessingData request;
    request.input = raw;
    // Writing an empty file first creates the missing folders of the output path.
    request.outputPath = writeFile(outputPath.isEmpty() ? usualPath : outputPath);
    request.exportType = type;
    request.parameters = makeCorrectionDictionary(ProcessingConfig(), type, false, false);
    // Denoising would only cost time.
    request.parameters.AddEntriesFromDictionary(CeUtils::getDictionaryForHiResImage(0));
    Arvo::Progress progress;
    const Arvo::ImageStatus status = BackgroundProcessing::processImage(request, request.outputPath, progress);
    EXPECT_FALSE(status.IsError()) << status.message;
    return request.outputPath;
}

CFileItemPtr makeRawItem(const QString& name, const DngSpec& spec)
{
    // Making the file also starts the services, before its metadata is loaded.
    const QFileInfo file(makeRawFile(name, spec));
    const CFileItemAttributesProvider provider;
    return CFileItemPtr::create(file, fkRawSource, loadRawMetadataIfSupported(file).get(), &provider);
}

FileItemList addToModel(CFileDataModel& model, const QStringList& paths)
{
    startPhotoServices();
    // The spy must exist before the source is added, or a scan that ends early would go unnoticed.
    QSignalSpy finished(&model, &CFileDataModel::scanningWasFinished);
    QFileInfoList files;
    for (const QString& path : paths)
        files.append(QFileInfo(path));
    model.addFilesSource(std::make_unique<CFilesListSource>(files));
    EXPECT_TRUE(finished.wait(kPatienceMs));

    FileItemList items;
    for (const QFileInfo& file : std::as_const(files)) {
        // Files that the model did not take are skipped, so the result can be shorter than the
        // list of paths.
        if (const CFileItemPtr item = model.filesCollection().itemBySourcePath(file))
            items.append(item);
    }
    return items;
}

void markProcessed(CAbstractFileItem& raw, const QString& outputPath)
{
    // The item passes through the processing state first, and its output path is in place before
    // the status says processed.
    raw.setProcessingStatus(psProcessing, true);
    raw.clearAttribute(faOutputIsBuddy, false);
    raw.setAttribute(faProcessedPath, outputPath, true);
    raw.setProcessingStatus(psProcessed, true);
}

} // namespace TestSupport
