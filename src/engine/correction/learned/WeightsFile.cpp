/*
 * Loads a network's weights file and checks its header before anything relies on it. The bytes are
 * read whole, a caller may ask cheaply which kind they hold, and parsing then takes the header's
 * fields strictly in file order, throwing at the first that does not fit.
 */
#include "engine/correction/learned/WeightsFile.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <string>

namespace Arvo::Learned {

// Numbers are copied out of the file byte for byte, never swapped.
static_assert(std::endian::native == std::endian::little, "the weights file is little-endian");

namespace {

// Four bytes each of magic, version and kind: 3 * 4 = 12.
constexpr std::size_t kKindEnd = 12;

} // namespace

std::vector<std::byte> WeightsFile::read(const std::string& path, const std::string& what)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + what + " " + path);
    const std::vector<char> chars{std::istreambuf_iterator<char>(file), {}};
    const auto bytes = std::as_bytes(std::span(chars));
    return {bytes.begin(), bytes.end()};
}

bool WeightsFile::isOfKind(std::span<const std::byte> file, Kind kind)
{
    std::uint32_t words[2];
    // The size is checked first, so that a shorter file gives false instead of being read past its
    // end.
    if (file.size() < kKindEnd || std::memcmp(file.data(), kMagic.data(), kMagic.size()) != 0)
        return false;
    std::memcpy(words, file.data() + kMagic.size(), sizeof words);
    return words[0] == kVersion && words[1] == std::uint32_t(kind);
}

WeightsFile WeightsFile::parseAs(std::span<const std::byte> file, Kind kind)
{
    WeightsFile weights(file);
    Reader& reader = weights.m_body;
    if (reader.take<std::array<char, 4>>() != kMagic || reader.take<std::uint32_t>() != kVersion)
        throw std::runtime_error("Not a weights file of this version");
    if (reader.take<std::uint32_t>() != std::uint32_t(kind))
        throw std::runtime_error("The weights file is of another kind of network");
    weights.m_mostServed = reader.take<float>();
    // Written as a negation so that NaN is refused too.
    if (!(weights.m_mostServed > 0))
        throw std::runtime_error("The network serves no noise");
    const auto period = reader.take<std::uint32_t>();
    // Checked before the loop below, whose count of sites is the period squared: 4 for a period of
    // 2.
    if (period != 2 && period != std::uint32_t(Imaging::ColorFilter::kMaxPeriod))
        throw std::runtime_error("The network works on a filter of an unknown period");
    std::string pattern;
    for (std::uint32_t site = 0; site < period * period; ++site) {
        const auto color = reader.take<std::uint8_t>();
        if (color > 2)
            throw std::runtime_error("The network's filter has a site of an unknown colour");
        pattern += "RGB"[color];
    }
    weights.m_filter = Imaging::ColorFilter(pattern);
    return weights;
}

} // namespace Arvo::Learned
