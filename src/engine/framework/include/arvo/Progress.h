#pragma once

#include <functional>
#include <mutex>

namespace Arvo {

/// Tells long work whether to stop. It is asked often, and from several of the engine's threads at once.
class Testable
{
public:
    virtual ~Testable() = default;
    virtual bool IsCancelled() const = 0;
};

/// The link between one piece of long work and its caller. Any thread may ask and report.
class Progress
{
public:
    /// The test, if any, must outlive this object.
    explicit Progress(const Testable* cancelTest = nullptr)
        : m_cancelTest(cancelTest)
    {}
    virtual ~Progress() = default;

    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    virtual bool IsCancelled() const { return m_cancelTest && m_cancelTest->IsCancelled(); }
    /// Called by the work with its completed fraction, 0 to 1.
    virtual void Report(double /*fraction*/) {}

private:
    const Testable* m_cancelTest;
};

/// Calls back on the reporting thread, one call at a time, and only when the fraction has grown.
class ProgressWithCallback : public Progress
{
public:
    using Callback = std::function<void(double previousFraction, double fraction)>;

    explicit ProgressWithCallback(Callback callback, const Testable* cancelTest = nullptr);

    void Report(double fraction) override;

private:
    Callback m_callback;
    std::mutex m_mutex;
    double m_fraction = 0;
};

/// One stage of a larger piece of work: its 0 to 1 becomes `from` to `to` of the whole, which may be null.
class SubProgress : public Progress
{
public:
    SubProgress(Progress* whole, double from, double to);

    bool IsCancelled() const override;
    void Report(double fraction) override;

private:
    Progress* m_whole;
    double m_from;
    double m_to;
};

} // namespace Arvo
