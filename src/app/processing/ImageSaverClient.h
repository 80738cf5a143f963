#pragma once

#include "utils/platform/StagedFile.h"
#include "utils/saving/ImageProcessingData.h"
#include "utils/saving/ImageSaveResult.h"
#include "utils/saving/IpcClient.h"

#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <optional>

class FileProcessingFinishedCommand;
class FileProcessingPublishingCommand;
class FileProcessingStartedCommand;
class QLocalServer;

/// The main program's side of the saver process: starts it, sends it commands and turns its replies into signals.
/// Unless it is cancelled, every input handed over is answered exactly once, whatever becomes of the saver: a saver
/// that ends before it answers fails its inputs, but for an output that it had given its name, which is written.
/// Replies come from the event loop, and their receivers may call back into the client. GUI thread only.
class ImageSaverClient : public QObject
{
    Q_OBJECT

public:
    enum class StartResult {
        /// Files can be sent at once.
        AlreadyConnected = 0,
        /// No signal follows, and no process is left.
        Failed = 1,
        /// Either engineInitialized() or engineInitializationFailed() follows.
        Connected = 2,
        /// The application began to quit during the wait. Nothing was started, and no signal follows.
        Interrupted = 3,
    };

    explicit ImageSaverClient(QObject* parent = nullptr);
    ~ImageSaverClient() override;

    /// The saver beside the running program, unless this names another.
    void setSaverProgram(const QString& path) { m_program = path; }

    /// Connects to this user's running saver, or starts one. While it waits for a new one, for up to 20 s, it handles
    /// all events, so the caller's state may have changed when it returns. A second call in that time fails. The end
    /// of the application's event loop ends the wait. After a cancel it first waits, as long, for the saver to show
    /// that it heard it, and starts a new one in place of one that does not.
    StartResult startImageSaver();

    /// A request that cannot be sent is answered with eGeneralProcessingError, like any other: from the event loop.
    void processFile(const QString& inputPath, const QString& outputPath, const Arvo::Dictionary& parameters,
                     const CustomMetadata& customMetadata, double megapixels, int jpegQuality, TiffQuality tiffQuality,
                     const QString& opticsModulePath, Arvo::ExportType exportType,
                     const FileNamingConfig& namingConfig);

    /// Drops every input, lifts a pause, and emits backgroundProcessingFinished() before it returns. What the saver
    /// still says of the dropped inputs is kept from the receivers, but for outputs that it had written before it heard
    /// the cancel, or before it ended: droppedInputWritten(). True when the saver was working for this client, or had
    /// ended with outputs that it had named still to be told of: then cancelSettled() follows from the event loop, once
    /// the saver has shown that it heard the cancel or has gone, after every droppedInputWritten(). A saver that does
    /// not show it within 20 s is given up, as one that has hung or was stopped.
    bool cancelProcessing();
    /// After a cancel that the saver has not yet shown that it heard: the saver that this client started is ended now,
    /// as one that has hung or was stopped, so that it names nothing more, and what it had named is told of
    /// (droppedInputWritten(), then cancelSettled()) before the call returns. Another program's saver, which it may
    /// not end, is waited for as before; so is one whose answer to the cancel has come and is still to be read.
    void endSaverDeafToCancel();
    bool pauseProcessing();
    bool resumeProcessing();

    /// Makes the saver stop abruptly, to test what follows.
    bool crashImageSaverProcess();

    /// Ends the saver that this client started, blocking for up to 2 s. Inputs in flight fail from the event loop.
    void forceQuit();

    /// Whether it speaks to a saver, its own or one that another program started.
    bool isConnected() const { return m_ipcClient.isConnected(); }

