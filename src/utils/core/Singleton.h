#pragma once

/// Gives T one instance for the whole process, made by the first call from any thread and destroyed at exit.
/// T keeps its constructor private and befriends Singleton<T>.
template <typename T>
class Singleton
{
public:
    static T& instance()
    {
        static T object;
        return object;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};
