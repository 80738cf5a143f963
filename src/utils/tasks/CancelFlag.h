#pragma once

#include <arvo/Progress.h>

#include <atomic>

/// Tells the engine to stop, from any thread.
class CancelFlag final : public Arvo::Testable
{
public:
    void set(bool cancelled = true) { m_cancelled = cancelled; }
    bool IsCancelled() const override { return m_cancelled; }

private:
    std::atomic_bool m_cancelled = false;
};
