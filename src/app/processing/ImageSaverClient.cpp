#include "app/processing/ImageSaverClient.h"

#include "utils/core/AppStatus.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"
#include "utils/platform/Process.h"
#include "utils/platform/StagedFile.h"
#include "utils/saving/IndexedName.h"
#include "utils/saving/IpcCommand.h"
#include "utils/saving/LocalSocketUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

constexpr auto kSaverProgram = "Brisav4_saver";
constexpr auto kCrashSendStatSessionIdKey = "crashSendStatSessionId";
constexpr int kHandshakeTimeoutMs = 20'000;
/// The saver reports on its engine as soon as it has started it, a moment after it has greeted. One that is stopped, or
/// hangs in that start, would otherwise hold the batch for ever.
constexpr int kEngineAnswerTimeoutMs = 20'000;
constexpr int kLaunchTimeoutMs = 30'000;
constexpr int kQuitTimeoutMs = 2'000;

QStringList saverArguments()
{
    const auto option = [](const QString& name) { return QString("--%1").arg(name); };
    QStringList arguments;
    if (CSettings::storageMode() == CSettings::TemporaryStore)
        arguments << option(kModeOption) << kTestModeValue;
    const QString preferencesFile = CStorageLocation::getCurrentPreferencesFilePath();
    if (preferencesFile != CStorageLocation::getDefaultPreferencesFilePath())
        arguments << option(CSettings::preferencesFilePathCommandLineOption()) << preferencesFile;
    return arguments;
}

/// Takes away the mark of a saver that did not end cleanly. True when there was one and this run has reported none.
bool takeUnreportedCrashMark()
{
    CSettings settings;
    settings.sync();
    const QString mark = settings.value(kImageSaverCrashKey).toString();
    const QString sessionId = AppStatus::currentCrashSendSessionId();
    if (mark.isEmpty() || sessionId.isEmpty())
        return false;

    const QString reportedSessionId = settings.value(kCrashSendStatSessionIdKey).toString();
    if (reportedSessionId == sessionId) {
        LOG_WARNING("Image saver has crashed again in current session, no stats are sent at this time");
        return false;
    }
    LOG_INFO("Current crash statistics session ID: ", sessionId, "\ndiffers from last one: ", reportedSessionId,
             "\nwhich will be treated as last now");
    ASSERT(mark == kAppStartedState);
    settings.setValue(kCrashSendStatSessionIdKey, sessionId);
    settings.remove(kImageSaverCrashKey);
    return true;
}

/// Where the saver gave the file that it wrote its name: the planned one, or one that follows it with an index. Empty
/// where no such name holds that very file, as when the saver died before it gave one, or another file has it now.
QString publishedName(const QString& planned, const Platform::FileIdentity& written)
{
    const auto holds = [&written](const QString& path) { return Platform::identityOf(path) == written; };
    if (holds(planned))
        return planned;
    const QString folder = QFileInfo(planned).path();
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
        const QString path = folder + '/' + name;
        if (path != planned && IndexedName::follows(planned, path) && holds(path))
            return path;
    }
    return {};
}

} // namespace

ImageSaverClient::ImageSaverClient(QObject* parent)
    : QObject(parent)
    , m_program(QDir(QCoreApplication::applicationDirPath()).filePath(kSaverProgram))
{
    // Pipes would kill a saver that outlives this program at its next line of output.
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    Platform::passOnlyStandardStreams(m_process);
    connect(&m_process, &QProcess::errorOccurred, this, &ImageSaverClient::onImageSaverProcessError);
    connect(&m_ipcClient, &IpcClient::commandReceived, this, &ImageSaverClient::onCommandReceived);
    // However a saver ends, its socket closes, and only after its last reply. So that alone counts as its end.
    connect(&m_ipcClient, &IpcClient::disconnected, this, &ImageSaverClient::onImageSaverProcessClosed);
    m_engineAnswerTimer.setSingleShot(true);
    m_engineAnswerTimer.setInterval(kEngineAnswerTimeoutMs);
    connect(&m_engineAnswerTimer, &QTimer::timeout, this, &ImageSaverClient::onEngineAnswerLate);
}

