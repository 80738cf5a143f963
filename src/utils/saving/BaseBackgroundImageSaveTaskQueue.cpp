/*
 * Runs image saves one after another: requests wait in a list, a worker thread prepares and writes
 * the current one, and the queue's own thread does the counting, publishing and signalling. The
 * worker reports back only through queued calls, so the list, the tallies and the pauses need no
 * lock. A save that is paused or cancelled stays in m_save until its queued end arrives, and no
 * other save starts before that.
 */
#include "utils/saving/BaseBackgroundImageSaveTaskQueue.h"

#include "utils/core/Log.h"
#include "utils/saving/ImageSave.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

using namespace std::chrono_literals;

namespace BackgroundProcessing {
namespace {

constexpr auto kProgressInterval = 200ms;

/// Never 0, even for an image of unknown size: clients take a total of 0 megapixels for an empty queue.
double weightOf(const ImageProcessingData& request)
{
    constexpr double kLeastMegapixels = 1e-6;
    // NaN, infinity and negative sizes get the least weight too; a NaN or infinity would otherwise
    // spoil the client's sums for good.
    return std::isfinite(request.megapixels) ? std::max(request.megapixels, kLeastMegapixels) : kLeastMegapixels;
}

} // namespace

CBaseBackgroundImageSaveTaskQueue::CBaseBackgroundImageSaveTaskQueue(QObject* parent, SaveQueueDelays delays)
    : QObject(parent)
    , m_delays(delays)
{
    m_worker.setMaxThreadCount(1);
    m_startTimer.setSingleShot(true);
    m_progressTimer.setTimerType(Qt::PreciseTimer);
    m_progressTimer.setInterval(kProgressInterval);
    connect(&m_startTimer, &QTimer::timeout, this, &CBaseBackgroundImageSaveTaskQueue::startNext);
    connect(&m_progressTimer, &QTimer::timeout, this, &CBaseBackgroundImageSaveTaskQueue::reportProgress);
}

CBaseBackgroundImageSaveTaskQueue::~CBaseBackgroundImageSaveTaskQueue()
{
    // The worker's task uses this object and the save through plain pointers, so both must outlive
    // it.
    if (m_save)
        m_save->interrupt();
    m_worker.waitForDone();
}

void CBaseBackgroundImageSaveTaskQueue::addTask(const QSharedPointer<ImageProcessingData>& request)
{
    ASSERT_X_RETURN(request, "Request is nullptr");
    m_waiting.append(request);
    Tally& tally = m_tallies[request->clientId];
    ++tally.totalFiles;
    tally.totalMpx += weightOf(*request);
    startNextSoon();
}

void CBaseBackgroundImageSaveTaskQueue::pause(const QString& clientId)
{
    m_pausedClients.insert(clientId);
    // The copy goes to the front, so that the request keeps its turn. The tally stays as it is,
    // because the file was never counted as processed.
    if (interruptSaveOf(clientId))
        m_waiting.prepend(Request::create(m_save->request()));
}

void CBaseBackgroundImageSaveTaskQueue::resume(const QString& clientId)
{
    if (m_pausedClients.remove(clientId))
        startNextSoon();
}

void CBaseBackgroundImageSaveTaskQueue::cancel(const QString& clientId)
{
    m_waiting.removeIf([&](const Request& request) { return request->clientId == clientId; });
    m_pausedClients.remove(clientId);
    m_tallies.remove(clientId);
    // The tally is gone before the signal, so a receiver that adds requests at once starts
    // counting from zero.
    if (interruptSaveOf(clientId))
        reportNothingLeft(clientId);
}

void CBaseBackgroundImageSaveTaskQueue::clear()
{
    m_startTimer.stop();
    m_pausedClients.clear();
    // keys() gives a copy, which the loop needs because cancel() removes entries from the hash.
    for (const QString& clientId : m_tallies.keys())
        cancel(clientId);
}

bool CBaseBackgroundImageSaveTaskQueue::isEmpty() const
{
    return m_waiting.isEmpty() && !isSaving();
}

bool CBaseBackgroundImageSaveTaskQueue::waitForStop(QDeadlineTimer deadline)
{
    // A deadline without end gives -1, which waitForDone() takes as no limit.
    return m_worker.waitForDone(static_cast<int>(deadline.remainingTime()));
}

void CBaseBackgroundImageSaveTaskQueue::startNextSoon()
{
    // Nor for the event loop: a batch in this process starts its first photograph while its window is being made.
    if (m_delays.first == std::chrono::milliseconds::zero()) {
        startNext();
        return;
    }
    // A running timer is left alone: with a first delay of 50 ms, requests added at 0 and 30 ms
    // still start at 50 ms.
    if (!m_startTimer.isActive())
        m_startTimer.start(m_delays.first);
}

void CBaseBackgroundImageSaveTaskQueue::startNext()
{
    // Paused clients are passed over without losing their place: of A1, B1, A2 with A paused, B1
    // is next.
    const auto next = std::find_if(m_waiting.cbegin(), m_waiting.cend(),
                                   [this](const Request& request) { return !isPaused(request->clientId); });
    // Giving up here loses nothing: onSaveEnded() starts the timer again while requests wait, and
    // so does resume() for a paused client.
    if (m_save || next == m_waiting.cend())
        return;

    m_save = std::make_unique<ImageSave>(**next);
    m_saveStarted = false;
    m_waiting.erase(next);
    m_worker.start([this, save = m_save.get()] { runOnWorker(*save); });
}

void CBaseBackgroundImageSaveTaskQueue::runOnWorker(ImageSave& save)
{
    ImageSaveResult result = save.prepare();
    if (result == ImageSaveResult::eNoError) {
        QMetaObject::invokeMethod(this, &CBaseBackgroundImageSaveTaskQueue::onSaveStarted, Qt::QueuedConnection);
        result = save.write();
    }
    // Sent after an interruption too, since only this call frees m_save for the next request.
    QMetaObject::invokeMethod(
        this, [this, result] { onSaveEnded(result); }, Qt::QueuedConnection);
}

void CBaseBackgroundImageSaveTaskQueue::onSaveStarted()
{
    // A pause or cancel may have come while this call was queued.
    if (!isSaving())
        return;
    m_saveStarted = true;
    m_progressTimer.start();

    const ImageProcessingData request = m_save->request();
    const Tally tally = m_tallies.value(request.clientId);
    emit processingStarted(request.clientId, request.input.filePath(), request.outputPath);
    // A receiver of the first signal may have paused or cancelled the client.
    if (isSaving())
        emit progressChanged(request.clientId, tally.processedFiles, tally.totalFiles, 0, tally.processedMpx,
                             tally.totalMpx);
}

void CBaseBackgroundImageSaveTaskQueue::onSaveEnded(ImageSaveResult result)
{
    m_progressTimer.stop();
    std::unique_ptr<ImageSave> save = std::move(m_save);
    if (!m_waiting.isEmpty())
        m_startTimer.start(m_delays.between);
    // pause() has already queued the request again, or cancel() has dropped it, so nothing is
    // counted or published.
    if (save->isInterrupted())
        return;

    const ImageProcessingData request = save->request();
    // Publishing here and not on the worker leaves no moment at which a cancel and a finished write could both win.
    if (result == ImageSaveResult::eNoError) {
        const std::optional<Platform::FileIdentity> written = save->outputIdentity();
        if (written && m_publishGate
            && !m_publishGate(request.clientId, request.input.filePath(), request.outputPath, *written))
            result = ImageSaveResult::eGeneralProcessingError;
        else
            result = save->publish();
    }
    // Read after publishing, which may have moved the output to an indexed name.
    const QString output = save->outputPath();
    save.reset();

    Tally& tally = m_tallies[request.clientId];
    tally.processedMpx += weightOf(request);
    const bool wasLast = ++tally.processedFiles == tally.totalFiles;
    // Removed before the signals, so that a request added by a receiver opens a new tally; the
    // check below then leaves out the report of nothing left.
    if (wasLast)
        m_tallies.remove(request.clientId);

    emit fileProcessed(request.clientId, request.input.filePath(), m_saveStarted ? output : QString(), result,
                       request.megapixels);
    if (wasLast && !m_tallies.contains(request.clientId))
        reportNothingLeft(request.clientId);
}

void CBaseBackgroundImageSaveTaskQueue::reportProgress()
{
    const QString clientId = m_save->request().clientId;
    const Tally tally = m_tallies.value(clientId);
    const double fraction = m_save->progress();
    // With one of three 24-megapixel files done and the second half written, this reports 50
    // percent and 36 of 72 megapixels.
    emit progressChanged(clientId, tally.processedFiles, tally.totalFiles, 100 * fraction,
                         tally.processedMpx + fraction * weightOf(m_save->request()), tally.totalMpx);
}

void CBaseBackgroundImageSaveTaskQueue::reportNothingLeft(const QString& clientId)
{
    emit progressChanged(clientId, 0, 0, 0, 0, 0);
}

bool CBaseBackgroundImageSaveTaskQueue::isSaving() const
{
    return m_save && !m_save->isInterrupted();
}

bool CBaseBackgroundImageSaveTaskQueue::interruptSaveOf(const QString& clientId)
{
    // False for a save already interrupted, so pausing twice does not queue its request twice.
    if (!isSaving() || m_save->request().clientId != clientId)
        return false;
    m_save->interrupt();
    m_progressTimer.stop();
    return true;
}

} // namespace BackgroundProcessing
