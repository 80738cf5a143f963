#include "utils/core/AppStatus.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using ARVO_Brisav4::CSettings;

namespace {

void auxCommitState(const QString& moduleName, const QString& state)
{
    ASSERT_X_RETURN(!moduleName.isEmpty(), "Module flag name is empty");
    CSettings settings;
    settings.setValue(moduleName, state);
    settings.sync();
}

QString crashMarkerOf(const QString& moduleName)
{
    return QFileInfo(CSettings().qSettings().fileName()).dir().filePath(moduleName + '.' + kCrashedState);
}

} // namespace

AppStatus::AppStatus(const QString& moduleName)
    : m_moduleName(moduleName)
    , m_previousState(moduleState(moduleName))
{
    auxCommitState(m_moduleName, kAppStartedState);
}

AppStatus::~AppStatus()
{
    auxCommitState(m_moduleName, kAppFinishedState);
}

void AppStatus::onCrashOccured()
{
    auxCommitState(m_moduleName, kCrashedState);
}

QString AppStatus::crashMarkerPath() const
{
    return crashMarkerOf(m_moduleName);
}

void AppStatus::setCurrentCrashSendSessionId(const QString& id)
{
    LOG_INFO("Current crash send session ID is changed to ", id);
    qputenv(qPrintable(kCrashSendSessionIdVariable), id.toLatin1());
}

QString AppStatus::currentCrashSendSessionId()
{
    return qEnvironmentVariable(qPrintable(kCrashSendSessionIdVariable));
}

QString AppStatus::moduleState(const QString& moduleName)
{
    ASSERT_X_RETURN_VALUE(!moduleName.isEmpty(), {}, "Module flag name is empty");
    if (QFile::remove(crashMarkerOf(moduleName)))
        return kCrashedState;
    CSettings settings;
    settings.sync();
    return settings.value(moduleName).toString();
}
