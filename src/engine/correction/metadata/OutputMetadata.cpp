#include "engine/correction/metadata/OutputMetadata.h"

#include "engine/correction/metadata/Items.h"
#include "engine/correction/metadata/Record.h"

#include <arvo/Exception.h>
#include <arvo/Logging.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace Arvo::Metadata {

namespace {

/// What a JPEG segment holds, less the header that names its content.
constexpr std::size_t kMaxSegmentBytes = 65'480;
constexpr std::uint32_t kDotsPerInch = 300;

/// Keys that begin like this describe the source's pixels or its file. A program that found them in an output would
/// crop, rotate or correct it a second time.
constexpr std::string_view kSourceOnlyKeys[]{
    "Exif.Photo.DigitalZoomRatio",
    "Iptc.Application2.ImageOrientation",
    "Iptc.Application2.Preview",
    "Xmp.crd.",
    "Xmp.crs.",
    "Xmp.crss.",
    "Xmp.darktable.",
    "Xmp.dc.format",
    "Xmp.drone-dji.Dewarp",
    "Xmp.exif.CFAPattern",
    "Xmp.exif.ColorSpace",
    "Xmp.exif.DigitalZoomRatio",
    "Xmp.exif.NativeDigest",
    "Xmp.exif.Pixel",
    "Xmp.photoshop.ColorMode",
    "Xmp.photoshop.EmbeddedXMPDigest",
    "Xmp.photoshop.ICCProfile",
    "Xmp.photoshop.LegacyIPTCDigest",
    "Xmp.photoshop.SidecarForExtension",
    "Xmp.tiff.",
    "Xmp.xmp.ModifyDate",
    "Xmp.xmp.Thumbnails",
    "Xmp.xmpMM.DocumentID",
    "Xmp.xmpMM.InstanceID",
    "Xmp.xmpNote.",
};

bool isSourceOnly(const std::string& key)
{
    return std::ranges::any_of(kSourceOnlyKeys, [&](std::string_view start) { return key.starts_with(start); });
}

std::uint16_t remainingOrientation(double sourceOrientation, int quarterTurns, bool mirrored)
{
    // The orientations by the clockwise quarter turns they ask for, without and then with a mirror before the turns.
    constexpr std::array<std::array<std::uint16_t, 4>, 2> kOrientations{{{1, 6, 3, 8}, {2, 7, 4, 5}}};
    for (const bool sourceMirrored : {false, true}) {
        const auto& byTurns = kOrientations[sourceMirrored];
        const auto found = std::ranges::find(byTurns, sourceOrientation);
        if (found == byTurns.end())
            continue;
        const int sourceTurns = int(found - byTurns.begin());
        // A mirror left to do comes after the turns done, and moved in front of them it reverses them.
        const bool mirrorLeft = sourceMirrored != mirrored;
        return kOrientations[mirrorLeft][(mirrorLeft ? sourceTurns + quarterTurns : sourceTurns - quarterTurns) & 3];
    }
    return 1;
}

void describePixels(Tags& tags, const OutputDescription& output)
{
    constexpr std::uint16_t kInches = 2;
    constexpr std::uint16_t kSrgb = 1;
    constexpr std::uint16_t kUncalibrated = 0xFFFF;
    constexpr std::uint16_t kCentredChroma = 1;

    Exiv2::ExifData& exif = tags.exif;
    const double orientation = tags.Number(Exif::kMetaDataOrientationKey).value_or(1);
    exif[Exif::kMetaDataOrientationKey] = remainingOrientation(orientation, output.quarterTurns, output.mirrored);
    exif["Exif.Image.XResolution"] = Exiv2::URational(kDotsPerInch, 1);
    exif["Exif.Image.YResolution"] = Exiv2::URational(kDotsPerInch, 1);
    exif["Exif.Image.ResolutionUnit"] = kInches;

    // Byte strings, which Exiv2 takes as decimal numbers: the versions are "0231" and "0100", the components YCbCr.
    exif["Exif.Photo.ExifVersion"].setValue("48 50 51 49");
    if (output.type != ExportType::Dng) {
        exif["Exif.Photo.FlashpixVersion"].setValue("48 49 48 48");
        exif["Exif.Photo.ColorSpace"] = output.isSrgb ? kSrgb : kUncalibrated;
    }
    if (output.type == ExportType::Jpeg) {
        exif["Exif.Photo.ComponentsConfiguration"].setValue("1 2 3 0");
        exif["Exif.Image.YCbCrPositioning"] = kCentredChroma;
        exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(output.size.width);
        exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(output.size.height);
    }
}

/// The items by which an output is recognised later, and the caller's.
TagItems itemsToSet(const Metadata& source, TagItems custom)
{
    custom.try_emplace(TagId::Software, kEngineSoftwareName);
    if (!custom.contains(TagId::RawFileName)) {
        const std::string rawName = source.Get<std::string>(TagId::RawFileName).value_or(source.GetRecord().fileName);
        custom.try_emplace(TagId::PreservedFileName,
                           source.Get<std::string>(TagId::PreservedFileName).value_or(rawName));
    }
    return custom;
}

void stamp(Tags& tags, const TagItems& items)
{
    for (const auto& [id, item] : items) {
        if (!WriteItem(tags, id, item))
            ARVO_LOG(Warning, "The metadata item %d cannot be written", static_cast<int>(id));
    }
    tags.xmp[kEngineMarkKey] = kEngineSoftwareName;
}

/// Empty when the properties cannot be encoded within the limit.
std::string encodeXmp(const Exiv2::XmpData& xmp, std::size_t limit)
{
    std::string packet;
    const bool encoded = Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat) == 0;
    return encoded && packet.size() <= limit ? packet : std::string();
}

