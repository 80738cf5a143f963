/*
 * Turns file sizes, apertures, exposure times and dates into display text. Two sizes shown
 * together share the unit picked for the first, so their numbers can be compared directly.
 */
#include "app/common/TextFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace {

struct SizeUnit
{
    qint64 bytes;
    const char* name;
};

SizeUnit unitFor(qint64 bytes)
{
    constexpr SizeUnit largeUnits[] = {
        {1024 * 1024, QT_TRANSLATE_NOOP("QueueBrowserUtils", "MB")},
        {1024, QT_TRANSLATE_NOOP("QueueBrowserUtils", "KB")},
    };
    // The units run from large to small, so the first that fits is the largest: 1048576 bytes take
    // MB, 1048575 still KB and 1023 fall through to B.
    for (const SizeUnit& unit : largeUnits) {
        if (bytes >= unit.bytes)
            return unit;
    }
    return {1, QT_TRANSLATE_NOOP("QueueBrowserUtils", "B")};
}

QString sizeText(qint64 bytes, const SizeUnit& unit)
{
    // QString::number() writes a point in every locale, which the test for ".0" relies on. In KB,
    // 1536 bytes give "1.5", and 2048 give "2.0", cut to "2".
    const QString text = QString::number(static_cast<double>(bytes) / static_cast<double>(unit.bytes), 'f', 1);
    return text.endsWith(".0") ? text.chopped(2) : text;
}

} // namespace

bool textToBool(const QString& text)
{
    return text.toLower() == "true";
}

FileSizeTextItem::FileSizeTextItem(qint64 firstBytes, qint64 secondBytes, int secondKind)
{
    // Without a first size there is no unit to choose, so the fields stay empty even if a second
    // size is given.
    if (firstBytes == kNoSize)
        return;
    const SizeUnit sizeUnit = unitFor(firstBytes);
    unit = QCoreApplication::translate("QueueBrowserUtils", sizeUnit.name);
    size = sizeText(firstBytes, sizeUnit);
    if (secondBytes != kNoSize) {
        // Uses the first file's unit: 512 KB beside a file of 3 MB shows as "0.5".
        secondSize = sizeText(secondBytes, sizeUnit);
        buddyKind = secondKind;
    }
}

QString CQueueBrowserUtils::formatAperture(double fNumber)
{
    return fNumber == 0 ? QString() : QStringLiteral("ƒ/%1").arg(fNumber, 0, 'f', 1);
}

QString CQueueBrowserUtils::formatExposureTime(double seconds)
{
    if (seconds == 0)
        return {};
    // Times below a second become a rounded reciprocal: 0.004 gives 1 / 0.004 = 250, hence
    // "1/250". The zero check above also keeps this division from dividing by zero.
    const QString value =
        seconds >= 1 ? QString::number(seconds, 'f', 2) : "1/" + QString::number(std::llround(1 / seconds));
    return value + QStringLiteral("”");
}

QString CQueueBrowserUtils::formatDateTime(const QDateTime& dateTime)
{
    // The order of day, month and year is the language's, and so are the month's names.
    const QString format = QCoreApplication::translate("QueueBrowserUtils", "dd MMM yyyy hh:mm:ss",
                                                       "A date format: dd day, MMM month's short name, yyyy year");
    return QLocale().toString(dateTime, format);
}
