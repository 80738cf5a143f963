#include "engine/correction/metadata/ShotExif.h"

#include "engine/correction/metadata/ComposedItems.h"

#include <arvo/Logging.h>

#include <exiv2/easyaccess.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <set>

namespace Arvo::Metadata {

namespace {

const std::set<std::string> kImageTagsOfTheShot{
    "Artist", "Copyright",     "ImageDescription", "Make",      "Model",      "Orientation", "Software", "DateTime",
    "Rating", "RatingPercent", "XPAuthor",         "XPComment", "XPKeywords", "XPSubject",   "XPTitle"};

const std::set<std::string> kPhotoTagsOfTheFile{"CFAPattern",
                                                "ColorSpace",
                                                "ComponentsConfiguration",
                                                "CompressedBitsPerPixel",
                                                "FlashpixVersion",
                                                "Gamma",
                                                "InteroperabilityTag",
                                                "MakerNote",
                                                "OECF",
                                                "PixelXDimension",
                                                "PixelYDimension",
                                                "RelatedSoundFile",
                                                "SubjectArea",
                                                "SubjectLocation",
                                                "SpatialFrequencyResponse",
                                                "DeviceSettingDescription"};

/// TIFF/EP and DNG files may keep these in the main directory: the name there, and the one in the EXIF directory.
constexpr std::pair<const char*, const char*> kStrayTags[]{
    {"ExposureTime", "ExposureTime"},
    {"FNumber", "FNumber"},
    {"ExposureProgram", "ExposureProgram"},
    {"ISOSpeedRatings", "ISOSpeedRatings"},
    {"DateTimeOriginal", "DateTimeOriginal"},
    {"ExposureBiasValue", "ExposureBiasValue"},
    {"MeteringMode", "MeteringMode"},
    {"Flash", "Flash"},
    {"FocalLength", "FocalLength"},
    {"LensInfo", "LensSpecification"},
    {"CameraSerialNumber", "BodySerialNumber"},
};

/// Larger ones are previews or a maker's private data, and would not fit into a JPEG.
constexpr long kMaxTagBytes = 8192;
/// A caption or a comment may be longer; but the EXIF of an output holds 64 KiB in all, whatever its format.
constexpr long kMaxTextBytes = 64L * 1024;

bool describesTheShot(const Exiv2::Exifdatum& datum)
{
    const std::string group = datum.groupName();
    const std::string name = datum.tagName();
    const bool isUnknown = name.starts_with("0x");
    if (isUnknown || datum.count() == 0)
        return false;
    return group == "GPSInfo" || (group == "Image" && kImageTagsOfTheShot.contains(name))
           || (group == "Photo" && !kPhotoTagsOfTheFile.contains(name));
}

bool isTooLarge(const Exiv2::Exifdatum& datum)
{
    const bool isText =
        datum.typeId() == Exiv2::asciiString || datum.typeId() == Exiv2::comment || datum.tagName().starts_with("XP");
    return datum.size() > (isText ? kMaxTextBytes : kMaxTagBytes);
}

/// Some cameras leave a text without the zero that ends it, which TIFF readers warn of in an output. Exiv2 ends a
/// text that it is given as one. A text may hold several, each ended but the last, as a copyright holds the
/// photographer's and then the editor's: all of them stay.
void endText(Exiv2::Exifdatum& datum)
{
    if (datum.typeId() != Exiv2::asciiString || datum.size() == 0)
        return;
    std::string bytes(static_cast<std::size_t>(datum.size()), '\0');
    datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), Exiv2::littleEndian);
    if (bytes.back() != 0)
        datum.setValue(bytes);
}

Exiv2::URational toFraction(double number)
{
    constexpr double kLongestUnitFraction = 0.25;
    constexpr std::uint32_t kTenths = 10;
    if (number <= kLongestUnitFraction)
        return {1, static_cast<std::uint32_t>(std::lround(1 / number))};
    return {static_cast<std::uint32_t>(std::lround(number * kTenths)), kTenths};
}

bool isPlausible(double measure)
{
    return measure > 1e-6 && measure < 1e7;
}