/// What an item takes in a packet of its own, its markup and escapes included: a list of many short keywords takes far
/// more than its letters.
std::size_t encodedBytes(TagId id, const TagItem& item)
{
    Tags alone;
    WriteItem(alone, id, item);
    std::string packet;
    return Exiv2::XmpParser::encode(packet, alone.xmp, Exiv2::XmpParser::useCompactFormat) == 0
               ? packet.size()
               : std::numeric_limits<std::size_t>::max();
}

/// Gives up the source's other properties, and then its longest descriptions one by one, as a list of keywords too
/// long for a JPEG's segment, before it gives up the photograph.
std::string encodeXmpThatFits(const Tags& tags, const TagItems& items, std::size_t limit)
{
    if (std::string packet = encodeXmp(tags.xmp, limit); !packet.empty())
        return packet;
    ARVO_LOG(Warning, "The source's XMP is too large or malformed; the output gets a part of it");

    TagItems described = ReadItems(tags);
    std::map<TagId, std::size_t> weights;
    for (const auto& [id, item] : described)
        weights.emplace(id, encodedBytes(id, item));
    for (;;) {
        Tags fewer;
        for (const auto& [id, item] : described)
            WriteItem(fewer, id, item);
        stamp(fewer, items);
        if (std::string packet = encodeXmp(fewer.xmp, limit); !packet.empty())
            return packet;
        if (described.empty())
            throw Exception("the XMP cannot be encoded");
        const auto longest =
            std::ranges::max_element(described, {}, [&weights](const auto& entry) { return weights.at(entry.first); });
        ARVO_LOG(Warning, "The source's XMP is too large for the output; the item %d is left out",
                 static_cast<int>(longest->first));
        described.erase(longest);
    }
}

std::vector<std::uint8_t> encodeIptc(const Exiv2::IptcData& iptc, std::size_t limit)
{
    const Exiv2::DataBuf records = Exiv2::IptcParser::encode(iptc);
    if (static_cast<std::size_t>(records.size_) > limit) {
        ARVO_LOG(Warning, "The source's IPTC is too large for the output");
        return {};
    }
    return {records.pData_, records.pData_ + records.size_};
}

/// Gives up the source's largest tags, which are its long texts, before it gives up the photograph.
std::vector<std::uint8_t> encodeExifThatFits(Exiv2::ExifData exif, std::size_t limit)
{
    std::vector<std::uint8_t> encoded;
    Exiv2::ExifParser::encode(encoded, Exiv2::littleEndian, exif);
    while (encoded.size() > limit && !exif.empty()) {
        const auto largest =
            std::ranges::max_element(exif, {}, [](const Exiv2::Exifdatum& datum) { return datum.size(); });
        ARVO_LOG(Warning, "The source's EXIF is too large for the output; %s is left out", largest->key().c_str());
        exif.erase(largest);
        encoded.clear();
        Exiv2::ExifParser::encode(encoded, Exiv2::littleEndian, exif);
    }
    if (encoded.size() > limit)
        throw Exception("the EXIF is too large");
    return encoded;
}

} // namespace

EncodedMetadata EncodeOutputMetadata(const Metadata& source, const OutputDescription& output)
{
    const TagItems items = itemsToSet(source, output.customItems);
    const std::size_t limit = output.type == ExportType::Jpeg ? kMaxSegmentBytes : SIZE_MAX;

    try {
        const auto lock = LockExiv2();
        Tags tags = source.GetRecord().tags;
        tags.EraseIf(isSourceOnly);
        describePixels(tags, output);
        stamp(tags, items);

        // Exiv2 encodes the EXIF as for a JPEG, for any output, and beyond a segment drops tags without a word.
        return {.exif = encodeExifThatFits(tags.exif, kMaxSegmentBytes),
                .iptc = encodeIptc(tags.iptc, limit),
                .xmp = encodeXmpThatFits(tags, items, limit)};
    } catch (const std::exception& exception) {
        throw Exception(std::string("Cannot encode the metadata: ") + exception.what());
    }
}

} // namespace Arvo::Metadata
