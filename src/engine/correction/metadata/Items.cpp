#include "engine/correction/metadata/Items.h"

#include "engine/correction/metadata/ComposedItems.h"

#include <exiv2/properties.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Arvo::Metadata {

namespace {

enum class Kind { Text, List, Rating, Measure, SignedMeasure };

struct Place
{
    TagId id;
    Kind kind;
    /// The first one that holds something counts. Editors keep XMP up to date, and cameras write EXIF.
    std::vector<std::string> keys;
    /// EXIF tags that repeat the item in a form of their own, which nothing here reads. Wherever the item is written
    /// they go, as they would tell of the value it had.
    std::vector<std::string> copies = {};
};

std::string contact(const char* field)
{
    return std::string("Xmp.iptc.CreatorContactInfo/Iptc4xmpCore:") + field;
}

std::string iim(const char* record)
{
    return std::string("Iptc.Application2.") + record;
}

const std::vector<Place>& places()
{
    using enum Kind;
    static const std::vector<Place> table{
        {TagId::FNumber, Measure, {"Exif.Photo.FNumber", "Xmp.exif.FNumber"}},
        {TagId::ExposureTime, Measure, {"Exif.Photo.ExposureTime", "Xmp.exif.ExposureTime"}},
        {TagId::FocalLength, Measure, {"Exif.Photo.FocalLength", "Xmp.exif.FocalLength"}},
        {TagId::FocalLengthIn35mm, Measure, {"Exif.Photo.FocalLengthIn35mmFilm", "Xmp.exif.FocalLengthIn35mmFilm"}},
        {TagId::SubjectDistance, Measure, {"Exif.Photo.SubjectDistance", "Xmp.aux.ApproximateFocusDistance"}},
        {TagId::ExposureBias, SignedMeasure, {"Exif.Photo.ExposureBiasValue", "Xmp.exif.ExposureBiasValue"}},
        {TagId::DigitalZoomRatio, SignedMeasure, {"Exif.Photo.DigitalZoomRatio"}},
        {TagId::Make, Text, {"Exif.Image.Make", "Xmp.tiff.Make"}},
        {TagId::Model, Text, {"Exif.Image.Model", "Xmp.tiff.Model"}},
        {TagId::Lens, Text, {"Exif.Photo.LensModel", "Xmp.aux.Lens"}},
        {TagId::Software, Text, {"Exif.Image.Software", "Xmp.xmp.CreatorTool"}},
        {TagId::Rating, Rating, {"Xmp.xmp.Rating", "Exif.Image.Rating"}, {"Exif.Image.RatingPercent"}},
        {TagId::Creator, List, {"Xmp.dc.creator", iim("Byline"), "Exif.Image.Artist"}, {"Exif.Image.XPAuthor"}},
        {TagId::CreatorJobTitle, Text, {"Xmp.photoshop.AuthorsPosition", iim("BylineTitle")}},
        {TagId::CreatorAddress, Text, {contact("CiAdrExtadr")}},
        {TagId::CreatorCity, Text, {contact("CiAdrCity")}},
        {TagId::CreatorState, Text, {contact("CiAdrRegion")}},
        {TagId::CreatorPostalCode, Text, {contact("CiAdrPcode")}},
        {TagId::CreatorCountry, Text, {contact("CiAdrCtry")}},
        {TagId::CreatorPhone, Text, {contact("CiTelWork")}},
        {TagId::CreatorWebsite, Text, {contact("CiUrlWork")}},
        {TagId::Headline, Text, {"Xmp.photoshop.Headline", iim("Headline")}},
        {TagId::Description, Text, {"Xmp.dc.description", iim("Caption"), "Exif.Image.ImageDescription"}},
        {TagId::Subject, List, {"Xmp.dc.subject", iim("Keywords")}, {"Exif.Image.XPKeywords"}},
        {TagId::DescriptionWriter, Text, {"Xmp.photoshop.CaptionWriter", iim("Writer")}},
        {TagId::IntellectualGenre, Text, {"Xmp.iptc.IntellectualGenre", iim("ObjectAttribute")}},
        {TagId::Scene, List, {"Xmp.iptc.Scene"}},
        {TagId::Location, Text, {"Xmp.iptc.Location", iim("SubLocation")}},
        {TagId::State, Text, {"Xmp.photoshop.State", iim("ProvinceState")}},
        {TagId::Country, Text, {"Xmp.photoshop.Country", iim("CountryName")}},
        {TagId::IsoCountryCode, Text, {"Xmp.iptc.CountryCode", iim("CountryCode")}},
        {TagId::Title, Text, {"Xmp.dc.title", iim("ObjectName")}, {"Exif.Image.XPTitle"}},
        {TagId::JobIdentifier, Text, {"Xmp.photoshop.TransmissionReference", iim("TransmissionReference")}},
        {TagId::Instructions, Text, {"Xmp.photoshop.Instructions", iim("SpecialInstructions")}},
        {TagId::Source, Text, {"Xmp.photoshop.Source", iim("Source")}},
        {TagId::Copyright, Text, {"Xmp.dc.rights", iim("Copyright"), "Exif.Image.Copyright"}},
        {TagId::CreditLine, Text, {"Xmp.photoshop.Credit", iim("Credit")}},
        {TagId::UsageTerms, Text, {"Xmp.xmpRights.UsageTerms"}},
        // Not a DNG's OriginalRawFileName: the DNG would then claim the results of the raw file beside it.
        {TagId::RawFileName, Text, {"Xmp.crs.RawFileName"}},
        {TagId::PreservedFileName, Text, {"Xmp.xmpMM.PreservedFileName"}},
    };
    return table;
}

std::optional<TagItem> read(const Tags& tags, const std::string& key, Kind kind)
{
    if (kind == Kind::Text || kind == Kind::List) {
        const StringList texts = tags.Texts(key);
        if (texts.empty())
            return std::nullopt;
        return kind == Kind::List ? TagItem(texts) : TagItem(texts.front());
    }

    const std::optional<double> number = tags.Number(key);
    // A camera writes 0 for what it does not know.
    if (!number || (kind == Kind::Measure && *number <= 0))
        return std::nullopt;
    constexpr double kRejected = -1;
    constexpr double kMostStars = 5;
    return kind == Kind::Rating ? TagItem(static_cast<int>(std::clamp(*number, kRejected, kMostStars))) : *number;
}

std::optional<StringList> textsToWrite(const TagItem& item, Kind kind)
{
    if (const auto* text = std::get_if<std::string>(&item); text && (kind == Kind::Text || kind == Kind::List))
        return StringList{*text};
    if (const auto* list = std::get_if<StringList>(&item); list && kind == Kind::List)
        return *list;
    if (const auto* stars = std::get_if<int>(&item); stars && kind == Kind::Rating)
        return StringList{std::to_string(*stars)};
    return std::nullopt;
}

void writeXmp(Exiv2::Xmpdatum& datum, const std::string& text)
{
    // Exiv2 takes a leading "type=" or "lang=" for an instruction, unless it finds one of its own before it.
    switch (Exiv2::XmpProperties::propertyType(Exiv2::XmpKey(datum.key()))) {
    case Exiv2::langAlt:
        datum.setValue("lang=x-default " + text);
        break;
    case Exiv2::xmpText: {
        Exiv2::XmpTextValue value;
        value.value_ = text;
        datum.setValue(&value);
        break;
    }
    default:
        // Adds an element to the array.
        datum.setValue(text);
    }
}

/// The first of the place's keys that holds it.
std::optional<TagItem> readAt(const Tags& tags, const Place& place)
{
    for (const std::string& key : place.keys) {
        if (std::optional<TagItem> item = read(tags, key, place.kind))
            return item;
    }
    return std::nullopt;
}

bool isWrittenBy(const Place& place, const std::string& key)
{
    return std::ranges::count(place.keys, key) > 0 || std::ranges::count(place.copies, key) > 0;
}

/// The EXIF of a rating is the stars, and what Windows makes of them in hundredths; a rejected photo has neither.
void writeExifRating(Tags& tags, const std::string& key, const std::string& stars)
{
    constexpr std::array<std::uint16_t, 6> kPercentByStars{0, 1, 25, 50, 75, 99};
    const int count = std::stoi(stars);
    if (count < 0 || count >= std::ssize(kPercentByStars))
        return;
    tags.exif[key] = static_cast<std::uint16_t>(count);
    tags.exif["Exif.Image.RatingPercent"] = kPercentByStars[std::size_t(count)];
}

/// Several texts go into one, as EXIF has room for one.
void writeExif(Tags& tags, const Place& place, const StringList& texts)
{
    for (const std::string& key : place.keys) {
        if (!key.starts_with("Exif."))
            continue;
        for (const std::string& text : texts) {
            if (place.kind == Kind::Rating)
                writeExifRating(tags, key, text);
            else
                tags.exif[key] = tags.Find(key) ? tags.Text(key) + "; " + text : text;
        }
    }
}

} // namespace

