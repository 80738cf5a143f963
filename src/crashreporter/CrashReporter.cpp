/*
 * Connects the crash handler to the application: it supplies the tags, the report's path, the logs
 * to attach and a witness. At a crash the handler calls that witness on its waiting thread, and
 * the witness emits crashOccurred and then logs. Construction sets all this up before it starts
 * the uploader and guards the signal handlers.
 */
#include "crashreporter/CrashReporter.h"

#include "crashreporter/CrashHandler.h"
#include "crashreporter/HandlerGuard.h"
#include "crashreporter/ReportUploader.h"
#include "utils/core/AppStatus.h"
#include "utils/core/BuildInfo.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Logger.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"

#include <QDir>
#include <QStringList>

using namespace ARVO_Brisav4;

namespace crashreporter {
namespace {

constexpr qsizetype kRevisionDigits = 9;

QStringList getAttachedFileList()
{
    const QString ownLog = QString::fromStdString(getLoggerFileBaseName());
    // Without a name the path below would point at the log folder itself.
    if (ownLog.isEmpty()) {
        LOG_WARNING("No attached files");
        return {};
    }
    const QDir logFolder(CStorageLocation::loggerFilesPath());
    QStringList files = {logFolder.absoluteFilePath(ownLog), logFolder.absoluteFilePath(kImageSaverLogName)};
    // Leaves one entry when the process's own log is the image saver's.
    files.removeDuplicates();
    return files;
}

} // namespace

class CrashReporter::impl
{
public:
    virtual ~impl() = default;
    virtual void setTag(const std::string& key, const std::string& value) = 0;
};

class CrashReporter::sentry_impl final : public impl
{
public:
    sentry_impl(const std::string& instanceName, CrashReporter* reporter)
        : m_reporter(reporter)
        , m_uploader(CStorageLocation::crashFilesPath())
    {
        // The tags come before the handler is installed, so that even the earliest report carries
        // them.
        const std::string version = BuildInfo::version().toStdString();
        setTag("Release", "Arvo Brisa@" + version);
        setTag("Instance Name", instanceName);
        setTag("Product Version", version);
        setTag("build.id", BuildInfo::revision().left(kRevisionDigits).toStdString());
        setTag("Arvo-Framework-Version", BuildInfo::frameworkVersion().toStdString());
        setTag("Arvo UserID", getUserID().toStdString());

        CrashHandler::setWitness([this] { onCrash(); });
        // A failure is only logged; the uploader still starts.
        if (!CrashHandler::install(m_uploader.newReportPath(), getAttachedFileList()))
            LOG_ERROR("failed to initialize");
        m_uploader.start();
    }

    // The witness captures this object. Clearing it takes the lock that is held while a witness
    // runs, so a running onCrash is waited for, and none can start afterwards.
    ~sentry_impl() override { CrashHandler::setWitness({}); }

    void setTag(const std::string& key, const std::string& value) override { CrashHandler::setTag(key, value); }

private:
    void onCrash()
    {
        // The signal first: the crashed thread may hold the logger's lock.
        emit m_reporter->crashOccurred();
        LOG_ERROR("Crash occurred");
    }

    CrashReporter* m_reporter;
    ReportUploader m_uploader;
};

std::unique_ptr<CrashReporter> CrashReporter::create(const std::string& instanceName)
{
    if (!isCrashWatcherEnabled()) {
        LOG_INFO("Crash watcher is disabled");
        return nullptr;
    }
    return std::unique_ptr<CrashReporter>(new CrashReporter(instanceName));
}

CrashReporter::CrashReporter(const std::string& instanceName)
    : m_impl(std::make_unique<sentry_impl>(instanceName, this))
{
    // Comes after the handler is installed. From here on, calls to sigaction or signal in this
    // process leave the handlers of the guarded signals as they are.
    blockUnhandledExceptionHooks();
}

CrashReporter::~CrashReporter() = default;

void CrashReporter::recordCrashesIn(AppStatus& status)
{
    // The signal handler creates the marker itself, before the report, so the crash is recorded
    // even if the slot below never gets to run.
    CrashHandler::setMarker(status.crashMarkerPath());
    connect(this, &CrashReporter::crashOccurred, &status, &AppStatus::onCrashOccured, Qt::DirectConnection);
}

} // namespace crashreporter
