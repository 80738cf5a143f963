#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Arvo::Imaging {

/// Values made once by the first thread that asks for them, shared with those that ask meanwhile and after. A value
/// whose making failed is forgotten, so that a later claim makes it anew; beyond the capacity the value used longest
/// ago that is ready is let go of. Any number of threads may use one.
template <typename Key, typename Value>
class SharedCache
{
public:
    using Shared = std::shared_ptr<const Value>;
    using Future = std::shared_future<Shared>;

    /// The value, made or being made; where nobody had claimed it, also the promise that this thread must keep by
    /// make().
    struct Claim
    {
        Future value;
        std::optional<std::promise<Shared>> promise;
    };

    Claim claim(const Key& key)
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto found = m_entries.find(key); found != m_entries.end()) {
            found->second.lastUse = ++m_uses;
            return {found->second.value, std::nullopt};
        }
        return claimAbsent(key);
    }

    /// The promise of a value that nobody has claimed yet; none where somebody has.
    std::optional<std::promise<Shared>> claimIfAbsent(const Key& key)
    {
        const std::scoped_lock lock(m_mutex);
        if (m_entries.contains(key))
            return std::nullopt;
        return claimAbsent(key).promise;
    }

    /// Whether the value is made or being made.
    bool holds(const Key& key)
    {
        const std::scoped_lock lock(m_mutex);
        return m_entries.contains(key);
    }

    /// The value, where it is made, without counting as a use: what is let go of then is what was made longest ago.
    Shared made(const Key& key)
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_entries.find(key);
        if (found == m_entries.end() || !isReady(found->second.value))
            return nullptr;
        try {
            return found->second.value.get();
        } catch (...) {
            return nullptr;
        }
    }

    /// Makes a value that this thread has claimed and hands it to those who wait for it; or, where `maker` throws, to
    /// them the exception, which it throws on.
    template <typename Maker>
    Shared make(const Key& key, std::promise<Shared>& promise, Maker&& maker)
    {
        try {
            auto value = std::make_shared<const Value>(maker());
            promise.set_value(value);
            return value;
        } catch (...) {
            {
                const std::scoped_lock lock(m_mutex);
                m_entries.erase(key);
            }
            promise.set_exception(std::current_exception());
            throw;
        }
    }

    /// Keeps at least `capacity` values from now on.
    void keepAtLeast(std::size_t capacity)
    {
        const std::scoped_lock lock(m_mutex);
        m_capacity = std::max(m_capacity, capacity);
    }

    static bool isReady(const Future& value)
    {
        return value.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

private:
    struct Entry
    {
        Future value;
        std::uint64_t lastUse = 0;
    };

    /// The mutex is held.
    Claim claimAbsent(const Key& key)
    {
        while (m_entries.size() >= m_capacity && evictOne()) {
        }
        std::promise<Shared> promise;
        Future value = promise.get_future().share();
        m_entries.emplace(key, Entry{value, ++m_uses});
        return {std::move(value), std::move(promise)};
    }

    /// Lets go of the value used longest ago that is ready, if any is. The mutex is held.
    bool evictOne()
    {
        auto oldest = m_entries.end();
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (isReady(entry->second.value)
                && (oldest == m_entries.end() || entry->second.lastUse < oldest->second.lastUse))
                oldest = entry;
        }
        if (oldest == m_entries.end())
            return false;
        m_entries.erase(oldest);
        return true;
    }

    std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
    std::uint64_t m_uses = 0;
    std::size_t m_capacity = 0;
};

} // namespace Arvo::Imaging