    /// Of the saver that this client started; 0 when none runs.
    qint64 saverProcessId() const { return m_process.processId(); }

signals:
    void backgroundProcessingStarted();
    /// No input is in flight any more.
    void backgroundProcessingFinished();
    /// Comes again when a paused file starts anew.
    void imageSaveStarted(const QFileInfo& inputPath, const QFileInfo& outputPath);
    void imageSaveComplete(const QFileInfo& inputPath, const QFileInfo& outputPath);
    void imageSaveError(const QFileInfo& path, ImageSaveResult error);
    /// A dropped input's output that the saver had written, whole and under its name, before the cancel reached it.
    void droppedInputWritten(const QFileInfo& inputPath, const QFileInfo& outputPath);
    /// No droppedInputWritten() can follow for the inputs of the last cancel.
    void cancelSettled();
    /// currentProgress runs from 0 to 100. Totals of 0 follow the last reply, or a cancel, and may thus arrive after
    /// the next files have been sent.
    void progressChanged(qsizetype processedCount, qsizetype totalCount, double currentProgress, double processedMpx,
                         double totalMpx);
    void engineInitialized(bool hasCpuFallback);
    /// The saver has ended before it reported on its engine, or has not reported in time.
    void engineInitializationFailed();
    /// For the usage statistics: a saver did not end cleanly. At most once in a run of the program.
    void saverTerminatedAbnormally();

private:
    /// AwaitingSignOfLife: ready, and asked after a cancel whether it still reads the connection.
    enum class State { NotConnected, Starting, AwaitingEngine, Ready, AwaitingSignOfLife };

    struct Request
    {
        QString input;
        QString output;
        /// Of the written output, once the saver is about to give it its name.
        std::optional<Platform::FileIdentity> written;
    };

    static qsizetype indexOf(const QList<Request>& requests, const QString& input, const QString& output);
    qsizetype indexInFlight(const QString& input, const QString& output) const
    {
        return indexOf(m_inFlight, input, output);
    }
    /// Whether a reply answers a request that a cancel dropped, and none in flight. Forgets the dropped ones once the
    /// saver answers a later request.
    bool answersDropped(const QString& input, const QString& output);

    bool startImageSaverProcessIfNeeded();
    enum class Handshake { Greeted, NotGreeted, Interrupted };
    Handshake waitForHandshake(QLocalServer& startingServer);
    /// False when the application's quit ended the wait.
    bool waitForSignOfLife();
    void releaseSaver();
    /// Takes in the answers that have come and not been read, as the saver's end leaves no time to read them in turn:
    /// their results are reported from the event loop.
    void takeUnreadAnswers();
    /// Waits for a saver that was asked to go, and kills it when it does not.
    void reapProcess();
    /// Reports a saver that has ended other than cleanly.
    void onImageSaverProcessStateChanged();
    void reportAbnormalTerminationIfNeeded();

    void onCommandReceived(const IpcCommand& command);
    void onFileStarted(const FileProcessingStartedCommand& reply);
    void onFilePublishing(const FileProcessingPublishingCommand& reply);
    void onFileFinished(const FileProcessingFinishedCommand& reply);
    void onEngineInitialized(bool hasCpuFallback);
    void onEngineAnswerLate();
    void onImageSaverProcessError(QProcess::ProcessError error);
    void onImageSaverProcessClosed();

    void reportLossesLater();
    void reportLosses();
    /// Tells of the outputs of dropped requests that are known to be written, then that no more can follow.
    void settleCancel();
    void finishIfNothingInFlight();

    IpcClient m_ipcClient;
    QList<Request> m_inFlight;
    /// Requests that a cancel took from m_inFlight while the saver may still answer them.
    QList<Request> m_dropped;
    struct Failure
    {
        QString input;
        ImageSaveResult error;
    };
    /// Inputs that no saver will answer, and whose failure is still to be reported.
    QList<Failure> m_lost;
    /// Requests that no saver will answer, whose output the saver that died had named; their success is still to be
    /// reported, before the failures.
    QList<Request> m_writtenUnanswered;
    /// Such requests that a cancel dropped before they were reported: they are told of as droppedInputWritten().
    QList<Request> m_writtenDropped;
    bool m_engineAnswerLost = false;
    QString m_program;
    QProcess m_process;
    /// The process was started and its end has not been looked at yet.
    bool m_launched = false;
    State m_state = State::NotConnected;
    QTimer m_engineAnswerTimer;
};
