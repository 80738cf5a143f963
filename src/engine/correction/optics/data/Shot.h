#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Arvo::Optics {

/// What a photograph records of its equipment and settings. A number is 0 when it is not recorded.
struct Shot
{
    std::string maker;
    std::string model;
    /// The name the camera wrote comes before one that was looked up from a lens number.
    std::vector<std::string> lensNames;
    double focalLength = 0;     ///< mm
    double focalLength35mm = 0; ///< mm
    double fNumber = 0;
    double distance = 0; ///< m
};

/// Identifies a camera body whatever the case, the punctuation and the maker's legal name.
using BodyKey = std::uint32_t;
BodyKey bodyKey(std::string_view maker, std::string_view model);

/// The crop factor of the area that was exposed: a full-frame body may have used only its APS-C centre.
double exposedCropFactor(const Shot& shot, double bodyCropFactor);

/// Whether a calibration made on one sensor format reaches the corners of another.
bool covers(double calibrationCropFactor, double cropFactor);

} // namespace Arvo::Optics
