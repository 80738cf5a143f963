#pragma once

#include <QDateTime>
#include <QString>

/// True for "true" in any letter case and for nothing else.
bool textToBool(const QString& text);

/// One or two file sizes in the unit that suits the first.
struct FileSizeTextItem
{
    static constexpr qint64 kNoSize = -1;

    FileSizeTextItem() = default;
    FileSizeTextItem(qint64 firstBytes, qint64 secondBytes, int secondKind);

    QString size;
    QString secondSize;
    int buddyKind = 0; ///< The stack-buddy type of the second file; 0 without one.
    QString unit;      ///< Translated.
};

namespace CQueueBrowserUtils {

/// "ƒ/2.8"; empty for 0.
QString formatAperture(double fNumber);

/// "1/250”" or "2.00”"; empty for 0.
QString formatExposureTime(double seconds);

/// "05 Mar 2024 14:07:09", in the order and with the month names of the language; empty when invalid.
QString formatDateTime(const QDateTime& dateTime);

} // namespace CQueueBrowserUtils
