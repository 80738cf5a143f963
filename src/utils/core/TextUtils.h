#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <unordered_set>

namespace ARVO_Brisav4 {

/// Appends ", " unless the text is empty. Call it before each item of a list.
void appendCommaToNotEmptyString(QString& text);

/// The name under which a processing preset is known, here and in the file manager's menu.
QString unifyPresetName(const QString& group, const QString& title);

/// Whether an element of the XML text lies more than `levels` deep. Qt's DOM takes a time that grows with the square of
/// a document's depth and frees it by recursion, so a document is measured with this before the DOM reads it.
bool isXmlNestedDeeperThan(const QByteArray& xml, int levels);

/// Rounds to `precision` decimals, halves away from zero.
double roundWithPrecision(double value, int precision);

/// Empty pieces count, except after the last delimiter.
std::unordered_set<std::string> splitString(const std::string& text, char delimiter);

/// Ignores the case of `text`; the set must hold lower-case elements.
bool isStringInSet(std::string text, const std::unordered_set<std::string>& set);

void ltrim(std::wstring& text);
void rtrim(std::wstring& text);
void trim(std::wstring& text);

/// A writable, terminated copy of up to `length` characters.
std::unique_ptr<wchar_t[]> convertWCharArraytoLPWSTR(const wchar_t* text, size_t length);
std::unique_ptr<wchar_t[]> convertWstringtoLPWSTR(const std::wstring& text);

} // namespace ARVO_Brisav4
