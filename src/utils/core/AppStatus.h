#pragma once

#include <QObject>
#include <QString>

/// Records in the settings that a module runs, so that its next start can tell how this run ended. Main thread only.
class AppStatus : public QObject
{
    Q_OBJECT

public:
    explicit AppStatus(const QString& moduleName);
    ~AppStatus() override;

    /// kAppFinishedState after a clean end, kAppStartedState or kCrashedState after another, empty on the first run.
    QString previousState() const { return m_previousState; }

    void onCrashOccured();

    /// A signal handler cannot write settings. Creating this file tells the next run the same as onCrashOccured().
    QString crashMarkerPath() const;

    /// The id lives in the environment, so child processes inherit it. Set it before other threads run.
    static void setCurrentCrashSendSessionId(const QString& id);
    static QString currentCrashSendSessionId();

private:
    static QString moduleState(const QString& moduleName);

    const QString m_moduleName;
    const QString m_previousState;
};
