#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace Arvo::Metadata {

/// The numbers travel between processes and must not change. An item is a UTF-8 text unless noted otherwise.
enum class TagId : int {
    Width = 0,        ///< int, as stored, before any rotation
    Height = 1,       ///< int
    Iso = 4,          ///< int
    FNumber = 5,      ///< double
    ExposureTime = 6, ///< double, seconds
    FocalLength = 7,  ///< double, millimetres
    Rating = 8,       ///< int
    ShotDate = 10,    ///< DateTime
    Make = 13,
    Model = 14,
    Software = 16,
    ExposureProgram = 18, ///< ExposureProgram
    Lens = 19,
    MeteringMode = 20,
    Flash = 22,
    Creator = 25, ///< StringList
    CreatorJobTitle = 26,
    CreatorAddress = 27,
    CreatorCity = 28,
    CreatorState = 29,
    CreatorPostalCode = 30,
    CreatorCountry = 31,
    CreatorPhone = 32,
    CreatorWebsite = 34,
    Headline = 35,
    Description = 36,
    Subject = 39, ///< StringList
    DescriptionWriter = 40,
    IntellectualGenre = 41,
    Scene = 42, ///< StringList
    Location = 43,
    State = 45,
    Country = 46,
    IsoCountryCode = 47,
    Title = 48,
    JobIdentifier = 49,
    Instructions = 50,
    Source = 51,
    Copyright = 52,
    CreditLine = 53,
    UsageTerms = 54,
    ExposureBias = 61,     ///< double, stops
    DigitalZoomRatio = 65, ///< double
    /// The name of the raw file that this file was made from.
    RawFileName = 70,
    /// The name that the photograph had before it was renamed or converted.
    PreservedFileName = 71,
    FocalLengthIn35mm = 80, ///< double, millimetres
    SubjectDistance = 81,   ///< double, metres
    GpsPosition = 82,       ///< GPSLatitudeAndLongitude
    GpsAltitude = 83,       ///< GPSAltitudeItem
    KeywordHierarchy = 84,  ///< StringListSet, each list from the root to the keyword
    PickFlag = 85,          ///< LRPickRejectFlag
};

struct TimeZoneOffset
{
    enum Sign : int { kPlus = 0, kMinus = 1 };

    Sign sign = kPlus;
    int hours = 0;
    int minutes = 0;
    bool isSet = false;

    bool operator==(const TimeZoneOffset&) const = default;
};

/// The camera's wall-clock time. A default one is empty: it names no date.
struct DateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    TimeZoneOffset zone{};

    bool operator==(const DateTime&) const = default;
};

/// Degrees; north and east are positive.
struct GPSLatitudeAndLongitude
{
    double latitude = 0;
    double longitude = 0;

    bool operator==(const GPSLatitudeAndLongitude&) const = default;
};

struct GPSAltitudeItem
{
    double metresAboveSeaLevel = 0;

    bool operator==(const GPSAltitudeItem&) const = default;
};

/// The numbers of EXIF.
enum class ExposureProgram {
    Undefined = 0,
    Manual,
    Normal,
    AperturePriority,
    ShutterPriority,
    Creative,
    Action,
    Portrait,
    Landscape,
};

enum class LRPickRejectFlag { Rejected = -1, Unflagged = 0, Picked = 1 };

using StringList = std::vector<std::string>;
using StringListSet = std::set<StringList>;

using TagItem = std::variant<int, double, std::string, StringList, GPSLatitudeAndLongitude, GPSAltitudeItem,
                             StringListSet, DateTime, ExposureProgram, LRPickRejectFlag>;
using TagItems = std::map<TagId, TagItem>;

/// Writes the item for a person to read, in English.
std::ostream& operator<<(std::ostream& stream, const TagItem& item);

} // namespace Arvo::Metadata