ImageSaverClient::~ImageSaverClient()
{
    LOG_INFO("Image saver client is destructed");
    blockSignals(true);
    forceQuit();
}

ImageSaverClient::StartResult ImageSaverClient::startImageSaver()
{
    if (m_state == State::AwaitingSignOfLife && !waitForSignOfLife())
        return StartResult::Interrupted;
    if (m_ipcClient.isConnected())
        return m_state == State::AwaitingEngine ? StartResult::Connected : StartResult::AlreadyConnected;
    ASSERT_X_RETURN_VALUE(m_state != State::Starting, StartResult::Failed, "Image saver is being started");

    // The last saver's end may not have come through the event loop yet.
    releaseSaver();
    m_engineAnswerLost = false;
    reportLossesLater();

    m_state = State::Starting;
    bool interrupted = false;
    // Here, so that its lines carry the name of this function, as the log has always had them.
    const auto launchAndWait = [this, &interrupted] {
        QLocalServer startingServer;
        if (!LocalSocketUtils::initServer(startingServer, kImageSaverStartingServerName)) {
            LOG_ERROR("Cannot initialize starting server");
            return false;
        }
        if (!startImageSaverProcessIfNeeded()) {
            LOG_ERROR("Cannot start image saver process");
            return false;
        }
        const Handshake handshake = waitForHandshake(startingServer);
        interrupted = handshake == Handshake::Interrupted;
        if (handshake == Handshake::NotGreeted)
            LOG_ERROR("Starting server doesn't get incoming connection in time, cannot start image saver");
        return handshake == Handshake::Greeted;
    };
    // The Lightroom preview mode and the main application run side by side, and there is one name for both.
    const bool isUp = LocalSocketUtils::isServerAlive(kImageSaverServerName) || launchAndWait();
    if (isUp && m_ipcClient.connectToServer(kImageSaverServerName)) {
        m_state = State::AwaitingEngine;
        m_engineAnswerTimer.start();
        return StartResult::Connected;
    }

    if (interrupted) {
        // Nothing has failed. The saver is asked to end as at the session's end, which leaves no mark of a crash.
        LOG_INFO("The application is quitting, the image saver is not started");
        m_process.terminate();
    } else {
        if (isUp)
            LOG_ERROR("Cannot start image saver");
        m_process.kill();
    }
    reapProcess();
    m_state = State::NotConnected;
    return interrupted ? StartResult::Interrupted : StartResult::Failed;
}

bool ImageSaverClient::startImageSaverProcessIfNeeded()
{
    reportAbnormalTerminationIfNeeded();

    const QStringList arguments = saverArguments();
    LOG_DEBUG("Launch ", m_program, " ", arguments.join(' '));
    m_process.start(m_program, arguments);
    m_launched = m_process.waitForStarted(kLaunchTimeoutMs);
    if (m_launched)
        LOG_INFO("Started image saver process pid: ", m_process.processId());
    else
        LOG_ERROR("Cannot launch image saver process: ", m_program, " ", arguments.join(' '));
    return m_launched;
}

ImageSaverClient::Handshake ImageSaverClient::waitForHandshake(QLocalServer& startingServer)
{
    std::optional<Handshake> outcome;
    QEventLoop loop;
    const auto end = [&](Handshake handshake) {
        outcome = handshake;
        loop.quit();
    };
    connect(&startingServer, &QLocalServer::newConnection, &loop, [&] {
        // Another program that only tests whether this name is taken connects too.
        if (LocalSocketUtils::acceptNext(startingServer) && LocalSocketUtils::isServerAlive(kImageSaverServerName))
            end(Handshake::Greeted);
    });
    connect(&m_process, &QProcess::finished, &loop, [&] { end(Handshake::NotGreeted); });
    QTimer::singleShot(kHandshakeTimeoutMs, &loop, [&] { end(Handshake::NotGreeted); });
    loop.exec();
    // Else the application's quit has ended every event loop.
    return outcome.value_or(Handshake::Interrupted);
}

