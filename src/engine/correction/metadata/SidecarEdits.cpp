#include "engine/correction/metadata/SidecarEdits.h"

#include "engine/correction/metadata/Items.h"

#include <arvo/Logging.h>
#include <arvo/Metadata.h>

#include <exiv2/convert.hpp>

#include <cmath>
#include <cstdint>
#include <exception>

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

/// A photo placed on a map in an editor has its position in the sidecar only, and the camera's, if it had one, in EXIF.
void takePosition(Tags& tags, const Exiv2::XmpData& sidecar)
{
    Exiv2::XmpData position;
    for (const Exiv2::Xmpdatum& datum : sidecar) {
        if (datum.key().starts_with("Xmp.exif.GPS"))
            position.add(datum);
    }
    if (position.empty())
        return;
    // What cannot be converted is left out, and named in the log.
    Exiv2::ExifData converted;
    try {
        Exiv2::copyXmpToExif(position, converted);
    } catch (const std::exception& exception) {
        ARVO_LOG(Warning, "The sidecar's position cannot be read: %s; the camera's is kept", exception.what());
        return;
    }
    // One half of a position would make another with the camera's.
    const auto holds = [&converted](const char* key) {
        return converted.findKey(Exiv2::ExifKey(key)) != converted.end();
    };
    const bool isWhole = holds("Exif.GPSInfo.GPSLatitude") && holds("Exif.GPSInfo.GPSLongitude");
    for (const Exiv2::Exifdatum& datum : converted) {
        const bool isOfPlace =
            datum.key().starts_with("Exif.GPSInfo.GPSLatitude") || datum.key().starts_with("Exif.GPSInfo.GPSLongitude");
        if (datum.groupName() == "GPSInfo" && (isWhole || !isOfPlace))
            tags.exif[datum.key()] = datum.value();
    }
}

} // namespace

void TakeSidecarEdits(Tags& tags, const Exiv2::XmpData& sidecar)
{
    if (sidecar.empty())
        return;
    Tags edits;
    edits.xmp = sidecar;
    takeOrientation(tags, edits);
    takePosition(tags, sidecar);
    TakeEditedItems(tags, edits);
}

} // namespace Arvo::Metadata
