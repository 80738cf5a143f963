/*
 * Runs a short Lua text in a fresh interpreter and copies one of its global variables into a
 * Value. Read calls read, which runs evaluate in protected mode, so that Lua's errors come back as
 * a status, and then lets Converter walk the result left on the Lua stack. Failures along the way
 * become an Exception, which Read logs and turns into a null pointer. No Lua library is opened, so
 * the text has the bare language and no functions such as print. Limits on text, memory, steps,
 * depth and values bound the work.
 */
#include <arvo/Dictionary.h>
#include <arvo/Exception.h>
#include <arvo/Logging.h>
#include <arvo/LuaSerializer.h>

#include <lua.hpp>

#include <clocale>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace Arvo {

namespace {

// A preset takes a few kilobytes and a few hundred steps. One step can copy or compare a whole text, so the worst
// case is the product of the limits on steps and memory.
constexpr std::size_t kMaxTextBytes = 256 * 1024;
constexpr std::size_t kMaxMemoryBytes = 1024 * 1024;
constexpr int kMaxSteps = 20'000;
// The outermost table has depth 1, so 32 nested tables pass and a 33rd is refused.
constexpr int kMaxDepth = 32;
constexpr int kMaxValues = 10'000;

/// Lua parses numbers with the C library, which follows the thread's locale.
class ScopedCLocale
{
public:
    ScopedCLocale() = default;
    // The member initializer has switched the thread's locale and kept the one before, which has
    // to be restored on the same thread.
    ~ScopedCLocale() { uselocale(m_previous); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    static locale_t cLocale()
    {
        // Created once and never freed, since any thread may be using it.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

    locale_t m_previous = uselocale(cLocale());
};

// Lua's allocator, with a running total kept in `bytesInUse`. With 1,000,000 bytes in use, growing
// a block from 100,000 to 150,000 is refused: the others hold 900,000, which leaves 148,576 of the
// limit.
void* allocateWithinLimit(void* bytesInUse, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto& used = *static_cast<std::size_t*>(bytesInUse);
    // For a new block Lua passes a code for the kind of object as the old size, so it must not be
    // subtracted.
    const std::size_t others = used - (block ? oldSize : 0);
    if (newSize == 0) {
        std::free(block);
        used = others;
        return nullptr;
    }
    // When this fails, the old block is still valid and still counted, as Lua expects.
    void* resized = newSize <= kMaxMemoryBytes - others ? std::realloc(block, newSize) : nullptr;
    if (resized)
        used = others + newSize;
    return resized;
}

struct Request
{
    const std::string& name;
    const std::string& text;
};

/// Runs the text and returns the named variable. Lua reports errors with longjmp, so this holds no C++ object.
int evaluate(lua_State* lua)
{
    const auto* request = static_cast<const Request*>(lua_touserdata(lua, 1));
    std::string_view text = request->text;
    if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF"; text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    // Mode "t" accepts source text and refuses precompiled chunks.
    if (luaL_loadbufferx(lua, text.data(), text.size(), "=text", "t") != LUA_OK)
        return lua_error(lua);
    // The count hook fires after kMaxSteps instructions, and its first call raises the error that
    // ends an endless loop.
    lua_sethook(
        lua, [](lua_State* state, lua_Debug*) { luaL_error(state, "too many steps"); }, LUA_MASKCOUNT, kMaxSteps);
    lua_call(lua, 0, 0);
    // Looked up here and not in read, because it can raise an error and so needs the protected
    // call.
    lua_getglobal(lua, request->name.c_str());
    return 1;
}

/// Copies Lua data into values, using only calls that raise no Lua error. Throws on anything that is not plain data.
/// Tables can hold themselves or share their parts, so the copy has limits of its own.
class Converter
{
public:
    // The state must outlive the converter, and the value to convert must be on top of its stack.
    explicit Converter(lua_State* lua)
        : m_lua(lua)
    {}

    Value convertTop(int depth = 0)
    {
        // Counts visits and not distinct tables: a table that is reached by two paths counts
        // twice. This stops small texts whose shared parts would multiply when copied.
        if (++m_values > kMaxValues)
            throw Exception("too many values");

        switch (lua_type(m_lua, -1)) {
        case LUA_TBOOLEAN:
            return lua_toboolean(m_lua, -1) != 0;
        case LUA_TNUMBER:
            return number();
        case LUA_TSTRING:
            return textAt(-1);
        case LUA_TTABLE:
            return table(depth + 1);
        default:
            throw Exception(std::string("found ") + luaL_typename(m_lua, -1) + " in place of data");
        }
    }

private:
    Value number() const
    {
        // Integers take the narrowest fit: 5 becomes an int, 3000000000 an unsigned, and
        // 5000000000 falls through to a double. The float 5.0 stays a double.
        if (lua_isinteger(m_lua, -1)) {
            const lua_Integer integer = lua_tointeger(m_lua, -1);
            if (std::in_range<int>(integer))
                return static_cast<int>(integer);
            if (std::in_range<unsigned>(integer))
                return static_cast<unsigned>(integer);
        }
        return lua_tonumber(m_lua, -1);
    }

    std::string textAt(int index)
    {
        std::size_t length = 0;
        // lua_tolstring would change a number in place into a string, which breaks lua_next when
        // it is a key. Callers therefore check for a string first.
        const char* text = lua_tolstring(m_lua, index, &length);
        // The total covers keys and values of the whole conversion, so repeated references to one
        // long string add up.
        if ((m_textBytes += length) > kMaxTextBytes)
            throw Exception("too much text");
        return {text, length};
    }

    Value table(int depth)
    {
        constexpr int kKeyAndValue = 2;
        if (depth > kMaxDepth || !lua_checkstack(m_lua, kKeyAndValue))
            throw Exception("tables are nested too deeply");

        std::map<std::string, Value> named;
        std::map<lua_Integer, Value> numbered;
        // lua_next takes the key from the top and pushes the next key and its value. Popping just
        // the value leaves the key there for the next round.
        for (lua_pushnil(m_lua); lua_next(m_lua, -2); lua_pop(m_lua, 1)) {
            Value value = convertTop(depth);
            if (lua_type(m_lua, -2) == LUA_TSTRING)
                named.emplace(textAt(-2), std::move(value));
            else if (lua_isinteger(m_lua, -2))
                numbered.emplace(lua_tointeger(m_lua, -2), std::move(value));
            else
                throw Exception("a key is neither a name nor an index");
        }

        // An empty table has neither names nor indices and becomes an empty dictionary, even if it
        // was written from an empty array.
        if (numbered.empty())
            return dictionaryOf(named);
        if (!named.empty())
            throw Exception("a table mixes names and indices");
        return arrayOf(numbered);
    }

    static Dictionary dictionaryOf(const std::map<std::string, Value>& named)
    {
        Dictionary dictionary;
        // The map yields its keys sorted, so the order does not depend on Lua's traversal, which
        // is unspecified.
        for (const auto& [key, value] : named)
            dictionary.SetValueForKey(key, value);
        return dictionary;
    }

    static ValueArray arrayOf(const std::map<lua_Integer, Value>& numbered)
    {
        std::vector<Value> values;
        for (const auto& [index, value] : numbered) {
            values.push_back(value);
            // Indices arrive in rising order and must run from 1. With keys 1 and 3, the second
            // value makes the size 2, which is not 3; an index of 0 fails at once.
            if (index != std::ssize(values))
                throw Exception("an array has a gap");
        }
        return ValueArray(std::move(values));
    }

    lua_State* m_lua;
    int m_values = 0;
    std::size_t m_textBytes = 0;
};

Value read(Request request)
{
    if (request.text.size() > kMaxTextBytes)
        throw Exception("the text is too long");

    const ScopedCLocale locale;
    // Declared before the state, so that it still exists while lua_close frees the blocks through
    // the allocator.
    std::size_t bytesInUse = 0;
    const std::unique_ptr<lua_State, decltype(&lua_close)> state(lua_newstate(allocateWithinLimit, &bytesInUse),
                                                                 lua_close);
    lua_State* lua = state.get();
    if (!lua)
        throw Exception("not enough memory");

    lua_pushcfunction(lua, evaluate);
    lua_pushlightuserdata(lua, &request);
    if (lua_pcall(lua, 1, 1, 0) != LUA_OK)
        throw Exception(lua_type(lua, -1) == LUA_TSTRING ? lua_tostring(lua, -1) : "unknown error");
    return Converter(lua).convertTop();
}

} // namespace

const Value* LuaSerializer::Read(const std::string& name, const std::string& text) const
{
    try {
        // Nothing here keeps the new value; it is the caller's to delete.
        return new Value(read({name, text}));
    } catch (const Exception& exception) {
        ARVO_LOG(Warning, "Cannot read \"%s\" from Lua text: %s", name.c_str(), exception.what());
        return nullptr;
    }
}

} // namespace Arvo
