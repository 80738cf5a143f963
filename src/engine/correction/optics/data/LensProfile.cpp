/*
 * Stores a lens profile as the bytes of a module file and reads it back. A module is a list of
 * calibrations, each with its three lists of samples, followed by the list of bodies; both
 * directions must keep this order. One pair of templates serves all three kinds of sample, which
 * differ only in their number of terms.
 */
#include "engine/correction/optics/data/LensProfile.h"

#include "engine/correction/optics/data/Container.h"

namespace Arvo::Optics {

namespace {

constexpr std::string_view kSignature = "ArvoCAF1";

// The number of terms comes from the type and is not written, so changing the length of a terms
// array changes the format.
template <typename Terms>
void writeSamples(ContainerWriter& writer, const std::vector<Sample<Terms>>& samples)
{
    writer.list(samples, [&](const Sample<Terms>& sample) {
        writer.real(sample.focalLength);
        writer.real(sample.fNumber);
        writer.real(sample.distance);
        for (const float term : sample.terms)
            writer.real(term);
    });
}

template <typename Terms>
std::vector<Sample<Terms>> readSamples(ContainerReader& reader)
{
    return reader.list([&] {
        Sample<Terms> sample{reader.positive(), reader.positive(), reader.positive()};
        // Terms may be zero or negative, so they only have to be finite, unlike the three
        // quantities before them.
        for (float& term : sample.terms)
            term = reader.real();
        return sample;
    });
}

} // namespace

std::string writeModule(const LensProfile& profile)
{
    ContainerWriter writer;
    writer.list(profile.calibrations, [&](const Calibration& calibration) {
        writer.real(calibration.cropFactor);
        writeSamples(writer, calibration.distortion);
        writeSamples(writer, calibration.fringes);
        writeSamples(writer, calibration.vignetting);
    });
    writer.list(profile.bodies, [&](const BodyFormat& format) {
        writer.number(format.body);
        writer.real(format.cropFactor);
    });
    return writer.finish(kSignature);
}

LensProfile readModule(std::string_view bytes)
{
    ContainerReader reader(bytes, kSignature);
    LensProfile profile;
    profile.calibrations = reader.list([&] {
        return Calibration{reader.positive(), readSamples<DistortionTerms>(reader), readSamples<FringeTerms>(reader),
                           readSamples<VignettingTerms>(reader)};
    });
    profile.bodies = reader.list([&] { return BodyFormat{reader.number(), reader.positive()}; });
    reader.expectEnd();
    // Keeps the promise that a profile has at least one calibration. The lists within a
    // calibration may still be empty.
    if (profile.calibrations.empty())
        throw FormatError("the module holds no calibration");
    return profile;
}

} // namespace Arvo::Optics
