#pragma once

#include <arvo/Dictionary.h>
#include <arvo/MetadataTags.h>

#include <QDataStream>

#include <optional>
#include <string>

namespace CeUtils {

/// The table that holds a dictionary in the saver protocol and in the feature-toggle file.
inline constexpr char kSettingsTableName[] = "settings";

/// Empty when the Lua text does not assign a dictionary to that name.
std::optional<Arvo::Dictionary> readDictionary(const std::string& tableName, const std::string& luaText);

} // namespace CeUtils

/// A dictionary travels as one QString of Lua text.
QDataStream& operator<<(QDataStream& stream, const Arvo::Dictionary& dictionary);
/// Replaces every entry. Unreadable text leaves the dictionary empty and the stream at ReadCorruptData.
QDataStream& operator>>(QDataStream& stream, Arvo::Dictionary& dictionary);

/// A tag id travels as a signed 32-bit integer.
QDataStream& operator<<(QDataStream& stream, Arvo::Metadata::TagId tag);
QDataStream& operator>>(QDataStream& stream, Arvo::Metadata::TagId& tag);
