#include "utils/correction/CEStreaming.h"

#include <arvo/LuaSerializer.h>

#include <QString>

#include <memory>

std::optional<Arvo::Dictionary> CeUtils::readDictionary(const std::string& tableName, const std::string& luaText)
{
    const std::unique_ptr<const Arvo::Value> value(Arvo::LuaSerializer().Read(tableName, luaText));
    if (!value || value->Type() != Arvo::Value::kDictionary)
        return std::nullopt;
    return value->AsDictionary();
}

QDataStream& operator<<(QDataStream& stream, const Arvo::Dictionary& dictionary)
{
    std::string text;
    Arvo::LuaSerializer().Write(CeUtils::kSettingsTableName, dictionary, text);
    return stream << QString::fromStdString(text);
}

QDataStream& operator>>(QDataStream& stream, Arvo::Dictionary& dictionary)
{
    dictionary = {};
    QString text;
    stream >> text;
    // ReadPastEnd must stand: on a socket it only means that the rest has yet to arrive.
    if (stream.status() != QDataStream::Ok)
        return stream;

    if (auto received = CeUtils::readDictionary(CeUtils::kSettingsTableName, text.toStdString()))
        dictionary = std::move(*received);
    else
        stream.setStatus(QDataStream::ReadCorruptData);
    return stream;
}

QDataStream& operator<<(QDataStream& stream, Arvo::Metadata::TagId tag)
{
    return stream << static_cast<qint32>(tag);
}

QDataStream& operator>>(QDataStream& stream, Arvo::Metadata::TagId& tag)
{
    qint32 number = 0;
    stream >> number;
    tag = static_cast<Arvo::Metadata::TagId>(number);
    return stream;
}
