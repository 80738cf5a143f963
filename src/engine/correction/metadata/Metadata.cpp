/*
 * Gives read-only access to the Record that LoadMetadata gets for a file, and derives answers from
 * it: single items, an id for the camera body, and whether a path still leads to the same file or
 * state. A Metadata owns its record and holds it as const, so what it reports stays as it was when
 * read. The functions at the end go by the sensor layout alone.
 */
#include <arvo/Metadata.h>

#include "engine/correction/metadata/Record.h"

#include <cstdint>

namespace Arvo {

namespace Metadata {

MetadataPtr Metadata::LoadMetadata(const std::string& path, ExifStatus& status, Sidecar sidecar)
{
    std::unique_ptr<const Record> record = ReadRecord(path, sidecar, status);
    // A null record becomes a null pointer, so callers must test the result.
    return record ? std::make_shared<const Metadata>(std::move(record)) : nullptr;
}

std::uint64_t Metadata::ReadCount()
{
    return readCount;
}

Metadata::Metadata(std::unique_ptr<const Record> record)
    : m_record(std::move(record))
{}

// Defined here, where Record is a complete type, as unique_ptr needs that to delete it.
Metadata::~Metadata() = default;

std::optional<TagItem> Metadata::GetTagItem(TagId id) const
{
    const auto item = m_record->items.find(id);
    return item != m_record->items.end() ? std::optional(item->second) : std::nullopt;
}

bool Metadata::IsCurrentFor(const std::string& path, Sidecar sidecar) const
{
    // Without a stamp of the image nothing can be proved, so the answer is false even if both
    // stamps are equally empty.
    return m_record->stamp.image && m_record->stamp == StampSource(path, sidecar);
}

bool Metadata::IsOfFileAt(const std::string& path) const
{
    const std::optional<FileStamp>& then = m_record->stamp.image;
    const std::optional<FileStamp> now = StampSource(path, Sidecar::Ignore).image;
    if (!then || !now)
        return false;
    // A number that another file may have had before is the same file only with the same time of birth.
    const bool isSameFile = then->device == now->device && then->inode == now->inode && then->bornNs != 0
                            && then->bornNs == now->bornNs && KeepsFileNumbers(path);
    // Where the file numbers do not settle it, as for a copy, the sampled content decides. A
    // record without a sample then gives false.
    return isSameFile || (m_record->sample && SampleContent(path, m_record->sample->size) == m_record->sample);
}

FileFormat Metadata::GetFileFormat() const
{
    return m_record->content.format;
}

ImageType Metadata::GetImageType() const
{
    return m_record->content.imageType;
}

SensorLayout Metadata::GetSensorLayout() const
{
    return m_record->content.sensor;
}

Size Metadata::GetRGBImageSize() const
{
    return m_record->content.size;
}

const StringList& Metadata::GetLensNames() const
{
    return m_record->lensNames;
}

BodyType Metadata::GetBodyType() const
{
    // The id comes from the names, so a file without a model has none. A missing make counts as
    // empty.
    const std::optional<std::string> model = Get<std::string>(TagId::Model);
    if (!model)
        return BodyType::Unknown;

    // FNV-1a, which unlike std::hash is the same in every build.
    std::uint32_t hash = 2166136261U;
    // The newline keeps make "A" with model "BC" apart from make "AB" with model "C".
    for (const unsigned char byte : Get<std::string>(TagId::Make).value_or("") + '\n' + *model)
        hash = (hash ^ byte) * 16777619U;
    // Derived ids run from 2^30 to 2^31 - 1, so they stay positive in a signed 32-bit integer.
    constexpr std::uint32_t kFirstDerivedId = 1U << 30;
    return static_cast<BodyType>(kFirstDerivedId + hash % kFirstDerivedId);
}

bool Metadata::IsBodyCalibrated() const
{
    return m_record->content.isCalibrated;
}

const Exif* Metadata::GetExifRepresentation() const
{
    // The pointer leads into the record that this object owns, so it must not outlive the
    // Metadata.
    return m_record->hasExif ? m_record.get() : nullptr;
}

} // namespace Metadata

// Raw files of full colour, and those of other sensors that are decoded to full colour, are denoised as such.
bool SupportsKLAR(const Metadata::Metadata& metadata)
{
    const Metadata::SensorLayout sensor = metadata.GetSensorLayout();
    return sensor == Metadata::SensorLayout::Bayer || sensor == Metadata::SensorLayout::Other;
}

bool SupportsDeepRaw2RGBv2(const Metadata::Metadata& metadata)
{
    // Accepts X-Trans besides what SupportsKLAR accepts; v4 below does not.
    return SupportsKLAR(metadata) || metadata.GetSensorLayout() == Metadata::SensorLayout::XTrans;
}

bool SupportsDeepRaw2RGBv4(const Metadata::Metadata& metadata)
{
    return SupportsKLAR(metadata);
}

} // namespace Arvo
