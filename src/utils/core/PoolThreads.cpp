#include "utils/core/PoolThreads.h"

#include <QSemaphore>
#include <QThreadPool>

#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

/// A thread that the system grants runs its task at once; only one that it refused never does.
constexpr int kPatienceMs = 30'000;

} // namespace

bool systemGrantsThreads(int count)
{
    QSemaphore open;
    std::vector<std::thread> threads;
    bool granted = true;
    try {
        for (int thread = 0; thread < count; ++thread)
            threads.emplace_back([&open] { open.acquire(); });
    } catch (const std::system_error&) {
        granted = false;
    }
    open.release(int(threads.size()));
    for (std::thread& thread : threads)
        thread.join();
    return granted;
}

bool startGlobalPoolThreads()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int count = pool.maxThreadCount();
    // Asked first, so that a refusal shows at once and leaves the pool as it was.
    if (!systemGrantsThreads(count))
        return false;

    struct Gate
    {
        QSemaphore begun;
        QSemaphore open;
    };
    // Each task holds its thread until all have begun, so that every one of them needs a thread of its own.
    const auto gate = std::make_shared<Gate>();
    pool.setExpiryTimeout(-1);
    for (int thread = 0; thread < count; ++thread) {
        pool.start([gate] {
            gate->begun.release();
            gate->open.acquire();
        });
    }
    const bool granted = gate->begun.tryAcquire(count, kPatienceMs);
    gate->open.release(count);
    return granted;
}