bool ImageSaverClient::waitForSignOfLife()
{
    QEventLoop loop;
    bool ended = false;
    const auto check = [&] {
        if (m_state != State::AwaitingSignOfLife) {
            ended = true;
            loop.quit();
        }
    };
    connect(&m_ipcClient, &IpcClient::commandReceived, &loop, check);
    connect(&m_ipcClient, &IpcClient::disconnected, &loop, check);
    connect(&m_engineAnswerTimer, &QTimer::timeout, &loop, check);
    // A forced quit meanwhile ends the state without a word.
    QTimer backstop;
    connect(&backstop, &QTimer::timeout, &loop, check);
    backstop.start(kEngineAnswerTimeoutMs / 10);
    loop.exec();
    return ended;
}

void ImageSaverClient::processFile(const QString& inputPath, const QString& outputPath,
                                   const Arvo::Dictionary& parameters, const CustomMetadata& customMetadata,
                                   double megapixels, int jpegQuality, TiffQuality tiffQuality,
                                   const QString& opticsModulePath, Arvo::ExportType exportType,
                                   const FileNamingConfig& namingConfig)
{
    const FileProcessCommand command(inputPath, outputPath, parameters, customMetadata, megapixels, jpegQuality,
                                     tiffQuality, opticsModulePath, exportType, namingConfig);
    if (m_ipcClient.sendCommandToServer(command)) {
        m_inFlight.append({inputPath, outputPath, std::nullopt});
    } else {
        m_lost.append({inputPath, ImageSaveResult::eGeneralProcessingError});
        reportLossesLater();
    }
    emit backgroundProcessingStarted();
}

bool ImageSaverClient::cancelProcessing()
{
    const bool wasWorking = !m_inFlight.isEmpty();
    m_ipcClient.sendCommandToServer(IpcCommand(IpcCommand::Id::CancelPendingTask));
    // A saver that has hung in a save, or was stopped, stays connected: the next run would wait for it for ever. One
    // that has ended is heard of in the same way: what it answered before it ended, then its end, are still to come.
    if (wasWorking && m_state == State::Ready && (m_ipcClient.introduceAgain() || m_ipcClient.isEnding())) {
        m_state = State::AwaitingSignOfLife;
        m_engineAnswerTimer.start();
    }
    m_dropped += std::exchange(m_inFlight, {});
    m_lost.clear();
    // A saver that has ended named these outputs, which are there whatever the cancel. Their report is due from the
    // event loop.
    const bool hasWritten = !m_writtenUnanswered.isEmpty();
    m_writtenDropped += std::exchange(m_writtenUnanswered, {});
    if (hasWritten)
        reportLossesLater();
    emit backgroundProcessingFinished();
    return (wasWorking && m_state == State::AwaitingSignOfLife) || hasWritten;
}

void ImageSaverClient::endSaverDeafToCancel()
{
    if (m_state != State::AwaitingSignOfLife || m_process.state() == QProcess::NotRunning)
        return;
    // Where this thread was busy, an answer that came in time may wait unread: the saver heard the cancel, and the
    // answer settles it from the event loop as ever.
    if (m_ipcClient.hasAnswerToIntroductionToCome())
        return;
    LOG_ERROR("Image saver has not answered a cancel in time, it is ended");
    m_process.kill();
    releaseSaver();
    reportLosses();
}

bool ImageSaverClient::pauseProcessing()
{
    return m_ipcClient.sendCommandToServer(IpcCommand(IpcCommand::Id::Pause));
}

bool ImageSaverClient::resumeProcessing()
{
    return m_ipcClient.sendCommandToServer(IpcCommand(IpcCommand::Id::Resume));
}

bool ImageSaverClient::crashImageSaverProcess()
{
    LOG_DEBUG("Crash command is sent to image saver");
    return m_ipcClient.sendCommandToServer(IpcCommand(IpcCommand::Id::Crash));
}

