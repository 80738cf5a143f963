/*
 * Checks that settings written as Lua text read back unchanged, and that reading accepts plain
 * data but refuses code and texts that would exhaust it. The read helper turns a refusal into an
 * invalid Value, and roundTrip writes a value and reads it back under the same variable name.
 */
#include <arvo/LuaSerializer.h>

#include "support/Sandbox.h"

#include <arvo/Dictionary.h>

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>

namespace Arvo {
namespace {

using namespace std::string_literals;

/// Invalid when the text is refused.
Value read(const std::string& text)
{
    const std::unique_ptr<const Value> value(LuaSerializer().Read("settings", text));
    return value ? *value : Value();
}

Value roundTrip(const Value& value)
{
    std::string text;
    LuaSerializer().Write("settings", value, text);
    return read(text);
}

// Among the traps are a double that looks whole, a number above INT_MAX, a Lua keyword and an
// empty string as keys, and "]]", which would end a long string. In \0001 the octal escape is \000
// and the 1 stands for itself, so a NUL followed by a digit must survive.
const Dictionary kEveryKind{
    {"whole double", 1.0},
    {"int", 40},
    {"lowest", INT_MIN},
    {"large", UINT_MAX},
    {"third", 1.0 / 3},
    {"tiny", -2.5e-300},
    {"infinite", std::numeric_limits<double>::infinity()},
    {"end", true},
    {"", false},
    {"path", "/home/Zoé/写真/\"a\\b\"]].icc"},
    {"controls", "line\r\nzero\0001\xFF"s},
    {"nested", Dictionary{{"empty", Dictionary()}, {"list", ValueArray({1, 2.0, "three"})}}},
};

TEST(LuaSerializer, KeepsTypesAndContent)
{
    EXPECT_EQ(roundTrip(kEveryKind), kEveryKind);
    EXPECT_EQ(roundTrip(1.0).Type(), Value::kDouble);
    EXPECT_EQ(roundTrip(40).Type(), Value::kInt);
}

TEST(LuaSerializer, IgnoresADecimalCommaLocale)
{
    // Few machines have such a locale installed, so the test compiles one that defines nothing else.
    const auto folder = TestSupport::newScratchFolder();
    std::ofstream(folder / "source") << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3\n"
                                        "END LC_NUMERIC\n";
    const std::string command = "cd '" + folder.string() + "' && localedef -c -i ./source ./comma 2>/dev/null";
    [[maybe_unused]] const int warnedOfMissingCategories = std::system(command.c_str());
    setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "comma"));
    // Proves that the locale is in force; otherwise the checks below could pass without testing
    // anything.
    ASSERT_EQ(std::to_string(1.5), "1,500000");

    EXPECT_EQ(roundTrip(kEveryKind), kEveryKind);
    // The comma must still separate two ints, not form 1.5.
    EXPECT_EQ(read("settings = {1,5}"), ValueArray({1, 5}));
    EXPECT_EQ(std::to_string(1.5), "1,500000");
}

TEST(LuaSerializer, ReadsHandWrittenText)
{
    EXPECT_EQ(read("\xEF\xBB\xBF-- A preset\r\nother = 1\r\nsettings = {\r\n\tA = 0x10;\r\n\t['B'] = [[x]],\r\n}\r\n"),
              (Dictionary{{"A", 16}, {"B", "x"}}));
}

TEST(LuaSerializer, RefusesWhatIsNotPlainData)
{
    // A list may neither mix with named entries nor start at 2, and "\x1BLua" opens a precompiled
    // chunk.
    const std::string texts[]{
        "",
        "other = {}",
        "settings = {",
        "settings = {f = function() end}",
        "settings = {[true] = 1}",
        "settings = {1, a = 2}",
        "settings = {[2] = 1}",
        "settings = {} os.exit(1)",
        "settings = {a = ('x'):rep(2)}",
        "settings = load('return {}')()",
        "\x1BLuaT",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(read(text), Value()) << text;
}

TEST(LuaSerializer, StopsTextThatWouldExhaustIt)
{
    // Some of these stay small inside Lua but grow when copied out: 30 levels of shared tables
    // unfold into 2^30, and 3000 references to one string of 2^17 characters into about 393 MB.
    // The last text is valid and is refused for its length.
    const std::string texts[]{
        "settings = {} while true do end",
        "settings = 'x' for i = 1, 40 do settings = settings .. settings end",
        "local function f() return 1 + f() end settings = f()",
        "settings = {} settings.self = settings",
        "settings = {} for i = 1, 30 do settings = {settings, settings} end",
        "local s = 'x' for i = 1, 17 do s = s .. s end settings = {} for i = 1, 3000 do settings[i] = s end",
        "settings = " + std::string(10'000, '{') + std::string(10'000, '}'),
        "settings = {}" + std::string(1 << 20, ' '),
    };
    for (const std::string& text : texts)
        EXPECT_FALSE(read(text).IsValid()) << text.substr(0, 80);
}

} // namespace
} // namespace Arvo
