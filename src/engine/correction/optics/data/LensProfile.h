#pragma once

#include "engine/correction/optics/data/Shot.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

/// The content of an optics module. In every polynomial the radius is 1 in the corner of the calibration's sensor.
namespace Arvo::Optics {

/// A point that belongs at radius r was recorded at r * (k0 + k1 r + k2 r² + k3 r³ + k4 r⁴).
using DistortionTerms = std::array<float, 5>;
/// Where green was recorded at radius r, red lies at r * (k0 + k1 r + k2 r²) and blue at r * (k3 + k4 r + k5 r²).
using FringeTerms = std::array<float, 6>;
/// The share of light that reached radius r is 1 + k0 r² + k1 r⁴ + k2 r⁶.
using VignettingTerms = std::array<float, 3>;

inline constexpr DistortionTerms kNoDistortion{1, 0, 0, 0, 0};
inline constexpr FringeTerms kNoFringes{1, 0, 0, 1, 0, 0};
inline constexpr VignettingTerms kNoVignetting{0, 0, 0};

/// One measurement. Only vignetting depends on the f-number and the distance.
template <typename Terms>
struct Sample
{
    float focalLength = 1;
    float fNumber = 1;
    float distance = 1;
    Terms terms{};
};

/// The measurements made on one sensor format. Any of the lists may be empty.
struct Calibration
{
    float cropFactor = 1;
    std::vector<Sample<DistortionTerms>> distortion;
    std::vector<Sample<FringeTerms>> fringes;
    std::vector<Sample<VignettingTerms>> vignetting;
};

struct BodyFormat
{
    BodyKey body = 0;
    float cropFactor = 1;
};

/// One lens, on every body that takes it. Never changed once read, so threads share it.
struct LensProfile
{
    std::vector<Calibration> calibrations; ///< At least one.
    std::vector<BodyFormat> bodies;
};

/// The bytes of a module file.
std::string writeModule(const LensProfile& profile);

/// Throws FormatError.
LensProfile readModule(std::string_view bytes);

} // namespace Arvo::Optics
