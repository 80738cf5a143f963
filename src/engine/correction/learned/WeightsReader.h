#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace Arvo::Learned {

/// Reads the file front to back and refuses to read past its end.
class Reader
{
public:
    explicit Reader(std::span<const std::byte> bytes)
        : m_bytes(bytes)
    {}

    template <typename T>
    T take()
    {
        T value;
        std::memcpy(&value, next(sizeof value).data(), sizeof value);
        return value;
    }

    std::vector<float> floats(std::size_t count)
    {
        std::vector<float> values(count);
        std::memcpy(values.data(), next(count * sizeof(float)).data(), count * sizeof(float));
        return values;
    }

    bool atEnd() const { return m_bytes.empty(); }

private:
    std::span<const std::byte> next(std::size_t size)
    {
        if (size > m_bytes.size())
            throw std::runtime_error("The network's weights end early");
        const auto part = m_bytes.first(size);
        m_bytes = m_bytes.subspan(size);
        return part;
    }

    std::span<const std::byte> m_bytes;
};

} // namespace Arvo::Learned
