/*
 * Renders an agent's image into a pixel buffer and hands it to sendResult(). runOnAgent() calls
 * render(), which makes a target from the parameters, lets runOnTarget() compute the picture and
 * releases the target again. Errors travel up as return codes and are reported by runOnAgent(); 0
 * means there is nothing left to report.
 */
#include "utils/tasks/BaseImageProcessingTask.h"

#include "utils/core/Log.h"

#include <arvo/Agent.h>

#include <QScopeGuard>

#include <exception>
#include <utility>

CBaseImageProcessingTask::CBaseImageProcessingTask(QString name, Arvo::Dictionary parameters, int engineScale)
    : CBaseImageTask(std::move(name))
    , m_parameters(std::move(parameters))
    , m_engineScale(engineScale)
{}

void CBaseImageProcessingTask::runOnAgent(Arvo::Agent& agent, Arvo::Progress& progress)
{
    if (const int code = render(agent, progress))
        failedResult(progress.IsCancelled(), code);
}

int CBaseImageProcessingTask::render(Arvo::Agent& agent, Arvo::Progress& progress)
{
    try {
        Arvo::Target* target = getTarget(agent, enableDefaultCorrections(getDictionaryParameters()));
        if (!target)
            return kProcessingFailed;
        // Releases the target on every way out, also when runOnTarget() throws.
        const auto release = qScopeGuard([&] { releaseTarget(agent, *target); });
        return runOnTarget(*target, progress);
    } catch (const std::exception& error) {
        LOG_ERROR("Cannot render ", name(), ": ", error.what());
        return kProcessingFailed;
    }
}

int CBaseImageProcessingTask::runOnTarget(Arvo::Target& target, Arvo::Progress& progress)
{
    // With a full output of 6000 x 4000 and engine scale 2, the buffer is 1500 x 1000, yet
    // sendResult() and the stored area get 6000 x 4000.
    Arvo::Size fullSize;
    Arvo::Size scaledSize;
    if (!target.ComputeScaledOutputSize(0, fullSize) || !target.ComputeScaledOutputSize(m_engineScale, scaledSize))
        return kProcessingFailed;

    const PixelDataPtr pixels(scaledSize, getPixelDataType(), pixelDataBitDepth());
    const bool rendered = pixels.isUsable() && target.ComputeScaledOutputImage(*pixels, m_engineScale, &progress);
    // Checked before `rendered`, so an interrupted computation counts as a cancel and not as an
    // error, and a picture completed just before the cancel is not sent.
    if (progress.IsCancelled()) {
        failedResult(true, 0);
        return 0;
    }
    if (!rendered)
        return kProcessingFailed;

    const QSize size(fullSize.width, fullSize.height);
    saveOutputParameters({QPoint(), size});
    sendResult(pixels, size);
    return 0;
}

Arvo::Dictionary CBaseImageProcessingTask::enableDefaultCorrections(const Arvo::Dictionary& parameters) const
{
    return defaultCorrectionsDictionary(parameters, imageType(), features());
}

Arvo::Target* CBaseImageProcessingTask::getTarget(Arvo::Agent& agent, const Arvo::Dictionary& parameters)
{
    return agent.AddTarget(Arvo::CorrectionMode::Corrected, parameters);
}

void CBaseImageProcessingTask::releaseTarget(Arvo::Agent& agent, Arvo::Target& target)
{
    agent.RemoveTarget(target.Name());
}

void CBaseImageProcessingTask::failedResult(bool cancelled, int code)
{
    // A cancel is silent, and a task that switches off its start and finish signals emits no
    // errors either.
    if (!cancelled && canNotifyAboutError() && canNotifyAboutStartFinish())
        emit processingError(name(), code);
}

void CBaseImageProcessingTask::saveOutputParameters(const QRect& processedRect)
{
    if (QRect* store = addressForStroreOfProcessedRect())
        *store = processedRect;
}
