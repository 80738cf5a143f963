#pragma once

#include "engine/correction/optics/data/LensProfile.h"
#include "engine/correction/render/Settings.h"
#include "engine/correction/render/Source.h"

#include <arvo/Metadata.h>

#include <memory>

namespace Arvo::Render {

/// Everything that decides the pixels of an output.
struct Recipe
{
    std::shared_ptr<const Source> source;
    MetadataPtr metadata;
    /// Null without an optics module.
    std::shared_ptr<const Optics::LensProfile> lens;
    Settings settings;
};

} // namespace Arvo::Render