void ImageSaverClient::forceQuit()
{
    if (m_process.state() != QProcess::Running)
        return;
    const bool asked = m_ipcClient.sendCommandToServer(IpcCommand(IpcCommand::Id::Quit));
    if (!asked || !m_process.waitForFinished(kQuitTimeoutMs)) {
        LOG_WARNING("Image Saver process has not finished in time");
        m_process.kill();
    }
    releaseSaver();
    reportLossesLater();
}

void ImageSaverClient::onCommandReceived(const IpcCommand& command)
{
    switch (command.id()) {
    case IpcCommand::Id::FileProcessingStarted:
        return onFileStarted(static_cast<const FileProcessingStartedCommand&>(command));
    case IpcCommand::Id::FileProcessingPublishing:
        return onFilePublishing(static_cast<const FileProcessingPublishingCommand&>(command));
    case IpcCommand::Id::FileProcessingFinished:
        return onFileFinished(static_cast<const FileProcessingFinishedCommand&>(command));
    case IpcCommand::Id::ProcessingProgress: {
        const auto& reply = static_cast<const ProcessingProgressCommand&>(command);
        emit progressChanged(reply.processedCount, reply.totalCount, reply.currentProgress, reply.processedMpx,
                             reply.totalMpx);
        return;
    }
    case IpcCommand::Id::EngineInitializedCpuFallback:
        return onEngineInitialized(true);
    case IpcCommand::Id::EngineInitialized:
        return onEngineInitialized(false);
    default:
        ASSERT_X(false, "Unknown command received: ", command.id());
    }
}

/// The saver names no output for a request that failed its checks. An empty one thus stands for any. A saved output
/// may have taken a later index of its name than the request's, where another file took the name meanwhile.
qsizetype ImageSaverClient::indexOf(const QList<Request>& requests, const QString& input, const QString& output)
{
    auto found = std::ranges::find_if(requests, [&](const Request& request) {
        return request.input == input && (output.isEmpty() || request.output == output);
    });
    if (found == requests.cend()) {
        found = std::ranges::find_if(requests, [&](const Request& request) {
            return request.input == input && IndexedName::follows(request.output, output);
        });
    }
    return found == requests.cend() ? -1 : found - requests.cbegin();
}

/// The saver answers in order and nothing that it has dropped: once it answers a later request, it has seen the cancel.
/// A reply that either could be meant for is taken for the one in flight, which would otherwise wait for ever.
bool ImageSaverClient::answersDropped(const QString& input, const QString& output)
{
    const bool inFlight = indexInFlight(input, output) >= 0;
    if (indexOf(m_dropped, input, output) < 0) {
        if (inFlight)
            m_dropped.clear();
        return false;
    }
    if (!inFlight)
        LOG_DEBUG("Reply crossed a cancel: ", input, " to output file: ", output);
    return !inFlight;
}

void ImageSaverClient::onFileStarted(const FileProcessingStartedCommand& reply)
{
    if (answersDropped(reply.inputPath, reply.outputPath))
        return;
    ASSERT_X_RETURN(indexInFlight(reply.inputPath, reply.outputPath) >= 0, "Wrong file is processed: ", reply.inputPath,
                    " to output file: ", reply.outputPath);
    emit imageSaveStarted(QFileInfo(reply.inputPath), QFileInfo(reply.outputPath));
}

void ImageSaverClient::onFilePublishing(const FileProcessingPublishingCommand& reply)
{
    QList<Request>& requests = answersDropped(reply.inputPath, reply.outputPath) ? m_dropped : m_inFlight;
    const qsizetype index = indexOf(requests, reply.inputPath, reply.outputPath);
    ASSERT_X_RETURN(index >= 0, "Wrong file is published: ", reply.inputPath, " to output file: ", reply.outputPath);
    requests[index].written = reply.output;
}

