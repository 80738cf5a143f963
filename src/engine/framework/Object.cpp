/*
 * Counts references across threads and deletes the object when the last one is released.
 */
#include <arvo/Object.h>

namespace Arvo {

void Object::Retain() const
{
    m_references.fetch_add(1, std::memory_order_relaxed);
}

void Object::Release() const
{
    // Acquire and release order make the other threads' writes to the object visible before its
    // destructor runs.
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

} // namespace Arvo
