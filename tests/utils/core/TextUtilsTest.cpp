/*
 * Checks the rounding, splitting, set lookup, trimming and wide-string copying helpers on edge
 * values, each input set against its expected result.
 */
#include "utils/core/TextUtils.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace ARVO_Brisav4;

TEST(TextUtils, RoundsHalvesAwayFromZero)
{
    // A negative precision counts as 0, so -2.5 becomes -3. The double nearest to 1.005 lies just
    // below it and gives 1, while the one nearest to 1.235 lies just above it and gives 1.24.
    const std::tuple<double, int, double> cases[] = {{2.5, 0, 3},      {-2.5, -1, -3}, {1.23456, 2, 1.23},
                                                     {1.235, 2, 1.24}, {1.005, 2, 1},  {-1.23456, 3, -1.235},
                                                     {1.2, 2, 1.2},    {0, 3, 0},      {1e12 + 0.5, 0, 1e12 + 1}};
    for (const auto& [value, precision, rounded] : cases)
        EXPECT_EQ(roundWithPrecision(value, precision), rounded) << value;
    EXPECT_TRUE(std::isnan(roundWithPrecision(NAN, 2)));
}

TEST(TextUtils, SplitsTrimsAndCopiesAtTheEdges)
{
    EXPECT_THAT(splitString("a,,b,", ','), testing::UnorderedElementsAre("a", "", "b"));
    EXPECT_TRUE(isStringInSet("JPEG", {"jpeg"}));
    EXPECT_FALSE(isStringInSet("jpeg", {"JPEG"}));

    for (auto [text, trimmed] : {std::pair<std::wstring, std::wstring>{L" \t\v", L""}, {L"\n a b\f\r", L"a b"}}) {
        trim(text);
        EXPECT_EQ(text, trimmed);
    }
    // The limit counts characters without the terminator, so 2 keeps "ab".
    EXPECT_STREQ(convertWCharArraytoLPWSTR(L"abc", 2).get(), L"ab");
}