void fillFromRawHeader(Tags& shot, const RawHeader& raw, bool overridesExposure)
{
    const auto fillText = [&](const char* key, const std::string& text) {
        if (shot.Text(key).empty() && !text.empty())
            shot.exif[key] = text;
    };
    const auto fillMeasure = [&](const char* key, double measure) {
        if ((overridesExposure || shot.Number(key).value_or(0) <= 0) && isPlausible(measure))
            shot.exif[key] = toFraction(measure);
    };
    fillText("Exif.Image.Make", raw.make);
    fillText("Exif.Image.Model", raw.model);
    fillMeasure("Exif.Photo.ExposureTime", raw.exposureTime);
    fillMeasure("Exif.Photo.FNumber", raw.fNumber);
    fillMeasure("Exif.Photo.FocalLength", raw.focalLength);

    if (shot.Number("Exif.Photo.ISOSpeedRatings").value_or(0) <= 0 && isPlausible(raw.iso)) {
        constexpr long kLargestShort = std::numeric_limits<std::uint16_t>::max();
        const long iso = std::lround(raw.iso);
        shot.exif["Exif.Photo.ISOSpeedRatings"] = static_cast<std::uint16_t>(std::min(iso, kLargestShort));
        if (iso >= kLargestShort)
            shot.exif["Exif.Photo.RecommendedExposureIndex"] = static_cast<std::uint32_t>(iso);
    }

    // LibRaw's time comes from these texts where the file has them, through mktime, which moves a day that does not
    // exist, or an hour that this machine's clock skips for summer time, to another time.
    const std::array fileDates{shot.Text("Exif.Photo.DateTimeDigitized"), shot.Text("Exif.Image.DateTime")};
    if (!raw.isCiff && std::ranges::any_of(fileDates, [](const std::string& date) { return !date.empty(); })) {
        const auto existing =
            std::ranges::find_if(fileDates, [](const std::string& date) { return ParseDate(date).has_value(); });
        if (existing != fileDates.end())
            fillText("Exif.Photo.DateTimeOriginal", *existing);
    } else if (std::tm time{}; raw.time > 0 && (raw.isCiff ? gmtime_r : localtime_r)(&raw.time, &time)) {
        std::array<char, sizeof("YYYY:MM:DD hh:mm:ss")> text{};
        const std::string date(text.data(), std::strftime(text.data(), text.size(), "%Y:%m:%d %H:%M:%S", &time));
        // Exiv2 reads a CRW's seconds in this machine's time zone, which moved the camera's clock with it.
        if (raw.isCiff)
            shot.exif["Exif.Photo.DateTimeOriginal"] = date;
        else
            fillText("Exif.Photo.DateTimeOriginal", date);
    }

    // Some cameras always write "upright" here and the truth into their maker notes.
    if (shot.Number(Exif::kMetaDataOrientationKey).value_or(1) == 1)
        shot.exif[Exif::kMetaDataOrientationKey] = static_cast<std::uint16_t>(raw.orientation);
}

/// Makers reuse their lens codes, so a name looked up by code counts only if that lens has the shot's focal length.
bool canHaveFocalLength(const std::string& lens, double focalLength)
{
    static const std::regex range(R"((\d{1,4})(?:\.\d)?(?: ?- ?(\d{1,4})(?:\.\d)?)? ?(?:mm|/))");
    constexpr double kTolerance = 1.1;
    constexpr double kStrongestExtender = 2;

    std::smatch match;
    if (!std::regex_search(lens, match, range))
        return false;
    const double shortest = std::stoi(match[1]);
    const double longest = (match[2].matched ? std::stoi(match[2]) : shortest) + 1;
    return focalLength <= 0
           || (focalLength * kTolerance >= shortest && focalLength <= longest * kStrongestExtender * kTolerance);
}

std::string lookUpLensCode(const Exiv2::ExifData& exif)
{
    constexpr std::size_t kMaxNameLength = 256;
    try {
        const auto code = Exiv2::lensName(exif);
        return code != exif.end() ? ToUtf8(code->print(&exif).substr(0, kMaxNameLength)) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

/// "16-35mm", for a lens that has no name.
std::string describeFocalRange(const RawHeader& raw)
{
    if (!isPlausible(raw.shortestFocalLength) || !isPlausible(raw.longestFocalLength))
        return {};
    const std::string shortest = std::to_string(std::lround(raw.shortestFocalLength));
    const std::string longest = std::to_string(std::lround(raw.longestFocalLength));
    return (shortest == longest ? shortest : shortest + '-' + longest) + "mm";
}

} // namespace

Exiv2::ExifData ExtractShotExif(const Tags& file, const std::optional<RawHeader>& raw)
{
    Tags shot;
    std::set<std::string> keys;
    for (const Exiv2::Exifdatum& datum : file.exif) {
        if (!describesTheShot(datum) || !keys.insert(datum.key()).second)
            continue;
        if (isTooLarge(datum)) {
            ARVO_LOG(Warning, "The source's %s is too large for an output, %ld bytes, and is left out",
                     datum.key().c_str(), datum.size());
            continue;
        }
        Exiv2::Exifdatum copy(datum);
        endText(copy);
        shot.exif.add(copy);
    }

    for (const auto& [strayName, name] : kStrayTags) {
        const std::string key = std::string("Exif.Photo.") + name;
        const Exiv2::Metadatum* stray = file.Find(std::string("Exif.Image.") + strayName);
        if (stray && stray->size() <= kMaxTagBytes && !keys.contains(key)) {
            shot.exif[key] = stray->value();
            endText(shot.exif[key]);
        }
    }

    if (raw) {
        // For a format without EXIF, Exiv2 makes the exposure tags up from the maker notes, and gets long times wrong.
        const bool isMadeUp = file.Find("Exif.Photo.PixelXDimension") && !file.Find("Exif.Image.ExifTag")
                              && !file.Find("Exif.Photo.ExifVersion");
        fillFromRawHeader(shot, *raw, isMadeUp);
    }
    return shot.exif;
}

StringList FindLensNames(const Tags& file, const std::optional<RawHeader>& raw)
{
    StringList names;
    const auto add = [&](const std::string& name) {
        // A camera without contacts to its lens writes dashes or zeros.
        const bool isPlaceholder = name.find_first_not_of("-0./ mfF") == std::string::npos;
        if (!isPlaceholder && std::ranges::find(names, name) == names.end())
            names.push_back(name);
    };

    add(file.Text("Exif.Photo.LensModel"));
    const double focalLength = file.Number("Exif.Photo.FocalLength").value_or(raw ? raw->focalLength : 0);
    if (const std::string name = lookUpLensCode(file.exif); canHaveFocalLength(name, focalLength))
        add(name);
    add(file.Text("Xmp.exifEX.LensModel"));
    add(file.Text("Xmp.aux.Lens"));
    if (raw)
        add(ToUtf8(raw->lens));
    if (raw && names.empty())
        add(describeFocalRange(*raw));
    return names;
}

} // namespace Arvo::Metadata
