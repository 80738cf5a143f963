/*
 * Carries log lines to one logger shared by the whole process, and queues them in memory while
 * there is none. The macros go through logLine or logAssertion, which put a shortened function
 * name before the text, to logString, which chooses between logger and queue. Installing a logger
 * does not empty the queue: drainPendingLines has to be called afterwards, and lines logged in
 * between come out ahead of the older ones.
 */
#include "utils/core/Log.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

namespace ARVO_Brisav4 {
namespace {

struct LogState
{
    // Guards both fields below. It is not recursive, so nothing that may log runs while it is
    // held.
    std::mutex mutex;
    std::shared_ptr<ILoggerInterface> logger;
    std::vector<std::pair<int, std::string>> pendingLines;
};

// Never destroyed: singletons log from their destructors, in an order that nobody controls.
LogState& state()
{
    static auto* const instance = new LogState;
    return *instance;
}

// The C0 and C1 controls and the two separators that some readers break lines at.
bool isControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7f && unit <= 0x9f) || unit == 0x2028 || unit == 0x2029;
}

QString hexDigits(char16_t unit, int count)
{
    return QString::number(int(unit), 16).toUpper().rightJustified(count, '0');
}

QString withControlsEscaped(QStringView text)
{
    if (std::ranges::none_of(text, [](QChar c) { return isControl(c.unicode()); }))
        return text.toString();
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (!isControl(unit))
            escaped += c;
        else if (unit == '\n')
            escaped += QLatin1String("\\n");
        else if (unit == '\r')
            escaped += QLatin1String("\\r");
        else if (unit == '\t')
            escaped += QLatin1String("\\t");
        else if (unit < 0x100)
            escaped += QLatin1String("\\x") + hexDigits(unit, 2);
        else
            escaped += QLatin1String("\\u") + hexDigits(unit, 4);
    }
    return escaped;
}

} // namespace

void logString(int level, const std::string& text)
{
    std::unique_lock lock(state().mutex);
    // This copy keeps the logger alive for the call below, even if another thread replaces it once
    // the lock is gone.
    const auto logger = state().logger;
    if (!logger) {
        state().pendingLines.emplace_back(level, text);
        return;
    }
    lock.unlock();
    logger->log(level, text);
}

const ILoggerInterface* loggerInstance()
{
    const std::lock_guard lock(state().mutex);
    return state().logger.get();
}

void installLogger(std::unique_ptr<ILoggerInterface> logger)
{
    // Declared before the lock and so destroyed after it: the logger swapped out may still log
    // from its destructor.
    std::shared_ptr<ILoggerInterface> previous = std::move(logger);
    const std::lock_guard lock(state().mutex);
    state().logger.swap(previous);
}

QString logExcerpt(const QString& text)
{
    if (text.size() <= kLongestLoggedText)
        return withControlsEscaped(text);
    // Never half of a character that takes two.
    const qsizetype kept =
        text.at(kLongestLoggedText - 1).isHighSurrogate() ? kLongestLoggedText - 1 : kLongestLoggedText;
    // With 70000 units and no pair at the cut, 65536 are kept and 4464 counted. The count goes
    // into the suffix alone, so a %1 in the text stays as it is.
    return withControlsEscaped(QStringView(text).left(kept))
           + QString(" [and %1 more characters]").arg(text.size() - kept);
}

void drainPendingLines(const std::function<void(int, const std::string&)>& write)
{
    std::unique_lock lock(state().mutex);
    // Takes the lines and leaves an empty queue. The lock goes before the callback runs, since
    // that may be logString itself; with no logger installed, it would queue the lines again.
    const auto lines = std::exchange(state().pendingLines, {});
    lock.unlock();
    for (const auto& [level, text] : lines)
        write(level, text);
}

namespace LogDetail {

// Reads from left to right, starts over at each blank outside template brackets and stops at the
// argument list: "void A::B<int, 2>::f(int) const" gives "A::B<int, 2>::f".
std::string functionName(std::string_view signature)
{
    // The names that the two compilers give an unnamed namespace, and the one the log has always used.
    constexpr std::string_view anonymousScopes[] = {"{anonymous}::", "(anonymous namespace)::"};
    constexpr std::string_view anonymousInLog = "`anonymous-namespace'::";
    constexpr std::string_view operatorWord = "operator";

    std::string name;
    int templateDepth = 0;
    for (size_t at = 0; at < signature.size(); ++at) {
        const std::string_view rest = signature.substr(at);
        const auto* const anonymous =
            std::ranges::find_if(anonymousScopes, [&](std::string_view scope) { return rest.starts_with(scope); });
        // Has to come before the bracket case, because one of these spellings opens with a bracket
        // that would end the name.
        if (anonymous != std::end(anonymousScopes)) {
            name += anonymousInLog;
            at += anonymous->size() - 1;
        } else if (templateDepth == 0 && rest.starts_with(operatorWord) && (name.empty() || name.ends_with("::"))) {
            // Its symbol may hold brackets and blanks, and its arguments begin at the first bracket after it.
            name += rest.substr(0, rest.find('(', operatorWord.size() + 1));
            return name;
        } else if (rest.front() == '(' && templateDepth == 0) {
            break;
        } else if (rest.front() == ' ' && templateDepth == 0) {
            // What came before was the return type or a specifier.
            name.clear();
        } else {
            templateDepth += rest.front() == '<' ? 1 : rest.front() == '>' ? -1 : 0;
            name += rest.front();
        }
    }
    return name;
}

void logLine(int level, const char* signature, const std::string& text)
{
    logString(level, join(functionName(signature), ": ", text));
}

void logAssertion(const char* signature, const char* kind, const char* file, int line, const std::string& message)
{
    logLine(LogLevel::Error, signature,
            join(kind, " in ", file, " line ", line, ":", message.empty() ? "Bug!!!" : message));
}

} // namespace LogDetail
} // namespace ARVO_Brisav4
