#include "utils/saving/ImageSave.h"

#include "utils/core/Log.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/FileSystem.h"
#include "utils/saving/ProcessImage.h"

#include <arvo/Progress.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace BackgroundProcessing {
namespace {

using enum ImageSaveResult;

/// Keeps the earlier output as "<name>.backup" while it is being replaced, and puts it back unless that succeeded.
/// A file that already has that name is left alone, and no backup is made.
class OutputBackup
{
public:
    explicit OutputBackup(const QString& output)
        : m_output(output)
        , m_backup(output + ".backup")
        // With a second name instead of a move, there is no moment at which the output is missing.
        , m_made(!Platform::createHardLink(m_output, m_backup) || QDir().rename(m_output, m_backup))
    {}

    ~OutputBackup()
    {
        if (!m_made)
            return;
        const bool settled = QFile::exists(m_output) ? QFile::remove(m_backup) : QDir().rename(m_backup, m_output);
        if (!settled)
            LOG_ERROR("The earlier output stays in ", m_backup);
    }

    OutputBackup(const OutputBackup&) = delete;
    OutputBackup& operator=(const OutputBackup&) = delete;

private:
    const QString m_output;
    const QString m_backup;
    const bool m_made;
};

/// A QFileInfo shares a cache with its copies, which another thread must not fill.
ImageProcessingData withOwnFileInfo(ImageProcessingData request)
{
    request.input = QFileInfo(request.input.filePath());
    return request;
}

} // namespace

ImageSave::ImageSave(const ImageProcessingData& request)
    : m_request(withOwnFileInfo(request))
    , m_inputPath(request.input.filePath())
    , m_outputFolder(QFileInfo(request.outputPath).path())
    , m_output(request.outputPath)
{}

ImageSaveResult ImageSave::prepare()
{
    ImageSaveResult result = checkInput();
    if (result == eNoError)
        result = createOutputFolder();
    if (result == eNoError)
        result = checkOutputPath();
    if (result == eNoError)
        result = resultOf(m_output.create());
    return result == eNoError ? checkFreeSpace() : result;
}

ImageSaveResult ImageSave::write()
{
    Arvo::ProgressWithCallback progress([this](double, double fraction) { m_progress = fraction; }, &m_interrupted);
    const Arvo::ImageStatus status = processImage(m_request, m_output.writablePath(), progress);
    if (isInterrupted())
        return eGeneralProcessingError;

    switch (status.code) {
    case Arvo::ImageStatusCode::Ok:
        return resultOf(m_output.flush());
    case Arvo::ImageStatusCode::Unreadable:
        return fail(eInputImageAccessError, status.message);
    case Arvo::ImageStatusCode::DiskFull:
        return fail(eNoFreeSpaceError, status.message);
    default:
        return fail(QFileInfo::exists(m_outputFolder) ? eGeneralProcessingError : eOutputFolderNotExist,
                    status.message);
    }
}

ImageSaveResult ImageSave::publish()
{
    std::optional<OutputBackup> backup;
    if (m_request.namingConfig.behavior == NamingBehavior::Overwrite && QFile::exists(m_request.outputPath))
        backup.emplace(m_request.outputPath);
    return resultOf(m_output.publish());
}

ImageSaveResult ImageSave::checkInput() const
{
    if (QFileInfo(m_inputPath).isFile() && QFile(m_inputPath).open(QIODevice::ReadOnly))
        return eNoError;
    return fail(eInputImageAccessError, "the input cannot be read");
}

ImageSaveResult ImageSave::createOutputFolder() const
{
    if (!QDir::isAbsolutePath(m_request.outputPath))
        return fail(eOutputFolderNotExist, "the output path names no folder");
    // Such a link leads to a drive that is not there.
    if (const QFileInfo folder(m_outputFolder); folder.isSymLink() && !folder.exists())
        return fail(eOutputFolderNotExist, "the output folder is a broken link");
    if (!QDir().mkpath(m_outputFolder))
        return fail(eOutputFolderNotCreated, "the output folder cannot be created");
    return eNoError;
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