void ImageSaverClient::onFileFinished(const FileProcessingFinishedCommand& reply)
{
    // The receivers have let it go with the cancel, and have heard that nothing is in flight. The saver gives a file
    // its name and answers at once, so a written one crossed the cancel, and is there for good.
    if (answersDropped(reply.inputPath, reply.outputPath)) {
        m_dropped.removeAt(indexOf(m_dropped, reply.inputPath, reply.outputPath));
        if (reply.result == ImageSaveResult::eNoError && m_state == State::AwaitingSignOfLife)
            emit droppedInputWritten(QFileInfo(reply.inputPath), QFileInfo(reply.outputPath));
        return;
    }
    const qsizetype index = indexInFlight(reply.inputPath, reply.outputPath);
    ASSERT_X_RETURN(index >= 0, "Wrong file is finished: ", reply.inputPath, " to output file: ", reply.outputPath);
    m_inFlight.removeAt(index);

    if (reply.result == ImageSaveResult::eNoError)
        emit imageSaveComplete(QFileInfo(reply.inputPath), QFileInfo(reply.outputPath));
    else
        emit imageSaveError(QFileInfo(reply.inputPath), reply.result);
    finishIfNothingInFlight();
}

void ImageSaverClient::onEngineInitialized(bool hasCpuFallback)
{
    m_engineAnswerTimer.stop();
    // The answer to a question after a cancel: the engine has long been reported on.
    if (std::exchange(m_state, State::Ready) == State::AwaitingSignOfLife)
        settleCancel();
    else
        emit engineInitialized(hasCpuFallback);
}

/// A saver of another program is only left; one of this client's own is ended, as it would not answer the quit command.
void ImageSaverClient::onEngineAnswerLate()
{
    if (m_state == State::AwaitingSignOfLife)
        LOG_ERROR("Image saver has not answered in ", kEngineAnswerTimeoutMs, " ms after a cancel, it is given up");
    else if (m_state == State::AwaitingEngine)
        LOG_ERROR("Image saver has not reported on its engine in ", kEngineAnswerTimeoutMs,
                  " ms, cannot start image saver");
    else
        return;
    m_process.kill();
    releaseSaver();
    reportLosses();
}

void ImageSaverClient::onImageSaverProcessError(QProcess::ProcessError error)
{
    LOG_ERROR("Image saver process error occurred: ", static_cast<int>(error));
}

void ImageSaverClient::onImageSaverProcessClosed()
{
    if (m_inFlight.isEmpty())
        LOG_INFO("Image saver process closed after processing all files");
    releaseSaver();
    reportLosses();
}

/// Leaves nothing of the saver, so that whoever hears of its end can start the next one.
void ImageSaverClient::releaseSaver()
{
    const bool wasSettling = m_state == State::AwaitingSignOfLife;
    m_engineAnswerTimer.stop();
    // What the saver answered before it ended counts as any answer, though there is no time left to read it in turn.
    // Once it has ended, all that it answered is here.
    reapProcess();
    takeUnreadAnswers();
    m_ipcClient.close();
    const QList<Request> dropped = std::exchange(m_dropped, {});
    const QList<Request> unanswered = std::exchange(m_inFlight, {});
    QStringList outputFolders;
    for (const Request& request : dropped + unanswered)
        outputFolders.append(QFileInfo(request.output).path());
    m_engineAnswerLost |= m_state == State::AwaitingEngine;
    if (m_state != State::Starting)
        m_state = State::NotConnected;

    // A saver that dies between giving an output its name and answering leaves that output there, whole: what the
    // run tells of it is to be what is on disk. Only a file that is the one it wrote counts, not one that another
    // program put in its place.
    const auto writtenOutputOf = [](const Request& request) {
        return request.written ? publishedName(request.output, *request.written) : QString();
    };
    for (const Request& request : unanswered) {
        const QString written = writtenOutputOf(request);
        if (written.isEmpty()) {
            m_lost.append({request.input, ImageSaveResult::eGeneralProcessingError});
        } else {
            LOG_INFO("Image saver ended before it answered, having written ", request.input,
                     " to output file: ", written);
            m_writtenUnanswered.append({request.input, written, request.written});
        }
    }

    // On a memory card a file in writing has a hidden name, which a saver that died would leave until a later save in
    // that folder, if any came. A file that a living process holds stays. A saver that outlives its kill waits for a
    // volume that does not answer, which would hold up this thread too.
    if (m_process.state() == QProcess::NotRunning) {
        outputFolders.removeDuplicates();
        for (const QString& folder : std::as_const(outputFolders)) {
            for (const QString& leftover : Platform::clearLeftovers(folder))
                LOG_INFO("Removed ", leftover, ", which an interrupted save left");
        }
    }
    if (!wasSettling)
        return;
    for (const Request& request : dropped) {
        if (const QString written = writtenOutputOf(request); !written.isEmpty())
            m_writtenDropped.append({request.input, written, request.written});
    }
    settleCancel();
}

