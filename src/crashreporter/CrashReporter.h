#pragma once

#include <QObject>

#include <memory>
#include <string>

class AppStatus;

namespace crashreporter {

/// Watches the process for fatal signals. A crash leaves a report in the crash folder, and the next start sends it if
/// the preferences file names a host. Create it once, on the main thread, after the logger has started. Reports are
/// written until the process ends, also after the reporter is gone.
class CrashReporter : public QObject
{
    Q_OBJECT

public:
    /// Null when the settings switch the crash watcher off.
    static std::unique_ptr<CrashReporter> create(const std::string& instanceName);
    ~CrashReporter() override;

    /// From now on a crash, on whichever thread, makes "crashed" the state that the module's next run finds.
    void recordCrashesIn(AppStatus& status);

signals:
    /// Emitted on a thread of the reporter's while the crashed one is held, so only a direct connection is served.
    /// The process ends within two seconds, whether or not the receivers have returned.
    void crashOccurred();

private:
    class impl;
    class sentry_impl;

    explicit CrashReporter(const std::string& instanceName);

    std::unique_ptr<impl> m_impl;
};

} // namespace crashreporter
