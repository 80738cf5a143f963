// cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_optics
// build-fuzz/bin/fuzz_optics -max_total_time=600 CORPUS, where CORPUS holds copies of some modules

#include "engine/correction/optics/LensCorrection.h"
#include "engine/correction/optics/data/Catalogue.h"
#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/LensName.h"
#include "engine/correction/optics/data/Matching.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace Arvo::Imaging;
using namespace Arvo::Optics;

constexpr Area kImage{0, 0, 24, 16};

// A source of uniform 0.5 for whatever area is asked, even outside its bounds, so a value that is
// not finite can only come from the correction.
struct Grey : Stage
{
    Area bounds() const override { return kImage; }

    RgbTile render(const Area& area, const std::stop_token&) const override
    {
        RgbTile tile(area);
        for (Plane& plane : tile)
            plane.fill(0.5F);
        return tile;
    }
};

/// Replaces the envelope, since no mutation would get past the checksum.
std::string sealed(std::string signature, std::string_view input)
{
    // Cuts off the place of signature and checksum, 8 + 4 = 12 bytes for "ArvoCAT1", so a genuine
    // file keeps its payload. The minimum keeps substr from throwing: an input of 10 bytes leaves
    // an empty payload.
    const std::string_view payload = input.substr(std::min(input.size(), signature.size() + sizeof(std::uint32_t)));
    const std::uint32_t sum = checksum(payload);
    // Lowest byte first: a sum of 0x01020304 is appended as 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        signature += static_cast<char>(sum >> shift);
    return signature.append(payload);
}

// Renders the whole corrected area but checks only the first value of the first plane.
void correct(const LensProfile& profile, const Shot& shot, CropMode mode)
{
    const Grey grey;
    const auto stage = LensCorrection(profile, shot, kImage, {true, mode, true, true, 1}).makeStage(grey, 0, {});
    if (!std::isfinite(stage->render(stage->bounds(), {})[0].at(0, 0)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Shot shot{"Nikon", "D5000", {"18-55mm f/3.5-5.6"}, 24, 36, 5.6, 3};

    // Only has to return. It stands outside the try blocks, so any exception from it ends the run.
    compare(parseLensName(input), parseLensName(shot.lensNames.front()));
    // FormatError is the accepted way to refuse an input; any other exception escapes. Each reader
    // has its own block, so that a refused catalogue does not keep the module from being read.
    try {
        matchModules(readCatalogue(sealed("ArvoCAT1", input)), shot);
    } catch (const FormatError&) {
    }
    try {
        correct(readModule(sealed("ArvoCAF1", input)), shot, CropMode(size % 3));
    } catch (const FormatError&) {
    }
    return 0;
}
