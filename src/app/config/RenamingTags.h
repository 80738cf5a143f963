#pragma once

#include "app/config/FileRenamingTagConvertor.h"

#include <QMap>
#include <QRegularExpression>
#include <QString>

#include <functional>

// The vocabulary of renaming patterns.
namespace FileRenamingTagConvertor {

enum class TokenGroup { FileName = 0, DateAndCounter = 1, Metadata = 2 };

struct TokenData
{
    const char* displayName; ///< English.
    TokenGroup group;
    std::function<QString(const FileDataForConversion&)> value; ///< Empty text when the file has none.

    QString translatedName() const;
};

/// Every tag, by its text, such as "<tag_filename>".
const QMap<QString, TokenData>& tokensData();

/// Finds what has the shape of a tag, known or not.
const QRegularExpression& tagRegularExpression();

/// The shooting date and time in a QDateTime format; empty when the file has none.
QString getShotDateTimeDataInFormat(const FileDataForConversion& data, const char* format);

} // namespace FileRenamingTagConvertor
