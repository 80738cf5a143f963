#include "utils/core/SharedUtils.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/platform/Process.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QUuid>

namespace ARVO_Brisav4 {
namespace {

constexpr char kLoggerEnabledKey[] = "loggerEnabled";
constexpr char kLoggerLevelKey[] = "loggerLevel";
constexpr char kCrashWatcherEnabledKey[] = "CrashWatcherEnabled";
constexpr char kCrashKitDebugLoggingKey[] = "SentryDebugLoggingEnabled";

/// Only "0" turns one of these switches off.
bool isSwitchedOn(const char* key, bool byDefault)
{
    return CSettings().value(key, int(byDefault)).toString() != "0";
}

} // namespace

bool isFirstLaunch()
{
    return CSettings().value(kAppLaunchedKey).isNull();
}

void setNotFirstLaunch()
{
    CSettings().setValue(kAppLaunchedKey, 1);
}

bool isLoggerEnabled()
{
    return isSwitchedOn(kLoggerEnabledKey, true);
}

QString getLogLevel()
{
    const QString level = CSettings().value(kLoggerLevelKey).toString();
    return level.isEmpty() ? QString("D") : level;
}

bool isCrashWatcherEnabled()
{
    return isSwitchedOn(kCrashWatcherEnabledKey, true);
}

bool isSentryDebugLoggingEnabled()
{
    return isSwitchedOn(kCrashKitDebugLoggingKey, false);
}

QString getUserID()
{
    QSettings company(kCompanyRegistryRoot);
    QString id = company.value(kUserIdKey).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        company.setValue(kUserIdKey, id);
    }
    return id;
}

QString getResellerID()
{
    return "Arvo";
}

QString readQss(const QString& fileName)
{
    ASSERT_X_RETURN_VALUE(!fileName.isEmpty(), {}, "file name is empty");
    QFile file(fileName);
    ASSERT_X_RETURN_VALUE(file.open(QIODevice::ReadOnly), {}, "Cannot open file: ", fileName);
    const QString text = QString::fromUtf8(file.readAll());
    ASSERT_X(!text.isEmpty(), "File is empty: ", fileName);
    return text;
}

bool setupApplicationIcon()
{
    QIcon icon;
    // With its size given, a file is read only when a window shows it at that size; without, every one of them, up to
    // the largest, was decoded at start, also in modes that show no window.
    for (const int size : {16, 32, 48, 64, 128, 256, 512, 1024})
        icon.addFile(QString(":/icons/app_icon/logo_%1.png").arg(size), QSize(size, size));
    if (icon.availableSizes().isEmpty())
        return false;
    QGuiApplication::setWindowIcon(icon);
    return true;
}

void decreaseCurrentProcessPriority()
{
    if (const std::error_code error = Platform::lowerProcessPriority())
        qDebug().noquote() << QString("Failed to change priority (%1)").arg(error.value());
}

QStringList argsToStringList(int argc, const char* const* argv)
{
    return QStringList(argv, argv + argc);
}

} // namespace ARVO_Brisav4
