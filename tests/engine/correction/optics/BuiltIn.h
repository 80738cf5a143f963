/*
 * Locates the generated calibration files for the tests and reads them with the engine's own
 * readers.
 */
#pragma once

#include "engine/correction/optics/data/Catalogue.h"
#include "engine/correction/optics/data/Container.h"
#include "engine/correction/optics/data/LensProfile.h"

#include <string>

/// The catalogue and the modules that the build generated.
namespace BuiltIn {

// The directory macro must expand to a string literal, as it is joined to its neighbour at compile
// time.
inline const std::string kCataloguePath = BRISA_CALIBRATION_DIR "/db/CAFList.db";
inline const std::string kKitLens = "nikon-af-s-dx-zoom-nikkor-18-55mm-f-3.5-5.6g-vr";

inline std::string modulePath(const std::string& id)
{
    return BRISA_CALIBRATION_DIR "/caf/" + id + ".caf";
}

// Reads the file anew on each call, so a test may alter its result.
inline Arvo::Optics::Catalogue catalogue()
{
    return Arvo::Optics::readCatalogue(Arvo::Optics::readDataFile(kCataloguePath));
}

inline Arvo::Optics::LensProfile profile(const std::string& id)
{
    return Arvo::Optics::readModule(Arvo::Optics::readDataFile(modulePath(id)));
}

} // namespace BuiltIn
