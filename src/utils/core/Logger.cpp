#include "utils/core/Logger.h"

#include "utils/core/BuildInfo.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/Process.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QThread>

#include <arvo/Formats.h>

#include <log4cplus/fileappender.h>
#include <log4cplus/layout.h>
#include <log4cplus/logger.h>

#include <iostream>
#include <mutex>
#include <optional>

namespace ARVO_Brisav4 {
namespace {

constexpr char kQtDebugLoggingKey[] = "useQtDebugLogging";
constexpr long kMaxFileSize = 2 * 1024 * 1024;
constexpr int kBackupCount = 20;
constexpr char kLinePattern[] = "%D{%s.%q} [%T] %p %c <%x> - %m%n";

int levelOfLetter(char letter)
{
    constexpr std::pair<char, int> levels[] = {{'D', LogLevel::Debug},
                                               {'I', LogLevel::Info},
                                               {'W', LogLevel::Warning},
                                               {'E', LogLevel::Error},
                                               {'F', LogLevel::Fatal}};
    for (const auto& [levelLetter, level] : levels) {
        if (letter == levelLetter)
            return level;
    }
    return LogLevel::Trace;
}

int levelOfQtMessage(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LogLevel::Debug;
    case QtInfoMsg:
        return LogLevel::Info;
    case QtWarningMsg:
        return LogLevel::Warning;
    case QtCriticalMsg:
        return LogLevel::Error;
    case QtFatalMsg:
        return LogLevel::Fatal;
    }
    return LogLevel::Off;
}

/// The handler that Qt had before ours; no value while ours is not installed.
std::optional<QtMessageHandler> g_previousHandler;

void logQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!loggerInstance()) {
        std::cerr << "Logger not initialized";
        if (const QtMessageHandler previous = g_previousHandler.value_or(nullptr))
            previous(type, context, message);
        return;
    }
    const QString text = QString("%1 (%2:%3, %4)")
                             .arg(message, QString::fromUtf8(context.file), QString::number(context.line),
                                  QString::fromUtf8(context.function));
    logString(levelOfQtMessage(type), text.toStdString());
}

void restoreQtMessageHandler()
{
    if (const auto previous = std::exchange(g_previousHandler, std::nullopt))
        qInstallMessageHandler(*previous);
}

/// Moves the newer half of a full log to its start, a block at a time, so that no line of that half is lost at any
/// moment, and then cuts off the rest.
void keepNewerHalf(const std::string& path)
{
    constexpr qint64 kBlockSize = 64 * 1024;
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || !file.seek(file.size() - kMaxFileSize / 2))
        return;
    // The rest of the line that the half begins in.
    file.readLine();
    qint64 from = file.pos();
    qint64 to = 0;
    for (QByteArray block; !(block = file.read(kBlockSize)).isEmpty();) {
        from += block.size();
        if (!file.seek(to) || file.write(block) != block.size())
            return;
        to += block.size();
        if (!file.seek(from))
            return;
    }
    file.resize(to);
}

/// Begins every run with an empty file where the last run's can be moved aside. In a folder that takes no new names
/// a roll could only empty that file, so the run goes on after it; and once the file is full, it keeps its newer half,
/// so that it stays within the size of a file that rolls.
/// The library opens the file without close-on-exec: the saver, and any program that the run starts, would hold it
/// for as long as they run, the file of an earlier run too.
class ArvoRollingFileAppender : public log4cplus::RollingFileAppender
{
public:
    ArvoRollingFileAppender(const std::string& path, bool canMoveAside)
        : RollingFileAppender(path, kMaxFileSize, kBackupCount)
        , m_canMoveAside(canMoveAside)
    {
        // The base opened it before this class was there to be called.
        keepFromStartedPrograms();
        if (canMoveAside)
            rollover();
    }

protected:
    void open(std::ios_base::openmode mode) override
    {
        RollingFileAppender::open(mode);
        keepFromStartedPrograms();
    }

    void append(const log4cplus::spi::InternalLoggingEvent& event) override
    {
        if (m_canMoveAside) {
            RollingFileAppender::append(event);
            return;
        }
        FileAppender::append(event);
        if (out.tellp() > maxFileSize) {
            out.close();
            out.clear();
            keepNewerHalf(filename);
            open(std::ios_base::out | std::ios_base::app);
        }
    }

private:
    void keepFromStartedPrograms() const { Platform::keepFromStartedPrograms(QFile::decodeName(filename.c_str())); }