void ImageSaverClient::takeUnreadAnswers()
{
    for (const std::unique_ptr<IpcCommand>& command : m_ipcClient.takeRemaining()) {
        if (command->id() == IpcCommand::Id::FileProcessingPublishing) {
            onFilePublishing(static_cast<const FileProcessingPublishingCommand&>(*command));
        } else if (command->id() == IpcCommand::Id::FileProcessingFinished) {
            const auto& reply = static_cast<const FileProcessingFinishedCommand&>(*command);
            const bool isWritten = reply.result == ImageSaveResult::eNoError;
            if (answersDropped(reply.inputPath, reply.outputPath)) {
                m_dropped.removeAt(indexOf(m_dropped, reply.inputPath, reply.outputPath));
                if (isWritten && m_state == State::AwaitingSignOfLife)
                    m_writtenDropped.append({reply.inputPath, reply.outputPath, std::nullopt});
            } else if (const qsizetype index = indexInFlight(reply.inputPath, reply.outputPath); index >= 0) {
                m_inFlight.removeAt(index);
                if (isWritten)
                    m_writtenUnanswered.append({reply.inputPath, reply.outputPath, std::nullopt});
                else
                    m_lost.append({reply.inputPath, reply.result});
            }
        }
    }
}

void ImageSaverClient::reapProcess()
{
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(kQuitTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished();
    }
    if (std::exchange(m_launched, false))
        onImageSaverProcessStateChanged();
}

void ImageSaverClient::onImageSaverProcessStateChanged()
{
    const bool crashed = m_process.exitStatus() == QProcess::CrashExit;
    if (!crashed && m_process.exitCode() == 0)
        return;
    if (!crashed)
        LOG_ERROR("Image saver process state changed: ", static_cast<int>(m_process.state()),
                  " with exit code: ", m_process.exitCode());
    reportAbnormalTerminationIfNeeded();
}

void ImageSaverClient::reportAbnormalTerminationIfNeeded()
{
    // In the destructor nobody listens, and the mark is left for the next run to report.
    if (!signalsBlocked() && takeUnreportedCrashMark())
        emit saverTerminatedAbnormally();
}

void ImageSaverClient::reportLossesLater()
{
    QMetaObject::invokeMethod(this, &ImageSaverClient::reportLosses, Qt::QueuedConnection);
}

void ImageSaverClient::reportLosses()
{
    // A cancel that is still to hear from the saver tells of these with what it hears.
    if (!m_writtenDropped.isEmpty() && m_state != State::AwaitingSignOfLife)
        settleCancel();
    if (!m_lost.isEmpty() || !m_writtenUnanswered.isEmpty()) {
        for (const Request& request : std::exchange(m_writtenUnanswered, {}))
            emit imageSaveComplete(QFileInfo(request.input), QFileInfo(request.output));
        for (const Failure& failure : std::exchange(m_lost, {}))
            emit imageSaveError(QFileInfo(failure.input), failure.error);
        finishIfNothingInFlight();
    }
    if (std::exchange(m_engineAnswerLost, false))
        emit engineInitializationFailed();
}

void ImageSaverClient::settleCancel()
{
    for (const Request& request : std::exchange(m_writtenDropped, {}))
        emit droppedInputWritten(QFileInfo(request.input), QFileInfo(request.output));
    emit cancelSettled();
}

void ImageSaverClient::finishIfNothingInFlight()
{
    if (m_inFlight.isEmpty() && m_lost.isEmpty() && m_writtenUnanswered.isEmpty())
        emit backgroundProcessingFinished();
}
