#pragma once

#include <cstdarg>
#include <iosfwd>

namespace Arvo {

/// Off is only ever a minimum level.
enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Off = 5 };

std::ostream& operator<<(std::ostream& stream, LogLevel level);

/// Receives the engine's messages, from several threads at once. `source` names the function that speaks.
class ILogger
{
public:
    virtual ~ILogger() = default;
    /// Messages below this level are not sent.
    virtual LogLevel MinimumLevel() const = 0;
    virtual void Log(const char* source, LogLevel level, const wchar_t* format, std::va_list arguments) = 0;
    virtual void Log(const char* source, LogLevel level, const char* format, std::va_list arguments) = 0;
};

/// The default logger writes to the standard error stream, from Warning up until told otherwise.
void SetDefaultLoggerMinimumLevel(LogLevel level);
/// The logger stays the caller's. Once either call returns, no thread is inside the former logger.
void SetCurrentLogger(ILogger* logger);
void ResetToDefaultLogger();

[[gnu::format(printf, 3, 4)]] void Log(const char* source, LogLevel level, const char* format, ...);
void Log(const char* source, LogLevel level, const wchar_t* format, ...);

} // namespace Arvo

/// ARVO_LOG(Warning, "Cannot read %s", path.c_str());
#define ARVO_LOG(level, ...) ::Arvo::Log(__func__, ::Arvo::LogLevel::level, __VA_ARGS__)