    const bool m_canMoveAside;
};

class CLoggerWrapper : public ILoggerInterface
{
public:
    static void initializeLogger(const QString& folder, const std::string& baseName, char levelLetter)
    {
        ASSERT_X(!loggerInstance(), "Logger is initialized several times");
        LOG_INFO("Initializing logger in ", folder, baseName);
        installLogger(std::make_unique<CLoggerWrapper>(folder, baseName, levelLetter));
        g_previousHandler = qInstallMessageHandler(logQtMessage);
    }

    CLoggerWrapper(const QString& folder, const std::string& baseName, char levelLetter)
        : m_baseName(baseName)
        , m_logger(log4cplus::Logger::getInstance(baseName))
    {
        m_logger.removeAllAppenders();
        const bool writable = isFolderWritable(folder);
        ASSERT(writable);
        if (QFileInfo(folder).isDir()) {
            const log4cplus::SharedAppenderPtr appender(
                new ArvoRollingFileAppender(QFile::encodeName(folder).toStdString() + baseName, writable));
            appender->setName("ArvoAppender");
            appender->setLayout(std::make_unique<log4cplus::PatternLayout>(kLinePattern));
            m_logger.addAppender(appender);
        }

        const int level = levelOfLetter(levelLetter);
        m_logger.setLogLevel(level);
        LOG_INFO("Log level: ", level);
    }

    ~CLoggerWrapper() override { restoreQtMessageHandler(); }

    void log(int level, const std::string& text) override
    {
        if (m_logger.isEnabledFor(level))
            m_logger.forcedLog(level, text, nullptr, -1);
    }

    std::string loggerFileBaseName() const override { return m_baseName; }

private:
    std::string m_baseName;
    log4cplus::Logger m_logger;
};

class CConsoleLoggerWrapper : public ILoggerInterface
{
public:
    static void initializeLogger()
    {
        std::cout << "Initializing logger to console output" << std::endl;
        ASSERT_X(!loggerInstance(), "Logger is initialized several times");
        installLogger(std::make_unique<CConsoleLoggerWrapper>());
    }

    void log(int, const std::string& text) override
    {
        const QString threadId = QString::asprintf("%016llX", Platform::currentThreadId());
        const std::string line = LogDetail::join("\n[Process: ", QCoreApplication::applicationPid(),
                                                 " Thread: ", threadId, "(", QThread::currentThread()->objectName(),
                                                 ") Time: ", QDateTime::currentMSecsSinceEpoch(), "] ", text);
        const std::lock_guard lock(m_mutex);
        std::cout.clear();
        std::cout << line << std::flush;
    }

    std::string loggerFileBaseName() const override { return {}; }

private:
    std::mutex m_mutex;
};

} // namespace

void initQtLogger()
{
    if (CSettings().value(kQtDebugLoggingKey, false).toBool())
        QLoggingCategory::setFilterRules("*.debug=true\nqt.core.library=false\n");
}

void initLogger(const std::string& baseName, LoggerType type)
{
    const QString folder = CStorageLocation::loggerFilesPath();
    if (type == FileLogger)
        CLoggerWrapper::initializeLogger(folder, baseName, getLogLevel().front().toLatin1());
    else
        CConsoleLoggerWrapper::initializeLogger();

    const QDateTime now = QDateTime::currentDateTimeUtc();
    LOG_INFO("Current time (UTC): ", now.toString(Qt::ISODate));
    LOG_INFO("Current timestamp: ", now.toMSecsSinceEpoch());
    LOG_INFO(kApplicationName, " Version: ", BuildInfo::version());
    LOG_INFO("Beta version flag: ", int(BuildInfo::isBeta()));
    LOG_INFO("UserID: ", getUserID());
    LOG_INFO("ArvoFramework version: ", BuildInfo::frameworkVersion(), ", ", Arvo::GetRawDecoderVersion());
    LOG_INFO("Starting application for branch: '", BuildInfo::branch(), "', hash: '", BuildInfo::revision(), "'");
    LOG_INFO("Configuration: ", BuildInfo::configuration());

    drainPendingLines(logString);
}

std::string getLoggerFileBaseName()
{
    const ILoggerInterface* logger = loggerInstance();
    return logger ? logger->loggerFileBaseName() : std::string();
}

} // namespace ARVO_Brisav4
