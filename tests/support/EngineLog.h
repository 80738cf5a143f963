#pragma once

#include <arvo/Logging.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

/// Becomes the engine's logger and runs the action, once, on the thread that logs a line holding the text, before
/// that thread goes on: a hook into the middle of the engine's work. The default logger is back once this is gone.
class ActionOnEngineLog : public Arvo::ILogger
{
public:
    ActionOnEngineLog(std::string text, std::function<void()> action)
        : m_text(std::move(text))
        , m_action(std::move(action))
    {
        Arvo::SetCurrentLogger(this);
    }
    ~ActionOnEngineLog() override { Arvo::ResetToDefaultLogger(); }
    ActionOnEngineLog(const ActionOnEngineLog&) = delete;
    ActionOnEngineLog& operator=(const ActionOnEngineLog&) = delete;

    bool hasActed() const { return !m_action; }

    Arvo::LogLevel MinimumLevel() const override { return Arvo::LogLevel::Debug; }
    void Log(const char*, Arvo::LogLevel, const wchar_t*, std::va_list) override {}
    void Log(const char*, Arvo::LogLevel, const char* format, std::va_list arguments) override
    {
        char line[1024];
        std::vsnprintf(line, sizeof line, format, arguments);
        if (m_action && std::string_view(line).find(m_text) != std::string_view::npos)
            std::exchange(m_action, nullptr)();
    }

private:
    std::string m_text;
    std::function<void()> m_action;
};

/// Becomes the engine's logger while it lives, and keeps its lines of warnings and errors. One thread at a time.
class EngineLogLines : public Arvo::ILogger
{
public:
    EngineLogLines() { Arvo::SetCurrentLogger(this); }
    ~EngineLogLines() override { Arvo::ResetToDefaultLogger(); }
    EngineLogLines(const EngineLogLines&) = delete;
    EngineLogLines& operator=(const EngineLogLines&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }

    Arvo::LogLevel MinimumLevel() const override { return Arvo::LogLevel::Warning; }
    void Log(const char*, Arvo::LogLevel, const wchar_t*, std::va_list) override {}
    void Log(const char*, Arvo::LogLevel, const char* format, std::va_list arguments) override
    {
        char line[4096];
        std::vsnprintf(line, sizeof line, format, arguments);
        m_lines.emplace_back(line);
    }

private:
    std::vector<std::string> m_lines;
};

} // namespace TestSupport
