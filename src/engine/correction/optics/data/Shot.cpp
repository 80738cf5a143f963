/*
 * Reduces what a photograph records to values that can be compared: a checksum that identifies the
 * body, the crop factor of the exposed area, and a test of whether a calibration reaches the
 * corners of a format.
 */
#include "engine/correction/optics/data/Shot.h"

#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/LensName.h"

namespace Arvo::Optics {

BodyKey bodyKey(std::string_view maker, std::string_view model)
{
    const std::vector<std::string> makerWords = splitWords(maker);
    const std::string brand = makerWords.empty() ? std::string() : makerWords.front();
    std::string key = brand + ' ';
    for (const std::string& word : splitWords(model)) {
        // Drops the brand where the model repeats it, so a model written with or without it gives
        // one key.
        if (word != brand)
            key += word;
    }
    return checksum(key);
}

double exposedCropFactor(const Shot& shot, double bodyCropFactor)
{
    constexpr double kLargestFullFrame = 1.1;
    constexpr double kApsCFrom = 1.42;
    constexpr double kApsCTo = 1.65;
    constexpr double kApsC = 1.53;

    if (bodyCropFactor > kLargestFullFrame || shot.focalLength <= 0)
        return bodyCropFactor;
    // 50 mm recorded as 75 mm on a body of factor 1 gives 1.5, so the result is 1.53. An
    // unrecorded 35 mm length gives 0 and keeps the body's factor.
    const double recorded = shot.focalLength35mm / shot.focalLength / bodyCropFactor;
    return recorded > kApsCFrom && recorded < kApsCTo ? kApsC * bodyCropFactor : bodyCropFactor;
}

bool covers(double calibrationCropFactor, double cropFactor)
{
    // The APS-C sensors of different makers, from 1.5 to 1.62, count as one format.
    constexpr double kTolerance = 1.085;
    return calibrationCropFactor <= cropFactor * kTolerance;
}

} // namespace Arvo::Optics
