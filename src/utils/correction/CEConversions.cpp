/*
 * Translates values between the engine's types and Qt's. arvoValueToQVariant is the recursive
 * core: toList and toMap call it back for their elements and hand down the same ok pointer, so
 * containers nested in containers are converted too. Points and sizes convert side by side in
 * whole numbers, and a date carries its zone along as an offset in seconds.
 */
#include "utils/correction/CEConversions.h"

#include "utils/core/Log.h"

#include <arvo/Dictionary.h>

namespace {

class CCustomApplier final : public Arvo::IReadableDictionary::Applier
{
public:
    CCustomApplier(QVariantMap& map, bool* ok)
        : m_map(map)
        , m_ok(ok)
    {}

    // A key met twice keeps its last value, and QVariantMap sorts by key, so the dictionary's own
    // order is lost.
    bool operator()(const std::string& key, const Arvo::Value& value) override
    {
        m_map.insert(QString::fromStdString(key), CeUtils::arvoValueToQVariant(value, m_ok));
        return true;
    }

private:
    // Refers to the local map of toMap, so an applier must not outlive that call.
    QVariantMap& m_map;
    bool* m_ok;
};

QVariantMap toMap(const Arvo::Dictionary& dictionary, bool* ok)
{
    QVariantMap map;
    CCustomApplier applier(map, ok);
    dictionary.Apply(applier);
    return map;
}

QVariantList toList(const Arvo::ValueArray& array, bool* ok)
{
    QVariantList list;
    list.reserve(static_cast<qsizetype>(array.Count()));
    for (const Arvo::Value& element : array)
        list.append(CeUtils::arvoValueToQVariant(element, ok));
    return list;
}

QByteArray toBytes(const Arvo::ByteArray& bytes)
{
    // This constructor copies the bytes, so the result does not depend on the engine's array
    // staying alive.
    return {reinterpret_cast<const char*>(bytes.Bytes()), static_cast<qsizetype>(bytes.Count())};
}

int metadataTimeZoneOffsetToUtcOffsetSeconds(const Arvo::Metadata::TimeZoneOffset& zone)
{
    if (!zone.isSet)
        return 0;

    // +05:30 gives (5 * 60 + 30) * 60 = 19800 seconds and -05:30 gives -19800: the direction comes
    // from the sign field alone.
    const int seconds = (zone.hours * 60 + zone.minutes) * 60;
    switch (zone.sign) {
    case Arvo::Metadata::TimeZoneOffset::kPlus:
        return seconds;
    case Arvo::Metadata::TimeZoneOffset::kMinus:
        return -seconds;
    }
    LOG_ERROR("Wrong parameter: ", static_cast<int>(zone.sign));
    return 0;
}

} // namespace

namespace CeUtils {

Arvo::Point convertQPointFToArvoPoint(const QPointF& point)
{
    return convertQPointToArvoPoint(point.toPoint());
}

Arvo::Point convertQPointToArvoPoint(const QPoint& point)
{
    return {point.x(), point.y()};
}

Arvo::Size convertQSizeToArvoSize(const QSize& size)
{
    return {size.width(), size.height()};
}

QSizeF convertArvoSizeToQSizeF(const Arvo::Size& size)
{
    return QSize(size.width, size.height);
}

QVariant arvoValueToQVariant(const Arvo::Value& value, bool* ok)
{
    // Set before the recursion, so elements overwrite the container's own result: a list of an
    // invalid value and then 5 ends with true, while an empty list keeps its own.
    if (ok)
        *ok = value.IsValid();

    switch (value.Type()) {
    case Arvo::Value::kBool:
        return value.AsBool();
    case Arvo::Value::kInt:
        return value.AsInt();
    case Arvo::Value::kUnsignedInt:
        return value.AsUnsignedInt();
    case Arvo::Value::kDouble:
        return value.AsDouble();
    case Arvo::Value::kString:
        return QString::fromStdString(value.StringRepr());
    case Arvo::Value::kArray:
        return toList(value.AsValueArray(), ok);
    case Arvo::Value::kByteArray:
        return toBytes(value.AsByteArray());
    case Arvo::Value::kDictionary:
        return toMap(value.AsDictionary(), ok);
    case Arvo::Value::kCString:
        return QString::fromLatin1(value.AsCStr());
    case Arvo::Value::kInvalid:
        break;
    }
    return {};
}

} // namespace CeUtils

QDateTime ARVO_Brisav4::metadataDateTimeToQDateTime(const Arvo::Metadata::DateTime& dateTime)
{
    return {QDate(dateTime.year, dateTime.month, dateTime.day),
            QTime(dateTime.hour, dateTime.minute, dateTime.second, dateTime.millisecond), Qt::OffsetFromUTC,
            metadataTimeZoneOffsetToUtcOffsetSeconds(dateTime.zone)};
}
