#pragma once

#include <arvo/PixelData.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Arvo::Color {

using IccProfile = std::vector<std::uint8_t>;

const IccProfile& srgbProfile();

/// The profile in the file; sRGB, with a warning in the log, when that is no usable RGB profile.
IccProfile loadOutputProfile(const std::string& path);

/// Converts the pixels of one kind of buffer between two profiles. Any thread may use it.
class ProfileConversion
{
public:
    /// An empty or unusable source profile counts as sRGB.
    ProfileConversion(const IccProfile& from, const IccProfile& to, SampleType type, SampleLayout layout);

    void apply(void* pixels, int count) const;

private:
    std::shared_ptr<void> m_transform;
};

} // namespace Arvo::Color
