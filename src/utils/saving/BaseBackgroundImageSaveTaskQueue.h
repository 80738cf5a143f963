#pragma once

#include "utils/platform/StagedFile.h"
#include "utils/saving/ImageProcessingData.h"
#include "utils/saving/ImageSaveResult.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace BackgroundProcessing {

class ImageSave;

/// How long a queue waits before it starts a request, and between the end of one and the start of the next. A client
/// in another process may cancel when it hears of a result, and its cancel is to arrive before the next request
/// starts. A client in the same process cancels at once, and loses only time to a wait: without a first delay, a
/// request added to an idle queue starts before the call returns.
struct SaveQueueDelays
{
    std::chrono::milliseconds first{50};
    std::chrono::milliseconds between{200};
};

/// Saves requests one at a time, in order, on a thread of its own. Call it on the thread it lives on, where it also
/// emits; its slots' receivers may call back into it. Counts, pause and cancel are kept per client id.
class CBaseBackgroundImageSaveTaskQueue : public QObject
{
    Q_OBJECT

public:
    explicit CBaseBackgroundImageSaveTaskQueue(QObject* parent = nullptr, SaveQueueDelays delays = {});
    /// Cancels everything without a signal and waits for the engine to let go.
    ~CBaseBackgroundImageSaveTaskQueue() override;

    void addTask(const QSharedPointer<ImageProcessingData>& request);

    /// Holds the client's requests back. Its running one is interrupted, and starts anew after resume().
    void pause(const QString& clientId);
    void resume(const QString& clientId);
    bool isPaused(const QString& clientId) const { return m_pausedClients.contains(clientId); }

    /// Drops the client's requests and lifts its pause. None of them is written or reported from here on. If one was
    /// running, and only then, the report of no requests left is emitted before the call returns.
    void cancel(const QString& clientId);
    /// cancel() for every client.
    void clear();

    /// True when no request waits or runs.
    bool isEmpty() const;

    /// Blocks until the engine has let go of a cancelled request; false when the deadline came first.
    bool waitForStop(QDeadlineTimer deadline);

    /// Asked as a written output is about to take its name, or, where another file took that name meanwhile, one that
    /// follows it with an index: should the process end before fileProcessed(), the output can be told by its
    /// identity. An output that it refuses takes no name, and fails with eGeneralProcessingError.
    using PublishGate = std::function<bool(const QString& clientId, const QString& inputFilePath,
                                           const QString& outputFilePath, const Platform::FileIdentity& output)>;
    void setPublishGate(PublishGate gate) { m_publishGate = std::move(gate); }

signals:
    /// The request has passed its checks. It comes again when a paused request starts anew.
    void processingStarted(const QString& clientId, const QString& inputFilePath, const QString& outputFilePath);

    /// The output path is empty for a request that failed its checks. That of a saved output may follow the request's
    /// with a higher index, where another file took the name meanwhile.
    void fileProcessed(const QString& clientId, const QString& inputFilePath, const QString& outputFilePath,
                       ImageSaveResult error, double mpxCount);

    /// The file's progress runs from 0 to 100, and the processed megapixels move with it. After the fileProcessed() of
    /// a client's last request it comes with all numbers 0: no requests left.
    void progressChanged(const QString& clientId, qsizetype alreadyProcessedFilesCount, qsizetype totalFilesCount,
                         double currentFileProgress, double alreadyProcessedMpx, double totalMpx);

private:
    using Request = QSharedPointer<ImageProcessingData>;

    struct Tally
    {
        qsizetype processedFiles = 0;
        qsizetype totalFiles = 0;
        double processedMpx = 0;
        double totalMpx = 0;
    };

    void startNextSoon();
    void startNext();
    void runOnWorker(ImageSave& save);
    void onSaveStarted();
    void onSaveEnded(ImageSaveResult result);
    void reportProgress();
    void reportNothingLeft(const QString& clientId);
    bool isSaving() const;
    bool interruptSaveOf(const QString& clientId);

    SaveQueueDelays m_delays;
    QList<Request> m_waiting;
    /// What the worker has in hand, an interrupted save included.
    std::unique_ptr<ImageSave> m_save;
    bool m_saveStarted = false;
    QHash<QString, Tally> m_tallies;
    QSet<QString> m_pausedClients;
    PublishGate m_publishGate;
    QTimer m_startTimer;
    QTimer m_progressTimer;
    QThreadPool m_worker;
};

} // namespace BackgroundProcessing
