#pragma once

#include "filemenu/Shell.h"

#include <atomic>
#include <new>

namespace FileMenu {

/// Live objects and server locks of the library.
extern std::atomic<int> objectCount;

/// Gives an object its reference count, which starts at 1, and counts it among the library's objects.
template <typename... Interfaces>
class Counted : public Interfaces...
{
public:
    int AddRef() final { return ++m_references; }

    int Release() final
    {
        const int left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    Counted() { ++objectCount; }
    virtual ~Counted() { --objectCount; }

    /// Ends a `QueryInterface`.
    Shell::Result handOut(void* found, void** object)
    {
        *object = found;
        if (!found)
            return Shell::Result::NoInterface;
        AddRef();
        return Shell::Result::Ok;
    }

private:
    std::atomic<int> m_references = 1;
};

/// Makes a `T` and hands out one of its interfaces; the object is gone again when it has no such interface.
template <typename T>
Shell::Result createObject(Shell::InterfaceId id, void** object)
{
    *object = nullptr;
    T* const created = new (std::nothrow) T;
    if (!created)
        return Shell::Result::OutOfMemory;
    const Shell::Result result = created->QueryInterface(id, object);
    created->Release();
    return result;
}

} // namespace FileMenu
