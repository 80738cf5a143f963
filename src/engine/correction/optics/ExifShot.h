/*
 * Declares the step from a photograph's Exif tags to a Shot.
 */
#pragma once

#include "engine/correction/optics/data/Shot.h"

#include <arvo/Metadata.h>

namespace Arvo::Optics {

Shot shotFromExif(const Exif& exif);

} // namespace Arvo::Optics
