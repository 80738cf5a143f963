/*
 * Turns tags whose stored value is a code, a set of parts or a list of paths into typed items.
 * ReadComposedItems runs one helper for each item and keeps the results that hold a value, so an
 * item that cannot be read leaves no entry in the map. Whole numbers pass through integer(), and
 * dates through ParseDate, which refuses a day or time that does not exist.
 */
#include "engine/correction/metadata/ComposedItems.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <sstream>

namespace Arvo::Metadata {

namespace {

std::optional<int> integer(const Tags& tags, std::string_view key)
{
    const std::optional<double> number = tags.Number(key);
    // Casting a double beyond int's range is undefined, so such a number counts as absent. The
    // cast below drops any fraction.
    if (!number || std::abs(*number) > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<int> iso(const Tags& tags)
{
    // The old tag stops at the largest short; the others then hold the speed.
    const std::optional<int> speed = integer(tags, "Exif.Photo.ISOSpeedRatings");
    // An empty optional compares less than any number, so a missing speed fails the first test as
    // 0 does. With 65535 here and 102400 in RecommendedExposureIndex, the loop below returns
    // 102400.
    if (speed > 0 && speed != std::numeric_limits<std::uint16_t>::max())
        return speed;
    for (const char* key : {"Exif.Photo.RecommendedExposureIndex", "Exif.Photo.ISOSpeed",
                            "Exif.Photo.StandardOutputSensitivity", "Xmp.exif.ISOSpeedRatings"}) {
        if (const std::optional<int> other = integer(tags, key); other > 0)
            return other;
    }
    // When no other tag gives a positive speed, 65535 is still better than nothing and is returned
    // after all.
    return speed > 0 ? speed : std::nullopt;
}

std::optional<DateTime> shotDate(const Tags& tags)
{
    // EXIF spreads one moment over three tags. "2024:05:17 10:20:30", "4" and "+01:00" join to
    // "2024:05:17 10:20:30.4+01:00". The dot is put in even when the fraction is empty, which
    // ParseDate's pattern allows.
    const auto exifDate = [&](const std::string& event) {
        return tags.Text("Exif.Photo.DateTime" + event) + '.' + tags.Text("Exif.Photo.SubSecTime" + event)
               + tags.Text("Exif.Photo.OffsetTime" + event);
    };
    // The order is the preference: the moment of the shot comes before that of digitizing, and for
    // each of them EXIF before XMP. A text that does not parse lets the next one have its turn.
    for (const std::string& text :
         {exifDate("Original"), tags.Text("Xmp.exif.DateTimeOriginal"), tags.Text("Xmp.photoshop.DateCreated"),
          exifDate("Digitized"), tags.Text("Xmp.xmp.CreateDate")}) {
        if (const std::optional<DateTime> date = ParseDate(text))
            return date;
    }
    return std::nullopt;
}

std::optional<ExposureProgram> exposureProgram(const Tags& tags)
{
    const std::optional<int> number = integer(tags, "Exif.Photo.ExposureProgram");
    if (!number)
        return std::nullopt;
    // A number outside the enum still gives an item, Undefined; only a missing tag gives none. The
    // cast relies on the enum's values being EXIF's numbers.
    const bool isKnown = *number >= 0 && *number <= static_cast<int>(ExposureProgram::Landscape);
    return isKnown ? static_cast<ExposureProgram>(*number) : ExposureProgram::Undefined;
}

// These texts end up in file names, so they are our own: Exiv2's would change with the system's language.
std::optional<std::string> meteringMode(const Tags& tags)
{
    // The position in the array is EXIF's number for the mode, so the order must stay: 5 gives
    // "Pattern", and 255, past the end, gives "Other".
    constexpr std::array kNames{"Unknown", "Average", "Center-weighted average", "Spot", "Multi-spot",
                                "Pattern", "Partial"};
    const std::optional<int> mode = integer(tags, "Exif.Photo.MeteringMode");
    if (!mode)
        return std::nullopt;
    return *mode >= 0 && *mode < std::ssize(kNames) ? kNames[*mode] : "Other";
}

std::optional<std::string> flash(const Tags& tags)
{
    constexpr int kFiredBit = 1;
    const std::optional<int> state = integer(tags, "Exif.Photo.Flash");
    if (!state)
        return std::nullopt;
    // Only the lowest bit tells whether the flash fired; the higher ones hold details such as its
    // mode. So 25 gives "Fired" and 16 "Did not fire".
    return *state & kFiredBit ? "Fired" : "Did not fire";
}

std::optional<double> coordinate(const Tags& tags, const std::string& key, const char* negativeSide)
{
    const std::optional<double> degrees = tags.Number(key);
    if (!degrees)
        return std::nullopt;
    // EXIF keeps degrees, minutes and seconds as three numbers: 52, 30 and 36 give 52 + 0.5 + 0.01
    // = 52.51. Missing minutes or seconds count as 0.
    const double angle = *degrees + tags.Number(key, 1).value_or(0) / 60 + tags.Number(key, 2).value_or(0) / 3600;
    // The numbers carry no sign; the side is in a tag of its own, named by the key with "Ref"
    // added. 52.51 with "S" becomes -52.51.
    return tags.Text(key + "Ref") == negativeSide ? -angle : angle;
}

std::optional<GPSLatitudeAndLongitude> position(const Tags& tags)
{
    const std::optional<double> latitude = coordinate(tags, "Exif.GPSInfo.GPSLatitude", "S");
    const std::optional<double> longitude = coordinate(tags, "Exif.GPSInfo.GPSLongitude", "W");
    // One coordinate without the other names no place, so both are dropped.
    if (!latitude || !longitude)
        return std::nullopt;
    return GPSLatitudeAndLongitude{*latitude, *longitude};
}

std::optional<GPSAltitudeItem> altitude(const Tags& tags)
{
    constexpr int kBelowSeaLevel = 1;
    const std::optional<double> metres = tags.Number("Exif.GPSInfo.GPSAltitude");
    if (!metres)
        return std::nullopt;
    // A missing reference does not equal 1, so the height then counts as above sea level.
    return GPSAltitudeItem{integer(tags, "Exif.GPSInfo.GPSAltitudeRef") == kBelowSeaLevel ? -*metres : *metres};
}

std::optional<StringListSet> keywordHierarchy(const Tags& tags)
{
    StringListSet paths;
    for (const std::string& text : tags.Texts("Xmp.lr.hierarchicalSubject")) {
        StringList path;
        std::istringstream stream(text);
        // Each text is one path from the top keyword down: "Places|Europe|Paris" becomes a list of
        // three. The set keeps a repeated path once.
        for (std::string keyword; std::getline(stream, keyword, '|');)
            path.push_back(keyword);
        paths.insert(std::move(path));
    }
    return paths.empty() ? std::nullopt : std::optional(paths);
}

std::optional<LRPickRejectFlag> pickFlag(const Tags& tags)
{
    const std::optional<int> pick = integer(tags, "Xmp.xmpDM.pick");
    if (!pick)
        return std::nullopt;
    // Clamping first means that the cast sees no number but -1, 0 or 1; a pick of 7 counts as 1.
    return static_cast<LRPickRejectFlag>(std::clamp(*pick, -1, 1));
}

} // namespace

std::optional<DateTime> ParseDate(std::string text)
{
    // Built once, at the first call, as compiling a regex is slow. It is anchored at the start
    // alone, so text after the last part that matches is ignored.
    static const std::regex pattern(
        R"(^(\d{4})[:-](\d\d)[:-](\d\d)(?:[ T](\d\d):(\d\d)(?::(\d\d)(?:\.(\d*))?)?(Z|([+-])(\d\d):?(\d\d))?)?)");
    enum Field { kYear = 1, kMonth, kDay, kHour, kMinute, kSecond, kFraction, kZone, kSign, kZoneHours, kZoneMinutes };
    // The matcher recurses once for each character.
    constexpr std::size_t kMaxLength = 64;

    text = text.substr(0, kMaxLength);
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        return std::nullopt;

    // A part that the text leaves out reads as 0. The pattern admits at most four digits for each
    // field read here, so std::stoi cannot overflow.
    const auto field = [&](Field index) { return match[index].matched ? std::stoi(match[index]) : 0; };
    // The fraction is padded and then cut to three digits: "4" becomes 400 milliseconds, "12345"
    // becomes 123, and none becomes 0. A "Z" sets the zone with an offset of 0, so isSet tells UTC
    // from a date without a zone.
    const DateTime date{.year = field(kYear),
                        .month = field(kMonth),
                        .day = field(kDay),
                        .hour = field(kHour),
                        .minute = field(kMinute),
                        .second = field(kSecond),
                        .millisecond = std::stoi((match.str(kFraction) + "000").substr(0, 3)),
                        .zone = {.sign = match[kSign] == "-" ? TimeZoneOffset::kMinus : TimeZoneOffset::kPlus,
                                 .hours = field(kZoneHours),
                                 .minutes = field(kZoneMinutes),
                                 .isSet = match[kZone].matched}};
    // The pattern checks only digits. This refuses 29 February 2023, an hour of 24, and the
    // "0000:00:00 00:00:00" of a camera whose clock was not set.
    const bool exists = (std::chrono::year(date.year) / date.month / date.day).ok() && date.hour < 24
                        && date.minute < 60 && date.second < 60;
    return exists ? std::optional(date) : std::nullopt;
}

TagItems ReadComposedItems(const Tags& tags)
{
    TagItems items;
    // Generic because the helpers return optionals of different types, each of which becomes a
    // TagItem in the map.
    const auto add = [&](TagId id, const auto& item) {
        if (item)
            items.emplace(id, *item);
    };
    add(TagId::Iso, iso(tags));
    add(TagId::ShotDate, shotDate(tags));
    add(TagId::ExposureProgram, exposureProgram(tags));
    add(TagId::MeteringMode, meteringMode(tags));
    add(TagId::Flash, flash(tags));
    add(TagId::GpsPosition, position(tags));
    add(TagId::GpsAltitude, altitude(tags));
    add(TagId::KeywordHierarchy, keywordHierarchy(tags));
    add(TagId::PickFlag, pickFlag(tags));
    return items;
}

} // namespace Arvo::Metadata
