#include "utils/core/RunnableItem.h"

#include <QScopeGuard>
#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

/// Knows which threads are inside run(). They share it with the item, since they may outlive that.
class CQRunnableItem::Gate
{
public:
    /// Calls `work` unless the gate is closed.
    template <typename Work>
    void pass(Work work)
    {
        if (!enter())
            return;
        const auto leaving = qScopeGuard([this] { leave(); });
        work();
    }

    /// Lets nobody in any more, and waits until no other thread is inside.
    void close()
    {
        const auto isCaller = [](std::thread::id thread) { return thread == std::this_thread::get_id(); };
        std::unique_lock lock(m_mutex);
        m_closed = true;
        m_left.wait(lock, [&] { return std::ranges::all_of(m_inside, isCaller); });
    }

private:
    bool enter()
    {
        const std::lock_guard lock(m_mutex);
        if (!m_closed)
            m_inside.push_back(std::this_thread::get_id());
        return !m_closed;
    }

    void leave()
    {
        const std::lock_guard lock(m_mutex);
        m_inside.erase(std::ranges::find(m_inside, std::this_thread::get_id()));
        m_left.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_left;
    std::vector<std::thread::id> m_inside;
    bool m_closed = false;
};

CQRunnableItem::CQRunnableItem(bool emitSignals, QObject* parent)
    : QObject(parent)
    , m_emitSignals(emitSignals)
    , m_gate(std::make_shared<Gate>())
{}

CQRunnableItem::~CQRunnableItem()
{
    m_gate->close();
}

void CQRunnableItem::startOnPool(int priority)
{
    QThreadPool::globalInstance()->start([this, gate = m_gate] { gate->pass([this] { run(); }); }, priority);
}

void CQRunnableItem::run()
{
    const std::shared_ptr<Gate> gate = m_gate;
    gate->pass([this] { runBody(); });
}

void CQRunnableItem::runBody()
{
    if (stopRequired())
        return;
    if (m_emitSignals)
        emit started();

    bool ok = false;
    {
        enterExcecutableSection();
        const auto leaving = qScopeGuard([this] { leaveExcecutableSection(); });
        ok = doRun();
    }

    if (m_emitSignals)
        emit finished(ok, stopRequired());
}

void CQRunnableItem::stop()
{
    if (!stopRequired() && !setStopFlag(true))
        doStopped();
}

void CQRunnableItem::stopAndWait()
{
    stop();
    // stop() leaves the flag alone on a thread that was asked to interrupt, which the body's thread cannot see.
    setStopFlag(true);
    m_gate->close();
}
