/*
 * Turns a Value into Lua source text by recursion: expression picks the form by type, table lays
 * out arrays and dictionaries over several lines, and field writes one item and calls expression
 * again one level deeper. The output is meant to be read back by Lua, so names, bytes and numbers
 * are spelled such that the language gives back the same content. Byte arrays are written as
 * strings, so their type is not kept.
 */
#include "engine/framework/LuaWriter.h"

#include <arvo/Dictionary.h>
#include <arvo/LuaSerializer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace Arvo {

namespace {

// Reserved words look like identifiers, but Lua rejects them as bare keys, so they are written as
// ["end"].
constexpr auto kKeywords = std::to_array<std::string_view>(
    {"and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
     "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"});

bool isIdentifier(std::string_view name)
{
    // Spelled out as ASCII ranges because the functions of the C library depend on the locale.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    const auto isLetterOrDigit = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); };
    return !name.empty() && isLetter(name.front()) && std::ranges::all_of(name, isLetterOrDigit)
           && std::ranges::find(kKeywords, name) == kKeywords.end();
}

std::string quoted(std::string_view bytes)
{
    std::string text = "\"";
    // Unsigned, since a negative char would be printed with more than two hexadecimal digits.
    for (const unsigned char byte : bytes) {
        if (byte < ' ' || byte > '~') {
            std::array<char, sizeof("\\xFF")> escape{};
            // Lua reads exactly two digits after \x, so a digit that follows in the text is not
            // drawn into the escape. The two bytes C3 A9 become \xC3\xA9.
            std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
            text += escape.data();
            continue;
        }
        if (byte == '"' || byte == '\\')
            text += '\\';
        text += static_cast<char>(byte);
    }
    return text + '"';
}

std::string doubleLiteral(double number)
{
    // Lua has no literals for these, but its division always works on floats, so 0/0 and 1/0
    // evaluate to them.
    if (std::isnan(number))
        return "0/0";
    if (std::isinf(number))
        return number > 0 ? "1/0" : "-1/0";

    std::array<char, 32> digits{};
    // to_chars gives the shortest digits that read back as the same double, and ignores the
    // locale. For 2.0 it gives "2", which needs the ".0" below.
    const std::string text(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr);
    // Without a point or an exponent it would be read back as an integer.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

// Declared ahead because field and table call it for nested values.
std::string expression(const Value& value, int depth);

std::string field(const Value& element, int depth)
{
    return expression(element, depth);
}

std::string field(const Dictionary::Entry& entry, int depth)
{
    const auto& [key, value] = entry;
    // A key such as width stays bare, while "my key" becomes ["my key"].
    return (isIdentifier(key) ? key : '[' + quoted(key) + ']') + " = " + expression(value, depth);
}

// The item type of the container selects the overload of field: plain elements for arrays, keyed
// entries for dictionaries.
template <typename Container>
std::string table(const Container& container, int depth)
{
    if (container.Count() == 0)
        return "{}";

    std::string text = "{\n";
    // Items stand one tab deeper than the closing brace. Lua allows the comma after the last one.
    for (const auto& item : container)
        text += std::string(depth + 1, '\t') + field(item, depth + 1) + ",\n";
    return text + std::string(depth, '\t') + '}';
}

std::string expression(const Value& value, int depth)
{
    switch (value.Type()) {
    case Value::kBool:
        return value.AsBool() ? "true" : "false";
    case Value::kInt:
        return std::to_string(value.AsInt());
    case Value::kUnsignedInt:
        return std::to_string(value.AsUnsignedInt());
    case Value::kDouble:
        return doubleLiteral(value.AsDouble());
    case Value::kString:
    case Value::kCString:
        return quoted(value.StringRepr());
    case Value::kByteArray:
        return quoted({reinterpret_cast<const char*>(value.AsByteArray().Bytes()), value.AsByteArray().Count()});
    case Value::kArray:
        return table(value.AsValueArray(), depth);
    case Value::kDictionary:
        return table(value.AsDictionary(), depth);
    case Value::kInvalid:
        break;
    }
    return "nil";
}

} // namespace

std::string ToLuaExpression(const Value& value)
{
    return expression(value, 0);
}

void LuaSerializer::Write(const std::string& name, const Value& value, std::string& text) const
{
    // Replaces what `text` held. The name goes in as it is, so it must be a valid Lua variable
    // name for the line to parse.
    text = name + " = " + ToLuaExpression(value) + '\n';
}

} // namespace Arvo
