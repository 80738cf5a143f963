/*
 * Turns Exif tags into the Shot that the choice of a module and the interpolation work on. A tag
 * that is missing or makes no sense becomes empty text or 0, so nothing here reports an error.
 */
#include "engine/correction/optics/ExifShot.h"

#include <cmath>

namespace Arvo::Optics {

namespace {

std::string text(const Exif& exif, std::string_view key)
{
    const Value value = exif.GetValue(key);
    return value.IsValid() ? value.StringRepr() : std::string();
}

std::vector<std::string> lensNames(const Exif& exif)
{
    const Value value = exif.GetValue(Exif::kLensNamesKey);
    std::vector<std::string> names;
    for (const Value& name : value.AsValueArray())
        names.push_back(name.StringRepr());
    return names;
}

// 0 stands for unknown. Infinity, NaN and negative numbers become 0 too, because the interpolation
// tests for `> 0` before it puts in its own assumptions.
double quantity(const Exif& exif, std::string_view key)
{
    const double value = exif.GetValue(key).AsDouble();
    return std::isfinite(value) && value > 0 ? value : 0;
}

} // namespace

Shot shotFromExif(const Exif& exif)
{
    return {.maker = text(exif, "Exif.Image.Make"),
            .model = text(exif, "Exif.Image.Model"),
            .lensNames = lensNames(exif),
            .focalLength = quantity(exif, "Exif.Photo.FocalLength"),
            .focalLength35mm = quantity(exif, "Exif.Photo.FocalLengthIn35mmFilm"),
            .fNumber = quantity(exif, "Exif.Photo.FNumber"),
            .distance = quantity(exif, "Exif.Photo.SubjectDistance")};
}

} // namespace Arvo::Optics
