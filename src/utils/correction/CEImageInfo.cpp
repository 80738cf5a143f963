/*
 * Answers questions about an image's size, orientation, zoom and type from the engine's image and
 * metadata. imageOrientationFromMetadata turns the EXIF value into quarter turns, the size
 * functions swap the sides by them, and isMirroredOrientation reports the flip that turns alone
 * cannot express. The zoom overloads that take a pointer check it for null and pass on to the
 * next, down to the one that reads the tag.
 */
#include "utils/correction/CEImageInfo.h"

#include "utils/core/Log.h"

#include <arvo/Image.h>

#include <QtGlobal>

#include <array>

namespace CeUtils {

Arvo::Size getImageSizeInPixels(const Arvo::Image& image)
{
    return image.GetSize().value_or(Arvo::Size(image.Width(), image.Height()));
}

Arvo::Size getImageSizeInPixelsWithNormalOrientation(const Arvo::Image& image)
{
    return getImageSizeForNormalOrientation(getImageSizeInPixels(image),
                                            imageOrientationFromMetadata(image.GetMetadata()));
}

Arvo::Size getImageSizeForNormalOrientation(Arvo::Size size, int quarterTurns)
{
    if (quarterTurns < 0 || quarterTurns > 3) {
        LOG_ERROR("Invalid orientation value: ", quarterTurns);
        return size;
    }
    // An odd number of turns swaps the sides: 6000 x 4000 with 1 or 3 turns becomes 4000 x 6000.
    return quarterTurns % 2 == 0 ? size : size.Transposed();
}

int imageOrientationFromMetadata(const Arvo::MetadataPtr& metadata)
{
    if (!metadata) {
        LOG_WARNING("No metadata in image. No output rotation will be applied.");
        return 0;
    }
    const Arvo::Exif* exif = metadata->GetExifRepresentation();
    if (!exif) {
        LOG_WARNING("No exif in image. No output rotation will be applied.");
        return 0;
    }

    // Indexed by the EXIF orientation, 1 to 8; entry 0 gives a value of 0 no turn. Orientation 6
    // needs one clockwise turn and 8 needs three, and the mirrored 7 and 5 share those counts. A 9
    // is past the end, so it is logged and gives 0.
    constexpr std::array kTurnsByExifOrientation{0, 0, 0, 2, 2, 3, 1, 1, 3};
    const unsigned orientation = exif->GetValue(Arvo::Exif::kMetaDataOrientationKey).AsUnsignedInt();
    if (orientation >= kTurnsByExifOrientation.size()) {
        LOG_ERROR("Invalid orientation value: ", orientation);
        return 0;
    }
    return kTurnsByExifOrientation[orientation];
}

bool isMirroredOrientation(const Arvo::MetadataPtr& metadata)
{
    const Arvo::Exif* exif = metadata ? metadata->GetExifRepresentation() : nullptr;
    if (!exif)
        return false;
    const unsigned orientation = exif->GetValue(Arvo::Exif::kMetaDataOrientationKey).AsUnsignedInt();
    return orientation == 2 || orientation == 4 || orientation == 5 || orientation == 7;
}

bool hasEmbeddedDigitalZoom(const Arvo::Image* image, double* ratio)
{
    if (!image) {
        LOG_ERROR("Image is not initialized");
        return false;
    }
    return hasEmbeddedDigitalZoom(image->GetMetadata(), ratio);
}

bool hasEmbeddedDigitalZoom(const Arvo::MetadataPtr& metadata, double* ratio)
{
    if (!metadata) {
        LOG_ERROR("Metadata is not initialized");
        return false;
    }
    return hasEmbeddedDigitalZoom(*metadata, ratio);
}

bool hasEmbeddedDigitalZoom(const Arvo::Metadata::Metadata& metadata, double* ratio)
{
    const std::optional zoom = metadata.Get<double>(Arvo::Metadata::TagId::DigitalZoomRatio);
    if (!zoom)
        return false;
    // Written before the test below, so a recorded 1.0 reaches the caller along with a false
    // result. Without the tag, the caller's variable is left untouched.
    if (ratio)
        *ratio = *zoom;
    // The comparison with 1 is fuzzy, so that a tiny rounding error in the ratio does not count as
    // zoom.
    return *zoom != 0 && !qFuzzyCompare(*zoom, 1.0);
}

bool isRawImageType(Arvo::Metadata::ImageType type)
{
    return type == Arvo::Metadata::ImageType::RawMosaic || type == Arvo::Metadata::ImageType::RawLinear;
}

bool isRawOptionalImageType(std::optional<Arvo::Metadata::ImageType> type)
{
    ASSERT_X_RETURN_VALUE(type, false, "Empty image type value");
    return isRawImageType(*type);
}

bool isRawImage(const Arvo::Image* image)
{
    if (!image) {
        LOG_ERROR("Image is nullptr");
        return false;
    }
    const Arvo::MetadataPtr metadata = image->GetMetadata();
    if (!metadata) {
        LOG_WARNING("No metadata in image");
        return false;
    }
    return isRawImageType(metadata->GetImageType());
}

bool autoNoiseAllowed(Arvo::FileFormat format, const Arvo::MetadataPtr& metadata)
{
    // Formats other than these two are decided without the metadata, which may then be null: None
    // is refused and the rest pass.
    if (format != Arvo::FileFormat::Jpeg && format != Arvo::FileFormat::Tiff)
        return format != Arvo::FileFormat::None;
    ASSERT_X_RETURN_VALUE(metadata, false, "Metadata is not initialized");
    return metadata->IsBodyCalibrated();
}

} // namespace CeUtils
