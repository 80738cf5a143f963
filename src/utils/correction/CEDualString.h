#pragma once

#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace Arvo {
class Value;
}

/// An immutable text held both as UTF-8, for the engine, and as a QString. Copies share it, on any thread.
class CCEDualString
{
public:
    CCEDualString();
    CCEDualString(const char* text);
    CCEDualString(const std::string& text);
    CCEDualString(const QString& text);
    // Declared so that a move copies too: no handle is ever without its text.
    CCEDualString(const CCEDualString&) = default;
    CCEDualString& operator=(const CCEDualString&) = default;

    const std::string& ascii() const { return m_texts->utf8; }
    const QString& unicode() const { return m_texts->unicode; }
    const char* c_str() const { return ascii().c_str(); }
    bool isEmpty() const { return ascii().empty(); }

    operator const std::string&() const { return ascii(); }
    operator std::string_view() const { return ascii(); }
    operator const QString&() const { return unicode(); }

    /// Case-sensitive, up to the first zero byte. False for a value that is not a text.
    bool isEqualTo(const Arvo::Value& value) const;

private:
    struct Texts
    {
        std::string utf8;
        QString unicode;
    };

    std::shared_ptr<const Texts> m_texts;
};
