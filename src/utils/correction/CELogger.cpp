#include "utils/correction/CELogger.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <arvo/Logging.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cwchar>

namespace {

constexpr char kLogLevelKey[] = "Arvo_FileLogLevel";
constexpr std::size_t kMessageBufferSize = 5000;

std::atomic<Arvo::LogLevel> g_level = Arvo::LogLevel::Info;

Arvo::LogLevel getLogLevelFromSettings()
{
    const int level = ARVO_Brisav4::CSettings().value(kLogLevelKey, static_cast<int>(g_level.load())).toInt();
    ASSERT_X_RETURN_VALUE(level >= 0 && level <= static_cast<int>(Arvo::LogLevel::Off), g_level,
                          "Invalid custom log level: ", level);
    return static_cast<Arvo::LogLevel>(level);
}

/// An unknown level counts as an error: an exception would end the process from one of the engine's threads.
int toLogStringLevel(Arvo::LogLevel engineLevel)
{
    using namespace ARVO_Brisav4::LogLevel;
    constexpr std::array kLevels{Trace, Debug, Info, Warning, Error};
    const auto index = static_cast<std::size_t>(engineLevel);
    return index < kLevels.size() ? kLevels[index] : Error;
}

class CeLogger final : public Arvo::ILogger
{
public:
    Arvo::LogLevel MinimumLevel() const override { return g_level; }

    void Log(const char*, Arvo::LogLevel level, const wchar_t* format, std::va_list arguments) override
    {
        std::array<wchar_t, kMessageBufferSize> message{};
        std::vswprintf(message.data(), message.size(), format, arguments);
        // Unlike its narrow sibling, vswprintf need not terminate what it cuts.
        message.back() = L'\0';
        forward(level, QString::fromWCharArray(message.data()).toStdString());
    }

    void Log(const char*, Arvo::LogLevel level, const char* format, std::va_list arguments) override
    {
        std::array<char, kMessageBufferSize> message{};
        std::vsnprintf(message.data(), message.size(), format, arguments);
        forward(level, message.data());
    }

private:
    static void forward(Arvo::LogLevel level, const std::string& message)
    {
        ARVO_Brisav4::logString(toLogStringLevel(level), "CE: " + message);
    }
};

} // namespace

void CeLog::setup()
{
    static CeLogger bridge;

    const Arvo::LogLevel level = getLogLevelFromSettings();
    g_level = level;
    Arvo::SetDefaultLoggerMinimumLevel(level);
    Arvo::SetCurrentLogger(&bridge);
    LOG_INFO("ArvoFramework log level: ", level);
}
