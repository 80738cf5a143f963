#pragma once

#include <arvo/Metadata.h>

#include <mutex>
#include <set>

namespace Arvo::Metadata {

/// The camera bodies whose raw files are refused. Any thread may use it.
class BodyBlacklist
{
public:
    static BodyBlacklist& Instance();

    void Add(BodyType body);
    void Clear();
    bool Contains(BodyType body) const;

private:
    mutable std::mutex m_mutex;
    std::set<BodyType> m_bodies;
};

} // namespace Arvo::Metadata
