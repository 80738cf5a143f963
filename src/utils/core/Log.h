#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace ARVO_Brisav4 {

/// The level numbers of log4cplus.
namespace LogLevel {
inline constexpr int Trace = 0;
inline constexpr int Debug = 10000;
inline constexpr int Info = 20000;
inline constexpr int Warning = 30000;
inline constexpr int Error = 40000;
inline constexpr int Fatal = 50000;
inline constexpr int Off = 60000;
} // namespace LogLevel

/// Where log lines go. An implementation serialises its own output.
class ILoggerInterface
{
public:
    virtual ~ILoggerInterface() = default;
    virtual void log(int level, const std::string& text) = 0;
    /// Empty when the logger writes no file.
    virtual std::string loggerFileBaseName() const = 0;
};

/// Logs one UTF-8 line from any thread. Until a logger is installed, lines wait in memory.
void logString(int level, const std::string& text);

/// Null until a logger is installed.
const ILoggerInterface* loggerInstance();

/// Replaces the logger. One that is still writing a line on another thread lives until that line is out.
void installLogger(std::unique_ptr<ILoggerInterface> logger);

/// Hands over, in order, the lines logged before there was a logger, and forgets them.
void drainPendingLines(const std::function<void(int level, const std::string& text)>& write);

/// Longer than any sound answer of the services that the program asks.
inline constexpr qsizetype kLongestLoggedText = 64 * 1024;

/// What another party sent, on one line and whole up to `kLongestLoggedText` characters; beyond them the rest is
/// counted instead. Control characters are written as escapes, a line feed as \n and others as \x1B or \u2028, so that
/// no answer can begin a line of its own that would pass for one of the program's, such as a crash, in the log that
/// goes with a crash report. A backslash stays as it is. The length limit means that a single answer cannot fill the
/// log, whose file rolls once it passes 2 MiB and so would leave the lines before it, the start banner among them, out
/// of the file that is sent.
QString logExcerpt(const QString& text);

namespace LogDetail {

/// The qualified name, "Namespace::Class::method", out of a compiler's full function signature.
std::string functionName(std::string_view signature);

void logLine(int level, const char* signature, const std::string& text);
void logAssertion(const char* signature, const char* kind, const char* file, int line, const std::string& message);

template <typename T>
void append(std::string& text, const T& piece)
{
    // Each branch compiles for other types only, which the check cannot see through.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, QByteArray>) {
        text += std::string_view(piece);
    } else if constexpr (std::is_same_v<T, QByteArray> || std::is_same_v<T, QString>) {
        text += piece.toStdString();
    } else if constexpr (std::is_same_v<T, bool>) {
        text += piece ? "true" : "false";
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
        text += std::to_string(piece);
    } else if constexpr (requires(std::ostream & stream) { stream << piece; }) {
        std::ostringstream stream;
        stream << piece;
        text += stream.str();
    } else {
        static_assert(std::is_enum_v<T>, "This type cannot be logged");
        text += std::to_string(static_cast<long long>(piece));
    }
}

template <typename... Pieces>
std::string join(const Pieces&... pieces)
{
    std::string text;
    (append(text, pieces), ...);
    return text;
}

} // namespace LogDetail
} // namespace ARVO_Brisav4

/// The name that the log macros give the function they are in: its own, unless LOG_FUNCTION_NAME says otherwise.
inline const char* brisaLogFunction(const char* signature)
{
    return signature;
}

/// Names the enclosing function in its log lines by a structure this code does not have, where people know the line
/// by that name: LOG_FUNCTION_NAME("Page::Impl::setCurrentItem"). Only the lines written in that function's body.
#define LOG_FUNCTION_NAME(name)                                                                                        \
    [[maybe_unused]] static constexpr auto brisaLogFunction = [](const char*) { return name; }

/// Logs "Namespace::Class::method: " and the pieces joined: LOG_INFO("Found ", count, " files in ", path).
#define LOG_AT(level, ...)                                                                                             \
    ::ARVO_Brisav4::LogDetail::logLine(level, brisaLogFunction(__PRETTY_FUNCTION__),                                   \
                                       ::ARVO_Brisav4::LogDetail::join(__VA_ARGS__))
#define LOG_DEBUG(...) LOG_AT(::ARVO_Brisav4::LogLevel::Debug, __VA_ARGS__)
#define LOG_INFO(...) LOG_AT(::ARVO_Brisav4::LogLevel::Info, __VA_ARGS__)
#define LOG_WARNING(...) LOG_AT(::ARVO_Brisav4::LogLevel::Warning, __VA_ARGS__)
#define LOG_ERROR(...) LOG_AT(::ARVO_Brisav4::LogLevel::Error, __VA_ARGS__)

/// Logs "Class::method: KIND in File.cpp line 12:message"; the message is "Bug!!!" when there are no pieces.
#define LOG_ASSERTION(kind, ...)                                                                                       \
    ::ARVO_Brisav4::LogDetail::logAssertion(brisaLogFunction(__PRETTY_FUNCTION__), kind, __FILE_NAME__, __LINE__,      \
                                            ::ARVO_Brisav4::LogDetail::join(__VA_ARGS__))

#define BRISA_SOFT_ASSERT(condition, report, recovery)                                                                 \
    if (condition) {                                                                                                   \
    } else {                                                                                                           \
        report;                                                                                                        \
        recovery;                                                                                                      \
    }                                                                                                                  \
    static_assert(true)

// A failed precondition never stops the program: these log it at error level and recover as their names say.
#define ASSERT(condition) BRISA_SOFT_ASSERT(condition, LOG_ERROR("ASSERT in " __FILE_NAME__ ":", __LINE__), )
#define ASSERT_X(condition, ...) BRISA_SOFT_ASSERT(condition, LOG_ASSERTION("ASSERT_X", __VA_ARGS__), )
#define ASSERT_X_RETURN(condition, ...)                                                                                \
    BRISA_SOFT_ASSERT(condition, LOG_ASSERTION("ASSERT_X_RETURN", __VA_ARGS__), return )
#define ASSERT_X_RETURN_VALUE(condition, value, ...)                                                                   \
    BRISA_SOFT_ASSERT(condition, LOG_ASSERTION("ASSERT_X_RETURN_VALUE", __VA_ARGS__), return value)
#define ASSERT_X_CONTINUE(condition, ...)                                                                              \
    BRISA_SOFT_ASSERT(condition, LOG_ASSERTION("ASSERT_X_CONTINUE", __VA_ARGS__), continue)
#define ASSERT_M_RETURN(condition)                                                                                     \
    BRISA_SOFT_ASSERT(condition, LOG_ERROR("ASSERT_M_RETURN " #condition " in " __FILE_NAME__ " line ", __LINE__),     \
                      return )
