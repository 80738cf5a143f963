/*
 * Routes each message to the logger that is set, or to one that prints to stderr when none is. The
 * variadic Log functions pack their arguments and hand them to send, which compares the level with
 * the logger's minimum before anything is formatted. The logger's pointer is shared by all threads
 * under a mutex, and the logger is not owned here.
 */
#include <arvo/Logging.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <ostream>
#include <shared_mutex>

namespace Arvo {

namespace {

const char* nameOf(LogLevel level)
{
    constexpr std::array kNames{"Trace", "Debug", "Info", "Warning", "Error", "Off"};
    const auto index = static_cast<std::size_t>(level);
    // The names follow the numbering of LogLevel, so a new level needs its name at the same
    // position.
    return index < kNames.size() ? kNames[index] : "Unknown";
}

// Atomic because it can be set while other threads log; the logger mutex does not cover it.
std::atomic<LogLevel> g_defaultMinimumLevel = LogLevel::Warning;

class DefaultLogger final : public ILogger
{
public:
    LogLevel MinimumLevel() const override { return g_defaultMinimumLevel; }

    void Log(const char* source, LogLevel level, const wchar_t* format, std::va_list arguments) override
    {
        std::array<wchar_t, kLineLength> line{};
        // The last element is never handed over, so it stays zero and ends the line whatever
        // vswprintf leaves in the rest.
        std::vswprintf(line.data(), line.size() - 1, format, arguments);
        std::fprintf(stderr, "%s: %s: %ls\n", nameOf(level), source, line.data());
    }

    void Log(const char* source, LogLevel level, const char* format, std::va_list arguments) override
    {
        std::array<char, kLineLength> line{};
        std::vsnprintf(line.data(), line.size(), format, arguments);
        std::fprintf(stderr, "%s: %s: %s\n", nameOf(level), source, line.data());
    }

private:
    static constexpr std::size_t kLineLength = 2048;
};

std::shared_mutex g_loggerMutex;
ILogger* g_logger = nullptr;

template <typename Char>
void send(const char* source, LogLevel level, const Char* format, std::va_list arguments)
{
    DefaultLogger fallback;
    // A shared lock lets several threads log at once, and is held through the call so that the
    // logger stays in place until it returns. A logger must therefore not call SetCurrentLogger
    // from its Log.
    const std::shared_lock lock(g_loggerMutex);
    ILogger& logger = g_logger ? *g_logger : fallback;
    if (level >= logger.MinimumLevel())
        logger.Log(source, level, format, arguments);
}

} // namespace

std::ostream& operator<<(std::ostream& stream, LogLevel level)
{
    return stream << nameOf(level);
}

void SetDefaultLoggerMinimumLevel(LogLevel level)
{
    g_defaultMinimumLevel = level;
}

void SetCurrentLogger(ILogger* logger)
{
    // Waits for the calls under way, so once this returns no thread is still inside the previous
    // logger through send.
    const std::lock_guard lock(g_loggerMutex);
    g_logger = logger;
}

void ResetToDefaultLogger()
{
    SetCurrentLogger(nullptr);
}

void Log(const char* source, LogLevel level, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    send(source, level, format, arguments);
    va_end(arguments);
}

void Log(const char* source, LogLevel level, const wchar_t* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    send(source, level, format, arguments);
    va_end(arguments);
}

} // namespace Arvo
