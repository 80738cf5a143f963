/*
 * Keeps one process-wide set of camera bodies behind a mutex; each access takes the lock, so a
 * lookup may run while another thread adds or clears.
 */
#include "engine/correction/metadata/BodyBlacklist.h"

namespace Arvo::Metadata {

BodyBlacklist& BodyBlacklist::Instance()
{
    static BodyBlacklist blacklist;
    return blacklist;
}

void BodyBlacklist::Add(BodyType body)
{
    const std::lock_guard lock(m_mutex);
    m_bodies.insert(body);
}

void BodyBlacklist::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_bodies.clear();
}

bool BodyBlacklist::Contains(BodyType body) const
{
    const std::lock_guard lock(m_mutex);
    return m_bodies.contains(body);
}

} // namespace Arvo::Metadata