TagItems ReadItems(const Tags& tags)
{
    TagItems items = ReadComposedItems(tags);
    for (const Place& place : places()) {
        if (std::optional<TagItem> item = readAt(tags, place))
            items.emplace(place.id, std::move(*item));
    }
    return items;
}

bool WriteItem(Tags& tags, TagId id, const TagItem& item)
{
    const auto place = std::ranges::find(places(), id, &Place::id);
    const std::optional<StringList> texts = place != places().end() ? textsToWrite(item, place->kind) : std::nullopt;
    if (!texts)
        return false;

    // IPTC is only cleared: its records have length limits and a character set of their own, and XMP holds over them.
    tags.EraseIf([&](const std::string& key) { return isWrittenBy(*place, key); });
    for (const std::string& key : place->keys) {
        for (const std::string& text : *texts) {
            if (key.starts_with("Xmp."))
                writeXmp(tags.xmp[key], ToUtf8(text));
        }
    }
    writeExif(tags, *place, *texts);
    return true;
}

void TakeEditedItems(Tags& tags, const Tags& edits)
{
    for (const Place& place : places()) {
        // Only an item whose XMP counts over the camera's records, and not one that the camera measured.
        const bool xmpCounts = place.keys.front().starts_with("Xmp.");
        const bool isEdited = std::ranges::any_of(
            place.keys, [&](const std::string& key) { return key.starts_with("Xmp.") && edits.Find(key); });
        if (!xmpCounts || !isEdited || place.kind == Kind::Measure || place.kind == Kind::SignedMeasure)
            continue;
        const std::optional<TagItem> item = readAt(tags, place);
        const std::optional<StringList> texts = item ? textsToWrite(*item, place.kind) : std::nullopt;
        if (!texts)
            continue;
        // Records that say what the sidecar says stay, for readers of IPTC alone.
        const auto isStale = [&](const std::string& key) {
            if (key.starts_with("Xmp.") || !isWrittenBy(place, key))
                return false;
            return !key.starts_with("Iptc.") || tags.Texts(key) != *texts;
        };
        tags.EraseIf(isStale);
        writeExif(tags, place, *texts);
    }
}

} // namespace Arvo::Metadata
