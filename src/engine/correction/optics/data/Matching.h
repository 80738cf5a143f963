#pragma once

#include "engine/correction/optics/data/Catalogue.h"
#include "engine/correction/optics/data/Shot.h"

#include <string>
#include <vector>

namespace Arvo::Optics {

/// The ids of the modules that may be for this shot, in alphabetical order: one for a known lens, several when the
/// camera's record does not tell them apart, and none rather than that of a similar lens.
std::vector<std::string> matchModules(const Catalogue& catalogue, const Shot& shot);

} // namespace Arvo::Optics
