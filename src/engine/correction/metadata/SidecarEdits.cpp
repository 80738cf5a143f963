#include "engine/correction/metadata/SidecarEdits.h"

#include "engine/correction/metadata/Items.h"

#include <arvo/Logging.h>
#include <arvo/Metadata.h>

#include <cmath>
#include <cstdint>

namespace Arvo::Metadata {

namespace {

void takeOrientation(Tags& tags, const Tags& edits)
{
    constexpr const char* kKey = "Xmp.tiff.Orientation";
    if (!edits.Find(kKey))
        return;
    const std::optional<double> orientation = edits.Number(kKey);
    if (!orientation || *orientation < 1 || *orientation > 8 || *orientation != std::floor(*orientation)) {
        ARVO_LOG(Warning, "The sidecar's orientation \"%s\" is none of EXIF's; the camera's is kept",
                 edits.Text(kKey).c_str());
        return;
    }
    tags.exif[Exif::kMetaDataOrientationKey] = static_cast<std::uint16_t>(*orientation);
}

} // namespace

void TakeSidecarEdits(Tags& tags, const Exiv2::XmpData& sidecar)
{
    if (sidecar.empty())
        return;
    Tags edits;
    edits.xmp = sidecar;
    takeOrientation(tags, edits);
    TakeEditedItems(tags, edits);
}

} // namespace Arvo::Metadata
