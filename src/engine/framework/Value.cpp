/*
 * Holds one value of several types in a variant and converts it on request. The accessors set an
 * optional flag and return zero, false, null or an empty container when the type does not fit, so
 * they can be called without a check. Arrays, byte arrays and dictionaries sit behind shared
 * pointers to const, so copies of a value share them. Text is printed as it is by StringRepr,
 * everything else as a Lua expression.
 */
#include <arvo/Value.h>

#include "engine/framework/LuaWriter.h"

#include <arvo/Dictionary.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace Arvo {

namespace {

// Returns `success` so that callers can set the flag and branch on it in one expression.
bool report(bool* ok, bool success)
{
    if (ok)
        *ok = success;
    return success;
}

// Goes through double, which holds each int and unsigned exactly. 2.5 gives 3 and -2.5 gives -3,
// as std::round moves halves away from zero.
template <typename Integer>
Integer toInteger(const Value& value, bool* ok)
{
    using Limits = std::numeric_limits<Integer>;
    bool isNumber = false;
    const double number = std::round(value.AsDouble(&isNumber));
    // Checked before the cast, because casting a double out of range is undefined. NaN fails both
    // comparisons.
    const bool fits = isNumber && number >= Limits::min() && number <= Limits::max();
    return report(ok, fits) ? static_cast<Integer>(number) : 0;
}

template <typename Container, typename Variant>
const Container& containerIn(const Variant& data, bool* ok)
{
    // Static, so that the returned reference stays valid; it is shared by all failed reads of this
    // container type.
    static const Container empty;
    const auto* pointer = std::get_if<std::shared_ptr<const Container>>(&data);
    // A value that was moved from has its type still, but no container.
    return report(ok, pointer && *pointer) ? **pointer : empty;
}

} // namespace

Value::Value(bool value)
    : m_data(value)
{}

Value::Value(int value)
    : m_data(value)
{}

Value::Value(unsigned value)
    : m_data(value)
{}

Value::Value(double value)
    : m_data(value)
{}

Value::Value(std::string text)
    : m_data(std::move(text))
{}

Value::Value(const char* text)
{
    // A null pointer leaves the data in its default state.
    if (text)
        m_data = CString{text};
}

Value::Value(ValueArray array)
    : m_data(std::make_shared<const ValueArray>(std::move(array)))
{}

Value::Value(ByteArray bytes)
    : m_data(std::make_shared<const ByteArray>(std::move(bytes)))
{}

Value::Value(Dictionary dictionary)
    : m_data(std::make_shared<const Dictionary>(std::move(dictionary)))
{}

bool Value::AsBool(bool* ok) const
{
    // std::get throws on another type, so it must come after the check.
    return report(ok, Type() == kBool) && std::get<bool>(m_data);
}

int Value::AsInt(bool* ok) const
{
    return toInteger<int>(*this, ok);
}

unsigned Value::AsUnsignedInt(bool* ok) const
{
    return toInteger<unsigned>(*this, ok);
}

double Value::AsDouble(bool* ok) const
{
    // Set first and taken back in the default case, which spares each numeric case a report.
    report(ok, true);
    switch (Type()) {
    case kInt:
        return std::get<int>(m_data);
    case kUnsignedInt:
        return std::get<unsigned>(m_data);
    case kDouble:
        return std::get<double>(m_data);
    default:
        report(ok, false);
        return 0;
    }
}

const char* Value::AsCStr(bool* ok) const
{
    // The pointer leads into this value's own string, so it lasts no longer than that string.
    return report(ok, text()) ? text()->c_str() : nullptr;
}

const ValueArray& Value::AsValueArray(bool* ok) const
{
    return containerIn<ValueArray>(m_data, ok);
}

const ByteArray& Value::AsByteArray(bool* ok) const
{
    return containerIn<ByteArray>(m_data, ok);
}

const Dictionary& Value::AsDictionary(bool* ok) const
{
    return containerIn<Dictionary>(m_data, ok);
}

std::string Value::StringRepr() const
{
    if (!IsValid())
        return {};
    return text() ? *text() : ToLuaExpression(*this);
}

bool Value::operator==(const Value& other) const
{
    // Comes before the type check so that the two kinds of text compare by content. Numbers get no
    // such treatment: the int 1 and the double 1.0 differ.
    if (text() && other.text())
        return *text() == *other.text();
    if (Type() != other.Type())
        return false;

    switch (Type()) {
    case kBool:
        return AsBool() == other.AsBool();
    case kArray:
        return AsValueArray() == other.AsValueArray();
    case kByteArray:
        return AsByteArray() == other.AsByteArray();
    case kDictionary:
        return AsDictionary() == other.AsDictionary();
    default:
        // Numbers of the same type are left here, and invalid values, which both read as 0 and so
        // are equal.
        return AsDouble() == other.AsDouble();
    }
}

const std::string* Value::text() const
{
    const auto* cString = std::get_if<CString>(&m_data);
    return cString ? &cString->text : std::get_if<std::string>(&m_data);
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    return stream << ToLuaExpression(value);
}

} // namespace Arvo
