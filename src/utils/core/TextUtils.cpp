/*
 * Joins, splits, trims and copies text, measures XML and rounds numbers, with helpers that keep no
 * state. The trimming functions and appendCommaToNotEmptyString() change the caller's string,
 * while the others return a new value. The functions on std::string work byte by byte and know
 * nothing of multi-byte characters.
 */
#include "utils/core/TextUtils.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cwchar>
#include <sstream>

namespace ARVO_Brisav4 {
namespace {

constexpr wchar_t kWhiteSpace[] = L" \t\n\v\f\r";

} // namespace

void appendCommaToNotEmptyString(QString& text)
{
    if (!text.isEmpty())
        text += ", ";
}

QString unifyPresetName(const QString& group, const QString& title)
{
    return group + ' ' + title;
}

bool isXmlNestedDeeperThan(const QByteArray& xml, int levels)
{
    QXmlStreamReader reader(xml);
    // As the DOM reads it: a prefix that no namespace declares would stop this reader early, and the DOM not at all.
    reader.setNamespaceProcessing(false);
    for (int depth = 0; !reader.atEnd();) {
        reader.readNext();
        // For "<a><b/></a>" the depth reaches 2, so a limit of 1 gives true and a limit of 2 gives
        // false. Malformed text ends the loop, and the part before it decides.
        depth += int(reader.isStartElement()) - int(reader.isEndElement());
        if (depth > levels)
            return true;
    }
    return false;
}

double roundWithPrecision(double value, int precision)
{
    if (precision <= 0 || value == 0)
        return std::round(value);

    const double factor = std::pow(10.0, precision);
    double whole = 0;
    // 0.125 at 2 decimals becomes 12.5, split into 12 and 0.5; the half rounds to 1, and 13 / 100
    // gives 0.13.
    const double fraction = std::modf(value * factor, &whole);
    if (qFuzzyIsNull(fraction))
        return value;
    const double rounded = (whole + std::round(fraction)) / factor;
    // 0.29 * 100 falls just below 29 in binary and rounds back to 0.29; the caller's own value is
    // then returned, without noise from the division.
    return qFuzzyCompare(value, rounded) ? value : rounded;
}

std::unordered_set<std::string> splitString(const std::string& text, char delimiter)
{
    std::unordered_set<std::string> pieces;
    // "a,,b,a" split at commas gives "a", "b" and an empty piece: duplicates merge and the order
    // is lost.
    std::istringstream stream(text);
    for (std::string piece; std::getline(stream, piece, delimiter);)
        pieces.insert(piece);
    return pieces;
}

bool isStringInSet(std::string text, const std::unordered_set<std::string>& set)
{
    // The parameter is unsigned because std::tolower() is undefined for negative values other than
    // EOF, which bytes above 127 can be as plain char.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return set.contains(text);
}

void ltrim(std::wstring& text)
{
    text.erase(0, text.find_first_not_of(kWhiteSpace));
}

void rtrim(std::wstring& text)
{
    // For text of white space alone the search gives npos, and npos + 1 wraps to 0, so everything
    // is erased.
    text.erase(text.find_last_not_of(kWhiteSpace) + 1);
}

void trim(std::wstring& text)
{
    ltrim(text);
    rtrim(text);
}

std::unique_ptr<wchar_t[]> convertWCharArraytoLPWSTR(const wchar_t* text, size_t length)
{
    // make_unique fills the array with zeros, so the extra element is the terminator. The copy
    // stops early at a null within the text.
    auto copy = std::make_unique<wchar_t[]>(length + 1);
    std::wcsncpy(copy.get(), text, length);
    return copy;
}

std::unique_ptr<wchar_t[]> convertWstringtoLPWSTR(const std::wstring& text)
{
    return convertWCharArraytoLPWSTR(text.c_str(), text.size());
}

} // namespace ARVO_Brisav4
