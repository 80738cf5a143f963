#pragma once

#include "engine/correction/imaging/Mosaic.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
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

/// A colour filter: its period, 2 or 6, then the colour of each of its sites, row by row, as a `Site` each: 0 red,
/// 1 green, 2 blue.
template <typename Site>
Imaging::ColorFilter readFilter(Reader& reader)
{
    const auto period = reader.take<std::uint32_t>();
    if (period != 2 && period != std::uint32_t(Imaging::ColorFilter::kMaxPeriod))
        throw std::runtime_error("The network works on a filter of an unknown period");
    std::string pattern;
    for (std::uint32_t site = 0; site < period * period; ++site) {
        const auto color = reader.take<Site>();
        if (color > 2)
            throw std::runtime_error("The network's filter has a site of an unknown colour");
        pattern += "RGB"[color];
    }
    return Imaging::ColorFilter(pattern);
}

} // namespace Arvo::Learned
