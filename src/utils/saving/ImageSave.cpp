#include "utils/saving/ImageSave.h"

#include "utils/core/FileUtils.h"
#include "utils/core/Log.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/FileSystem.h"
#include "utils/saving/IndexedName.h"
#include "utils/saving/ProcessImage.h"

#include <arvo/Progress.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

namespace BackgroundProcessing {
namespace {

using enum ImageSaveResult;

/// So many names after the chosen one taken tell of something other than a file or two that came meanwhile.
constexpr int kIndexAttempts = 1000;

/// An earlier version kept the old output as "<name>.backup" beside it while replacing it. While that is a second name
/// of the output itself, removing it loses nothing.
void removeBackupOfEarlierVersion(const QString& output)
{
    const QString backup = output + ".backup";
    if (Platform::isSameFile(output, backup) && QFile::remove(backup))
        LOG_INFO("Removed ", backup, ", which an interrupted save left");
}

/// The engine's messages name the file that it was given to fill, which is not the output's name, or no name at all.
std::string namingOutput(const std::string& message, const QString& writablePath, const QString& output)
{
    return QString::fromStdString(message).replace(writablePath, output).toStdString();
}

bool isWithin(const QString& path, const QString& folder)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    return !cleanFolder.isEmpty() && QDir::cleanPath(path).startsWith(cleanFolder + '/');
}

/// A save makes the folders of the subfolder that a batch names next to its photographs, and the user's pictures
/// folder in the home folder, which is the custom folder that the user has not chosen. Any other output folder was
/// chosen as one that exists: where it is missing now, its drive may not be mounted, and a folder made in its place
/// would be on the volume below the mount point, where nobody looks for the outputs.
bool mayBeMade(const QString& folder, const QString& input)
{
    if (isWithin(folder, QFileInfo(input).absolutePath()))
        return true;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir::cleanPath(folder) == QDir::cleanPath(pictures) && isWithin(pictures, QDir::homePath());
}

/// A QFileInfo shares a cache with its copies, which another thread must not fill.
ImageProcessingData withOwnFileInfo(ImageProcessingData request)
{
    request.input = QFileInfo(request.input.filePath());
    return request;
}

} // namespace

CreatedFolders::~CreatedFolders()
{
    for (const QString& folder : std::as_const(m_made)) {
        if (!QDir().rmdir(folder))
            break;
    }
}

bool CreatedFolders::make(const QString& folder)
{
    for (QFileInfo missing(folder); !missing.exists() && !missing.isSymLink() && !missing.isRoot();
         missing.setFile(missing.path()))
        m_made.append(missing.filePath());
    return QDir().mkpath(folder);
}

ImageSave::ImageSave(const ImageProcessingData& request)
    : m_request(withOwnFileInfo(request))
    , m_inputPath(request.input.filePath())
    , m_outputFolder(QFileInfo(request.outputPath).path())
    , m_output(request.outputPath)
    , m_outputPath(request.outputPath)
{}

ImageSaveResult ImageSave::prepare()
{
    ImageSaveResult result = checkInput();
    if (result == eNoError)
        result = createOutputFolder();
    if (result == eNoError)
        result = checkOutputFolder();
    if (result == eNoError)
        result = checkOutputPath();
    if (result == eNoError)
        result = resultOf(m_output.create());
    return result == eNoError ? checkFreeSpace() : result;
}

ImageSaveResult ImageSave::write()
{
    Arvo::ProgressWithCallback progress([this](double, double fraction) { m_progress = fraction; }, &m_interrupted);
    const QString writablePath = m_output.writablePath();
    const Arvo::ImageStatus status = processImage(m_request, writablePath, progress);
    if (isInterrupted())
        return eGeneralProcessingError;

    const std::string reason = namingOutput(status.message, writablePath, m_request.outputPath);
    switch (status.code) {
    case Arvo::ImageStatusCode::Ok:
        return resultOf(m_output.flush());
    case Arvo::ImageStatusCode::Unreadable:
        return fail(eInputImageAccessError, reason);
    case Arvo::ImageStatusCode::DiskFull:
        return fail(eNoFreeSpaceError, reason);
    default:
        return fail(QFileInfo::exists(m_outputFolder) ? eGeneralProcessingError : eOutputFolderNotExist, reason);
    }
}

ImageSaveResult ImageSave::publish()
{
    // A rename replaces the earlier output in one step, so it stays under its name, whole, until the new one takes
    // it: moving it aside first would only open a moment at which the output is missing. Only an output that the user
    // chose to overwrite replaces a file: one that took the name after the batch was named stays.
    const bool mayReplace = m_request.namingConfig.behavior == NamingBehavior::Overwrite;
    std::error_code error = m_output.publish(mayReplace);
    // Each name is taken only where it is free, in the one step that gives it, so a file that takes one meanwhile
    // stays as well.
    const qsizetype longestName = Platform::longestFileName(m_outputFolder);
    for (int index = 2; error == std::errc::file_exists && !mayReplace && index < 2 + kIndexAttempts; ++index) {
        m_outputPath = IndexedName::withIndex(m_request.outputPath, index, longestName);
        m_output.retarget(m_outputPath);
        error = m_output.publish(false);
    }
    if (error == std::errc::file_exists)
        return fail(eGeneralProcessingError, "another file took the output's name while it was being written");
    const ImageSaveResult result = resultOf(error);
    if (result != eNoError)
        return result;
    m_createdFolders.keep();
    if (m_outputPath != m_request.outputPath)
        LOG_INFO("Another file took the output's name while it was being written; the output is ", m_outputPath);
    return result;
}

