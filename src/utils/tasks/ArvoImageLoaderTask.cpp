/*
 * Loads an image file on the worker thread and renders it through an agent of its own. run() loads
 * first, then builds the agent from the image and hands over to the base class, which comes back
 * for the agent, the dictionary and the image's features and type. A failed load skips the base
 * class altogether.
 */
#include "utils/tasks/ArvoImageLoaderTask.h"

#include "utils/core/Log.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/tasks/ArvoAgentProvider.h"

#include <utility>

CArvoImageLoaderTask::CArvoImageLoaderTask(QString name, Arvo::Dictionary parameters)
    : CBaseImageProcessingTask(std::move(name), std::move(parameters), 0)
{}

CArvoImageLoaderTask::~CArvoImageLoaderTask() = default;

void CArvoImageLoaderTask::run(CProcessEngineJob& job, Arvo::Progress& progress)
{
    // Returning here means that neither processingStarted nor processingFinished is emitted for a
    // file that did not load.
    if (!load(progress))
        return;
    // The agent is made from the loaded image. m_agentProvider is declared after m_image, so it is
    // destroyed first and the agent goes before its image.
    m_agentProvider = std::make_unique<CSequentialAgentProvider>(m_image->arvoImage());
    CBaseImageProcessingTask::run(job, progress);
}

bool CArvoImageLoaderTask::load(Arvo::Progress& progress)
{
    const QFileInfo file = fileToLoad();
    const QString path = file.absoluteFilePath();
    ASSERT_X_RETURN_VALUE(!path.isEmpty(), false, "Empty path");
    if (!file.isReadable()) {
        loadingFatalError(file, true, QString("Failed to read of %1").arg(path));
        return false;
    }

    const Arvo::FileFormat format = Arvo::GetFileFormatFromPath(path.toStdString());
    QString error;
    m_image.reset(CArvoImageWrapper::fromFile(path, loadOptions(format), imageLoaderKind(), format, &progress, &error));
    if (m_image)
        return true;

    // A cancelled load can also end without an image, so the cancel is checked first; otherwise a
    // stopped task would be logged and reported as a broken file.
    if (progress.IsCancelled())
        failedResult(true, 0);
    else
        loadingFatalError(file, false,
                          QString("Failed to load of %1").arg(error.isEmpty() ? path : path + ": " + error));
    return false;
}

ArvoImageLoadOptions CArvoImageLoaderTask::loadOptions(Arvo::FileFormat) const
{
    return ArvoImageLoadOption::LogFailures | ArvoImageLoadOption::VerifyProcessing;
}

void CArvoImageLoaderTask::loadingFatalError(const QFileInfo& file, bool, const QString& message)
{
    if (!message.isEmpty())
        LOG_ERROR("Cannot load file (", message, "): ", file.absoluteFilePath());
    failedResult(false, 0);
}

const Arvo::Image* CArvoImageLoaderTask::loadedImage() const
{
    return m_image ? &m_image->arvoImage() : nullptr;
}

IArvoAgentProvider* CArvoImageLoaderTask::selectAgentProvider(CProcessEngineJob&)
{
    return m_agentProvider.get();
}

// The base class asks for this while rendering, after load(), and passes the answer through
// enableDefaultCorrections().
Arvo::Dictionary CArvoImageLoaderTask::getDictionaryParameters() const
{
    Arvo::Dictionary parameters = CBaseImageProcessingTask::getDictionaryParameters();
    parameters.AddEntriesFromDictionary(
        CeUtils::getDisplayOrientationDictionary(m_image ? m_image->metadata() : nullptr));
    parameters.AddEntriesFromDictionary(CeUtils::getDisplayICCProfileDictionary());
    parameters.AddEntriesFromDictionary(CeUtils::getClassicColorPipelineDictionary());
    return parameters;
}

ArvoImageFeatures CArvoImageLoaderTask::features() const
{
    return m_image ? m_image->features() : ArvoImageFeatures();
}

std::optional<Arvo::Metadata::ImageType> CArvoImageLoaderTask::imageType() const
{
    return m_image ? m_image->imageType() : std::nullopt;
}
