#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Arvo {

class ByteArray;
class Dictionary;
class ValueArray;

/// An immutable, typed value. Copies share their containers, so they are cheap and safe to hand to other threads.
///
/// Each accessor sets *ok to whether the value could be given as that type; otherwise it returns zero, null or an
/// empty container. The three number types convert into each other where the number fits.
class Value
{
public:
    enum ValueType {
        kInvalid = 0,
        kBool = 1,
        kInt = 2,
        kUnsignedInt = 3,
        kDouble = 4,
        kString = 5,
        kArray = 6,
        kByteArray = 7,
        kDictionary = 8,
        kCString = 9,
    };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(unsigned value);
    Value(double value);
    Value(std::string text);
    /// Copies the text. A null pointer gives an invalid value.
    Value(const char* text);
    Value(ValueArray array);
    Value(ByteArray bytes);
    Value(Dictionary dictionary);
    /// Keeps other pointers from turning into a bool.
    Value(const void*) = delete;

    ValueType Type() const { return static_cast<ValueType>(m_data.index()); }
    bool IsValid() const { return Type() != kInvalid; }

    bool AsBool(bool* ok = nullptr) const;
    /// Rounds a double to the nearest integer, as does AsUnsignedInt.
    int AsInt(bool* ok = nullptr) const;
    unsigned AsUnsignedInt(bool* ok = nullptr) const;
    double AsDouble(bool* ok = nullptr) const;
    /// Works on both text types. Like the references below, the result lives as long as this value.
    const char* AsCStr(bool* ok = nullptr) const;
    const ValueArray& AsValueArray(bool* ok = nullptr) const;
    const ByteArray& AsByteArray(bool* ok = nullptr) const;
    const Dictionary& AsDictionary(bool* ok = nullptr) const;

    /// A text as it stands, empty for an invalid value, and the Lua form of anything else.
    std::string StringRepr() const;

    /// Compares type and content: 1 differs from 1.0. The two text types count as one.
    bool operator==(const Value& other) const;

private:
    struct CString
    {
        std::string text;
    };

    const std::string* text() const;

    // In the order of ValueType.
    std::variant<std::monostate, bool, int, unsigned, double, std::string, std::shared_ptr<const ValueArray>,
                 std::shared_ptr<const ByteArray>, std::shared_ptr<const Dictionary>, CString>
        m_data;
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

class ValueArray
{
public:
    ValueArray() = default;
    explicit ValueArray(std::vector<Value> values)
        : m_values(std::move(values))
    {}

    std::size_t Count() const { return m_values.size(); }
    /// Invalid past the end.
    Value GetValueAtIndex(std::size_t index) const { return index < Count() ? m_values[index] : Value(); }

    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

    bool operator==(const ValueArray&) const = default;

private:
    std::vector<Value> m_values;
};

class ByteArray
{
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {}

    std::size_t Count() const { return m_bytes.size(); }
    const std::uint8_t* Bytes() const { return m_bytes.data(); }

    bool operator==(const ByteArray&) const = default;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace Arvo
