#pragma once

#include "utils/saving/ImageProcessingData.h"

#include <QDataStream>
#include <QString>

/// The fields of the saver's commands. They have Qt's wire form, but where Qt's own readers believe any length, these
/// set the stream to ReadCorruptData at once. A stream keeps its first error, so a caller checks only at the end.
namespace IpcFields {

template <typename Number>
Number readNumber(QDataStream& stream)
{
    Number number{};
    stream >> number;
    return number;
}

/// For an enumeration that counts from 0 to `last`.
template <typename Enum>
Enum readEnum(QDataStream& stream, Enum last)
{
    const auto number = readNumber<quint32>(stream);
    if (number <= static_cast<quint32>(last))
        return static_cast<Enum>(number);
    stream.setStatus(QDataStream::ReadCorruptData);
    return {};
}

QString readText(QDataStream& stream);

void writeDictionary(QDataStream& stream, const Arvo::Dictionary& dictionary);
Arvo::Dictionary readDictionary(QDataStream& stream);

/// Sets the stream to WriteFailed for a value of another type than CustomMetadata allows.
void writeMetadata(QDataStream& stream, const CustomMetadata& metadata);
CustomMetadata readMetadata(QDataStream& stream);

} // namespace IpcFields
