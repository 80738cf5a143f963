/*
 * Reads and writes the fields that commands carry, and checks lengths, counts and value types
 * before it acts on them. The readers return a value even after an error and leave the failure in
 * the stream's status, which also stops their loops. A dictionary passes the same length check as
 * a text.
 */
#include "utils/saving/IpcFields.h"

#include "utils/correction/CEStreaming.h"

#include <QIODevice>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace IpcFields {
namespace {

constexpr quint32 kMaxTextBytes = 1 << 20;
constexpr quint32 kMaxItems = 4096;
// The length that QDataStream writes for a null QString; no characters follow it.
constexpr quint32 kNullText = 0xFFFFFFFF;
constexpr std::array kValueTypes = {QMetaType::Int, QMetaType::Double, QMetaType::QString, QMetaType::QStringList};

bool isGood(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

/// Whether a whole text of a sane length comes next. If not, the stream's status says why.
bool expectText(QDataStream& stream)
{
    QIODevice& device = *stream.device();
    // Peeked, not read, so that the operator that follows still finds the length.
    quint32_be length{};
    const bool hasLength = device.peek(reinterpret_cast<char*>(&length), sizeof length) == sizeof length;
    const bool isNull = length == kNullText;
    // Too long is final, while too short may only mean that more bytes are on their way. A length
    // of 10 needs 14 bytes available, four of them for the length itself.
    if (hasLength && !isNull && length > kMaxTextBytes)
        stream.setStatus(QDataStream::ReadCorruptData);
    else if (!hasLength || (!isNull && device.bytesAvailable() < qint64(sizeof length) + length))
        stream.setStatus(QDataStream::ReadPastEnd);
    return isGood(stream);
}

// Returns an excessive count as it is: for 5000 the status turns bad, and the callers' loops end
// before their first item.
quint32 readCount(QDataStream& stream)
{
    const auto count = readNumber<quint32>(stream);
    if (count > kMaxItems)
        stream.setStatus(QDataStream::ReadCorruptData);
    return count;
}

QStringList readTexts(QDataStream& stream)
{
    QStringList texts;
    for (quint32 left = readCount(stream); left > 0 && isGood(stream); --left)
        texts.append(readText(stream));
    return texts;
}

QVariant readValue(QDataStream& stream)
{
    // Takes apart by hand what `stream << value` writes for a QVariant: type id, null flag, value.
    // That confines the type to those of kValueTypes and puts texts through readText().
    const auto type = readNumber<quint32>(stream);
    [[maybe_unused]] const auto isNull = readNumber<qint8>(stream);
    switch (type) {
    case QMetaType::Int:
        return readNumber<qint32>(stream);
    case QMetaType::Double:
        return readNumber<double>(stream);
    case QMetaType::QString:
        return readText(stream);
    case QMetaType::QStringList:
        return readTexts(stream);
    default:
        stream.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
}

} // namespace

QString readText(QDataStream& stream)
{
    QString text;
    if (expectText(stream))
        stream >> text;
    return text;
}

void writeDictionary(QDataStream& stream, const Arvo::Dictionary& dictionary)
{
    stream << dictionary;
}

Arvo::Dictionary readDictionary(QDataStream& stream)
{
    Arvo::Dictionary dictionary;
    if (expectText(stream))
        stream >> dictionary;
    return dictionary;
}

void writeMetadata(QDataStream& stream, const CustomMetadata& metadata)
{
    stream << quint32(metadata.size());
    for (const auto& [tag, value] : metadata.asKeyValueRange()) {
        // The count and the earlier items are already written by now, so the bytes are of use only
        // while the status is Ok.
        if (std::ranges::find(kValueTypes, value.typeId()) == kValueTypes.end()) {
            stream.setStatus(QDataStream::WriteFailed);
            return;
        }
        stream << tag << value;
    }
}

CustomMetadata readMetadata(QDataStream& stream)
{
    CustomMetadata metadata;
    for (quint32 left = readCount(stream); left > 0 && isGood(stream); --left) {
        const auto tag = static_cast<Arvo::Metadata::TagId>(readNumber<qint32>(stream));
        metadata.insert(tag, readValue(stream));
    }
    return metadata;
}

} // namespace IpcFields
