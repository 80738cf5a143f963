#pragma once

#include <atomic>
#include <utility>

namespace Arvo {

/// A reference-counted object. It is born with one reference, and the last Release(), on any thread, deletes it.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void Retain() const;
    void Release() const;

protected:
    Object() = default;
    virtual ~Object() = default;

private:
    mutable std::atomic<int> m_references = 1;
};

/// Holds one reference to an Object.
template <typename T>
class Ref
{
public:
    Ref() = default;
    /// Takes over the reference that the caller holds, as after `new` or a loader.
    static Ref Adopt(T* object) { return Ref(object); }
    /// Adds a reference.
    static Ref Share(T* object) { return Ref(retained(object)); }

    Ref(const Ref& other)
        : m_object(retained(other.m_object))
    {}
    Ref(Ref&& other) noexcept
        : m_object(other.Detach())
    {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Ref()
    {
        if (m_object)
            m_object->Release();
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    /// Hands the reference to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

private:
    explicit Ref(T* object)
        : m_object(object)
    {}

    static T* retained(T* object)
    {
        if (object)
            object->Retain();
        return object;
    }

    T* m_object = nullptr;
};

} // namespace Arvo
