#pragma once

#include "app/common/AppContext.h"
#include "app/modes/SingleApplicationProtocol.h"
#include "utils/core/ApplicationFont.h"

#include <arvo/Engine.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <string>

class AppStatus;
class QCommandLineParser;
class TesmoMixpanelStatisticHandler;

namespace crashreporter {
class CrashReporter;
}

namespace Platform {
class QuitSignals;
}

/// The base of every mode of the program: owns what all of them need for the life of the process, starts it in a
/// fixed order, and shuts it down once all background work has ended. GUI thread only.
class CBaseTesmoApplication : public SingleApplicationProtocol
{
    Q_OBJECT

public:
    using Status = Arvo::Engine::InitializationStatus;

    /// The kind decides the single-instance id, the application name and the options of the command line.
    CBaseTesmoApplication(ApplicationKind kind, int& argc, char** argv);
    ~CBaseTesmoApplication() override;

    /// Called once, in the first instance only, before the event loop. A mistake on the command line ends the process
    /// in here with exit code 1.
    virtual Status initialize(const std::string& instanceName);

    /// Hands this start over to the running instance. True when that has acknowledged it.
    bool sendActivateUiMessage();

    /// After initialize(). Returns the exit code: at once 0 when the system asked the program to quit meanwhile.
    int runEventLoop();

    /// Null until the engine has started.
    TesmoMixpanelStatisticHandler* statisticsHandler() const { return m_statisticsHandler.get(); }

    /// The arguments byte for byte, the program first: arguments() gives a name that is not UTF-8 as another one.
    const QList<QByteArray>& encodedArguments() const { return m_encodedArguments; }

protected:
    /// A mode appends its own sheets, whose rules then win.
    virtual QStringList styleSheetFiles() const;

    // Called in this order once the command line is parsed and the log file is open.
    virtual void processSpecificCmdLineOpts(const QCommandLineParser& parser) = 0;
    virtual void processPositionalArguments(const QCommandLineParser& parser) = 0;

    /// Once the threads that the process keeps have started, before the engine: what a mode may begin on threads of
    /// its own, which would otherwise take what the system grants them.
    virtual void onThreadsStarted() {}

    /// To be called before initialize().
    void addEngineOption(const std::string& name) { m_engineOptions.insert(name); }

    /// From the quit signal on. A box that the quit closed returns as if the user had closed it.
    bool isQuitting() const { return m_quitting; }

    /// Starts the threads that the process keeps for its life, once; later calls give the first answer. False when the
    /// system refused any of them: initialize() then ends the process with its message. Before anything is shown, as
    /// what is shown may need them and then waits for ever for those refused.
    bool startThreads();

protected slots:
    void applyQSS();

private slots:
    /// Gets only messages that begin with the message word, and none before the event loop runs.
    virtual void onActivateUiMessageReceived(const QString& message) = 0;

private:
    void loadLanguage();
    void parseCommandLine();
    void watchForCrashes(const std::string& instanceName);
    void startThreadsOrEnd();
    void startUsageStatistics(bool waitForReply);
    void quitOnSignal(int signalNumber);

    std::unique_ptr<TesmoMixpanelStatisticHandler> m_statisticsHandler;
    std::set<std::string> m_engineOptions;
    std::unique_ptr<crashreporter::CrashReporter> m_crashReporter;
    ApplicationFont m_font;
    std::unique_ptr<AppStatus> m_moduleState;
    QList<QByteArray> m_encodedArguments;
    std::unique_ptr<Platform::QuitSignals> m_quitSignals;
    std::optional<bool> m_threadsStarted;
    bool m_runsEventLoop = false;
    bool m_quitBeforeEventLoop = false;
    bool m_quitting = false;
};

/// Throws std::runtime_error when there is no such application object. Folders below this one use AppContext.h.
CBaseTesmoApplication* applicationInstance();
