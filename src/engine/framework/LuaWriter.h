#pragma once

#include <arvo/Value.h>

#include <string>

namespace Arvo {

/// The Lua expression for a value. It is pure ASCII, so it survives any change of encoding on its way.
std::string ToLuaExpression(const Value& value);

} // namespace Arvo
