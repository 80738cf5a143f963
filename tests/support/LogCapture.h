/*
 * Collects the process's log lines in a store that the capture and the installed logger own
 * together. The logger is given away on installation, so either may go first without leaving the
 * other a dangling store. The store's mutex guards the lines, as any thread may log.
 */
#pragma once

#include "utils/core/Log.h"

#include <QStringList>

#include <memory>
#include <mutex>

namespace TestSupport {

/// Becomes the process's logger and keeps every line from then on.
class LogCapture
{
public:
    LogCapture() { ARVO_Brisav4::installLogger(std::make_unique<Logger>(m_store)); }

    QStringList lines() const
    {
        const std::lock_guard lock(m_store->mutex);
        // The copy is made under the lock, so the caller can read it while logging continues.
        return m_store->lines;
    }

    bool contains(const QString& text) const { return !lines().filter(text).isEmpty(); }

private:
    struct Store
    {
        std::mutex mutex;
        QStringList lines;
    };

    class Logger : public ARVO_Brisav4::ILoggerInterface
    {
    public:
        explicit Logger(std::shared_ptr<Store> store)
            : m_store(std::move(store))
        {}

        void log(int, const std::string& text) override
        {
            const std::lock_guard lock(m_store->mutex);
            m_store->lines.append(QString::fromStdString(text));
        }

        std::string loggerFileBaseName() const override { return {}; }

    private:
        std::shared_ptr<Store> m_store;
    };

    std::shared_ptr<Store> m_store = std::make_shared<Store>();
};

} // namespace TestSupport
