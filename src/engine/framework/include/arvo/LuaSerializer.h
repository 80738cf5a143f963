#pragma once

#include <arvo/Value.h>

#include <string>

namespace Arvo {

enum class LuaSyntaxMode { Standard = 0 };

/// Values as Lua text of the form `name = value`, whatever the locale. Keeps no state, so any thread may call it.
///
/// Bools, ints, doubles, texts, arrays and dictionaries survive a round trip. Lua has no other types: an unsigned
/// number comes back as an int where it fits, bytes come back as text, and an empty array as an empty dictionary.
/// Nor do its tables have an order, so keys come back sorted.
class LuaSerializer
{
public:
    explicit LuaSerializer(LuaSyntaxMode = LuaSyntaxMode::Standard) {}

    /// Replaces `text`. The name must be a Lua identifier.
    void Write(const std::string& name, const Value& value, std::string& text) const;

    /// The value that the text assigns to the name, owned by the caller; null when there is none or the text is bad.
    /// The text may come from anywhere: it sees no library, and its size, steps, memory and depth are limited.
    [[nodiscard]] const Value* Read(const std::string& name, const std::string& text) const;
};

} // namespace Arvo
