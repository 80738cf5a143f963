#pragma once

#include "engine/correction/imaging/Mosaic.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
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

/// The weights file of every kind of network, as train/weights.py writes it: "ABNW", its version, the kind of network,
/// the most noise it serves and the filter it works on; the kind's own fields and steps follow, which the network of
/// that kind reads from body().
class WeightsFile
{
public:
    enum class Kind : std::uint32_t {
        Corrector,   ///< Network: corrects the hand-made result, or the pilot of its last pass.
        Demosaicing, ///< DemosaicNetwork: demosaics a clean file.
        Joint,       ///< JointNetwork: denoises and demosaics a Bayer file, told its noise.
        Blending,    ///< BlendingNetwork: the same, blending a demosaicing network's answer with its blurs.
    };
    static constexpr std::array<char, 4> kMagic{'A', 'B', 'N', 'W'};
    static constexpr std::uint32_t kVersion = 1;

    /// Reads the header; throws std::runtime_error if the bytes are no weights file of this version or not of `kind`.
    static WeightsFile parseAs(std::span<const std::byte> file, Kind kind);
    /// The bytes of the file at `path`; throws std::runtime_error "Cannot read WHAT PATH" if it cannot be read.
    static std::vector<std::byte> read(const std::string& path, const std::string& what);
    /// Whether the bytes are a weights file of `kind`; reads nothing past the kind.
    static bool isOfKind(std::span<const std::byte> file, Kind kind);
    /// The network of the file at `path`, read the first time it is asked for and kept for the program's life.
    template <class Network>
    static const Network& readOnce(const std::string& path, const std::string& what)
    {
        static std::mutex mutex;
        static std::map<std::string, Network> networks;
        const std::scoped_lock lock(mutex);
        if (const auto found = networks.find(path); found != networks.end())
            return found->second;
        return networks.emplace(path, Network::parse(read(path, what))).first->second;
    }

    /// Green's deviation relative to white, the most noise that the network serves.
    float mostNoiseServed() const { return m_mostServed; }
    /// The filter, or the cell, that the network works on, whose period starts at the top left of its input.
    const Imaging::ColorFilter& filter() const { return m_filter; }
    /// What follows the header.
    Reader& body() { return m_body; }

private:
    explicit WeightsFile(std::span<const std::byte> file)
        : m_body(file)
    {}

    Reader m_body;
    float m_mostServed = 0;
    Imaging::ColorFilter m_filter;
};

} // namespace Arvo::Learned
