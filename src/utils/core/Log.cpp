#include "utils/core/Log.h"

#include <mutex>
#include <utility>
#include <vector>

namespace ARVO_Brisav4 {
namespace {

struct LogState
{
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

} // namespace

void logString(int level, const std::string& text)
{
    std::unique_lock lock(state().mutex);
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
    std::shared_ptr<ILoggerInterface> previous = std::move(logger);
    const std::lock_guard lock(state().mutex);
    state().logger.swap(previous);
}

void drainPendingLines(const std::function<void(int, const std::string&)>& write)
{
    std::unique_lock lock(state().mutex);
    const auto lines = std::exchange(state().pendingLines, {});
    lock.unlock();
    for (const auto& [level, text] : lines)
        write(level, text);
}

namespace LogDetail {

std::string_view functionName(std::string_view signature)
{
    constexpr std::string_view anonymous = "{anonymous}::";
    size_t begin = 0;
    size_t lastScope = 0;
    size_t end = 0;
    int templateDepth = 0;
    for (; end < signature.size(); ++end) {
        const std::string_view rest = signature.substr(end);
        if (rest.front() == '<') {
            ++templateDepth;
        } else if (rest.front() == '>') {
            --templateDepth;
        } else if (templateDepth > 0) {
            continue;
        } else if (rest.front() == '(') {
            break;
        } else if (rest.starts_with(anonymous)) {
            end += anonymous.size() - 1;
            begin = lastScope = end + 1;
        } else if (rest.front() == ' ') {
            begin = lastScope = end + 1;
        } else if (rest.starts_with("::")) {
            begin = std::exchange(lastScope, end + 2);
        } else if (end == lastScope && rest.starts_with("operator")) {
            // Its symbol may hold angle brackets that open no template.
            return signature.substr(begin, signature.find('(', end + sizeof("operator")) - begin);
        }
    }
    return signature.substr(begin, end - begin);
}

void logLine(int level, const char* signature, const std::string& text)
{
    logString(level, join(functionName(signature), ": ", text));
}

void logAssertion(const char* signature, const char* kind, const char* file, int line, const std::string& message)
{
    logLine(LogLevel::Error, signature, join(kind, " in ", file, ":", line, " ", message.empty() ? "Bug!!!" : message));
}

} // namespace LogDetail
} // namespace ARVO_Brisav4
