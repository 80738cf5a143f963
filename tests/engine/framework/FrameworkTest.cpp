/*
 * Pins down edge cases of the framework's basic types: when values are equal or convertible, where
 * merged dictionary entries land, how a pixel buffer reports failure, and how nested progress is
 * scaled and cancelled.
 */
#include <arvo/Dictionary.h>
#include <arvo/PixelData.h>
#include <arvo/Progress.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Arvo {
namespace {

TEST(Value, ComparesTypeAndContent)
{
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(0), Value());
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value("px"), Value(std::string("px")));
    EXPECT_NE(Value(Dictionary{{"a", 1}}), Value(Dictionary{{"a", 2}}));
}

TEST(Value, ConvertsNumbersOnlyWhereTheyFit)
{
    bool ok = false;
    EXPECT_EQ(Value(39.6).AsInt(&ok), 40);
    EXPECT_TRUE(ok);
    // In turn negative, too large for 32 bits, text that looks like a number, and no value. A
    // failed conversion returns 0 and clears the flag.
    for (const Value& value : {Value(-1), Value(1e12), Value("1"), Value()}) {
        EXPECT_EQ(value.AsUnsignedInt(&ok), 0U);
        EXPECT_FALSE(ok) << value;
    }
}

TEST(Dictionary, MergedEntriesWinAndKeysKeepTheirPlace)
{
    Dictionary dictionary{{"b", 1}, {"gone", 1}, {"a", 2}};
    dictionary.RemoveValueForKey("gone");
    dictionary.AddEntriesFromDictionary(Dictionary{{"c", 3}, {"b", "new"}});

    // Overwriting "b" keeps its first place although its type changes; the new key "c" goes to the
    // end.
    EXPECT_EQ(std::vector(dictionary.begin(), dictionary.end()),
              (std::vector<Dictionary::Entry>{{"b", "new"}, {"a", 2}, {"c", 3}}));
    EXPECT_FALSE(dictionary.GetValueForKey("gone").IsValid());
    EXPECT_EQ(dictionary.GetInt("b", 7), 7);
}

TEST(PixelData, ReportsWhatItCannotAllocate)
{
    EXPECT_EQ(PixelData(SampleType::UInt8, SampleLayout::Undefined, 4, 4).GetStatus(), PixelData::kInvalidArgument);
    EXPECT_EQ(PixelData(SampleType::UInt8, SampleLayout::RGB, -4, -4).GetStatus(), PixelData::kInvalidArgument);

    // At 16 bytes a pixel this needs about 2^66 bytes, so a size computed in 64 bits would wrap.
    const PixelData absurd(SampleType::Float32, SampleLayout::BGRA, INT_MAX, INT_MAX);
    EXPECT_EQ(absurd.GetStatus(), PixelData::kOutOfMemory);
    EXPECT_TRUE(absurd.GetSize().IsEmpty());
}

TEST(Progress, StagesAddUpAndNeverGoBack)
{
    struct : Testable
    {
        bool cancelled = false;
        bool IsCancelled() const override { return cancelled; }
    } test;
    std::vector<double> fractions;
    ProgressWithCallback whole([&](double, double fraction) { fractions.push_back(fraction); }, &test);
    // Maps 0 to 1 onto the upper half of the whole: 0.5 becomes 0.75, 0.25 would be 0.625 and is
    // dropped as a step back, and 3.0 is held at 1.0.
    SubProgress secondHalf(&whole, 0.5, 1);

    for (const double fraction : {0.5, 0.25, 3.0})
        secondHalf.Report(fraction);
    EXPECT_EQ(fractions, (std::vector{0.75, 1.0}));

    EXPECT_FALSE(secondHalf.IsCancelled());
    test.cancelled = true;
    EXPECT_TRUE(secondHalf.IsCancelled());
}

} // namespace
} // namespace Arvo
