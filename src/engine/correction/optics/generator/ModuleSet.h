#pragma once

#include "engine/correction/optics/data/Catalogue.h"

#include <filesystem>
#include <map>
#include <string>

namespace Arvo::Optics {

struct ModuleSet
{
    Catalogue catalogue;
    std::map<std::string, std::string> filesById;
};

/// One module for each lens of a Lensfun data folder. The same data always gives the same bytes. Throws on failure.
ModuleSet convertLensfunData(const std::filesystem::path& folder);

} // namespace Arvo::Optics