ImageSaveResult ImageSave::checkInput() const
{
    if (!QFileInfo(m_inputPath).isFile() || !QFile(m_inputPath).open(QIODevice::ReadOnly))
        return fail(eInputImageAccessError, "the input cannot be read");
    // What was read of the photograph before named its outputs and chose its lens module. A file that has taken its
    // name since is another picture, which would be developed under that name with that module, and reported saved.
    if (m_request.sourceMetadata && !m_request.sourceMetadata->IsOfFileAt(m_inputPath.toStdString()))
        return fail(eInputImageAccessError, "another file has taken the name of the photograph that was queued");
    return eNoError;
}

ImageSaveResult ImageSave::createOutputFolder()
{
    if (!QDir::isAbsolutePath(m_request.outputPath))
        return fail(eOutputFolderNotExist, "the output path names no folder");
    // The system refuses such paths whatever the folder, which would otherwise look write-protected.
    const qsizetype longest = std::max(QFile::encodeName(m_request.outputPath).size(),
                                       QFile::encodeName(m_outputFolder + '/' + Platform::newStagedFileName()).size());
    if (longest >= PATH_MAX)
        return fail(eGeneralProcessingError, "the output's path is longer than the system allows");
    const QFileInfo folder(m_outputFolder);
    // Such a link leads to a drive that is not there.
    if (folder.isSymLink() && !folder.exists())
        return fail(eOutputFolderNotExist, "the output folder is a broken link");
    // A drive's own mount point is an empty folder of the volume below while the drive is not mounted.
    if (Platform::isOnVolumeThatIsNotMounted(m_outputFolder))
        return fail(eOutputFolderNotExist, "the output folder is on a drive that is not mounted");
    if (!folder.exists() && !mayBeMade(m_outputFolder, m_inputPath))
        return fail(eOutputFolderNotExist, "the output folder is missing, and is none that a save makes");
    if (!m_createdFolders.make(m_outputFolder))
        return fail(eOutputFolderNotCreated, "the output folder cannot be created");
    return eNoError;
}

ImageSaveResult ImageSave::checkOutputFolder() const
{
    for (const QString& leftover : Platform::clearLeftovers(m_outputFolder) + clearAbandonedProbes(m_outputFolder))
        LOG_INFO("Removed ", leftover, ", which an interrupted save left");
    removeBackupOfEarlierVersion(m_request.outputPath);
    std::error_code why;
    if (ARVO_Brisav4::isFolderWritableDirectCheck(m_outputFolder, &why))
        return eNoError;
    // A volume whose inodes or folder entries have run out refuses new files with bytes to spare.
    if (why.value() == ENOSPC || why.value() == EDQUOT)
        return fail(eNoFreeSpaceError, "no file can be created in the output folder: " + why.message());
    return fail(eOutputFolderWriteProtected, "no file can be created in the output folder");
}

ImageSaveResult ImageSave::checkOutputPath() const
{
    const QFileInfo output(m_request.outputPath);
    if (Platform::isSameFile(QFileInfo(m_inputPath).canonicalFilePath(), output.canonicalFilePath()))
        return fail(eGeneralProcessingError, "the output would replace the input");
    if (output.exists() && !output.isFile())
        return fail(eGeneralProcessingError, "the output's name is taken by something that is no file");
    return eNoError;
}

ImageSaveResult ImageSave::checkFreeSpace() const
{
    const qint64 available = ARVO_Brisav4::availableDiskSpace(m_outputFolder);
    if (available >= 0 && available < leastOutputSize(m_request))
        return fail(eNoFreeSpaceError, "only " + std::to_string(available) + " bytes are free");
    return eNoError;
}

ImageSaveResult ImageSave::resultOf(std::error_code writeError) const
{
    switch (writeError.value()) {
    case 0:
        return eNoError;
    case ENOSPC:
    case EDQUOT:
        return fail(eNoFreeSpaceError, writeError.message());
    case EACCES:
    case EPERM:
    case EROFS:
        return fail(eOutputFolderWriteProtected, writeError.message());
    case ENOENT:
    case ENOTDIR:
        return fail(eOutputFolderNotExist, writeError.message());
    default:
        return fail(eGeneralProcessingError, writeError.message());
    }
}

ImageSaveResult ImageSave::fail(ImageSaveResult result, const std::string& reason) const
{
    LOG_ERROR("Cannot save ", m_inputPath, " as ", m_request.outputPath, ": ", reason, " (",
              imageSaveResultToStr(result), ")");
    return result;
}

} // namespace BackgroundProcessing
