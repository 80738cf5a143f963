/*
 * Checks how a log line is built: the function name taken from the compiler's signature, the text
 * of failed assertions, and the excerpt that shortens and escapes foreign text. Small static
 * functions call the logging macros, and a capture object collects the finished lines, so name and
 * message are checked together. The excerpt cases work around the length limit and with characters
 * that could break a line.
 */
#include "utils/core/Log.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

using namespace ARVO_Brisav4;

TEST(Log, PrefixIsTheQualifiedNameOfTheFunction)
{
    // The signatures include traps for a simple cut at a space or a parenthesis: spaces and colons
    // inside template arguments, parentheses in operator() and in a function parameter, and the
    // space in "operator bool", which does not follow a return type. The spellings of an unnamed
    // namespace become one, and a lambda counts as its enclosing function.
    const std::pair<const char*, const char*> cases[] = {
        {"int main(int, char**)", "main"},
        {"ARVO_Brisav4::CSettings::CSettings()", "ARVO_Brisav4::CSettings::CSettings"},
        {"static const std::map<int, a::b>& a::B::c(std::function<void(int)>) const", "a::B::c"},
        {"bool {anonymous}::helper(const QString&)", "`anonymous-namespace'::helper"},
        {"void a::(anonymous namespace)::helper()", "a::`anonymous-namespace'::helper"},
        {"Queue::start()::<lambda(int)>", "Queue::start"},
        {"static T& Singleton<T>::instance() [with T = a::B]", "Singleton<T>::instance"},
        {"QDataStream& Arvo::operator<<(QDataStream&, int)", "Arvo::operator<<"},
        {"bool a::B::operator()(int) const", "a::B::operator()"},
        {"a::B::operator bool() const", "a::B::operator bool"},
    };
    for (const auto& [signature, name] : cases)
        EXPECT_EQ(LogDetail::functionName(signature), name);
}

// The first assertion leaves with -1 when it fails, while the second only logs and lets the
// division go on. So -4 gives -1 and one line, and 5 gives 2 and one line.
static int half(int value)
{
    ASSERT_X_RETURN_VALUE(value >= 0, -1);
    // The values after the condition are joined into one message, here "Odd: 5 é" for 5.
    ASSERT_X(value % 2 == 0, "Odd: ", value, QString(" é"));
    return value / 2;
}

TEST(Log, FailedAssertionsAreLoggedAndRecover)
{
    const TestSupport::LogCapture log;
    EXPECT_EQ(half(4), 2);
    EXPECT_EQ(half(-4), -1);
    EXPECT_EQ(half(5), 2);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_THAT(log.lines()[0].toStdString(),
                testing::MatchesRegex("half: ASSERT_X_RETURN_VALUE in LogTest.cpp line [0-9]+:Bug!!!"));
    EXPECT_TRUE(log.lines()[1].endsWith("Odd: 5 é"));
}

static void announce()
{
    LOG_INFO("called");
}

static void named()
{
    // The given name also reaches the lambda below, which lies in its scope, but not announce(),
    // which is a function of its own even though it is called from here.
    LOG_FUNCTION_NAME("Page::Impl::named");
    ASSERT_X(false, "inside");
    [] { LOG_INFO("from a lambda"); }();
    announce();
}

TEST(Log, AGivenFunctionNameHoldsForTheLinesOfThatFunctionAlone)
{
    const TestSupport::LogCapture log;
    named();
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(log.lines()[0].startsWith("Page::Impl::named: ASSERT_X in LogTest.cpp line "));
    EXPECT_EQ(log.lines()[1], "Page::Impl::named: from a lambda");
    EXPECT_EQ(log.lines()[2], "announce: called");
}

TEST(Log, AnExcerptKeepsTextUpToItsLengthAndCountsTheRest)
{
    const QString whole(kLongestLoggedText, 'a');
    EXPECT_EQ(logExcerpt(whole), whole);

    const QString longer = whole + "bcd";
    EXPECT_EQ(logExcerpt(longer), whole + " [and 3 more characters]");

    // A character outside the basic plane that straddles the limit goes whole into the rest.
    const QString straddling = whole.chopped(1) + QString::fromUcs4(U"\U0001F4F7") + "e";
    // One unit is free before the limit but the character needs two, so it is not split. Its two
    // units and the "e" make the 3 that are counted.
    EXPECT_EQ(logExcerpt(straddling), whole.chopped(1) + " [and 3 more characters]");
}

TEST(Log, AnExcerptCannotBeginALineOfItsOwn)
{
    const std::pair<QString, QString> cases[] = {
        {"plain, é and \\n as written", "plain, é and \\n as written"},
        {"a\nb\r\nc\td", "a\\nb\\r\\nc\\td"},
        {QString("bell\a, escape\x1b[2J, delete\x7f"), "bell\\x07, escape\\x1B[2J, delete\\x7F"},
        {QString("next") + QChar(0x85) + "line" + QChar(0x2028) + "and" + QChar(0x2029),
         "next\\x85line\\u2028and\\u2029"},
        {QString("nul") + QChar(0) + "end", "nul\\x00end"},
    };
    for (const auto& [text, logged] : cases)
        EXPECT_EQ(logExcerpt(text), logged);

    // The cut and the count go by what was sent.
    const QString cut = logExcerpt(QString(kLongestLoggedText - 1, 'a') + "\n\n\n");
    // The limit is reached with the first newline, which is written as two characters, hence the
    // extra 1. The other two newlines are the ones counted as the rest.
    EXPECT_EQ(cut.size(), kLongestLoggedText + 1 + QString(" [and 2 more characters]").size());
    EXPECT_TRUE(cut.endsWith("a\\n [and 2 more characters]")) << cut.right(40).toStdString();
}
