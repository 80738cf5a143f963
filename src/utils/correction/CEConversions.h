#pragma once

#include <arvo/Geometry.h>
#include <arvo/MetadataTags.h>
#include <arvo/Value.h>

#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QVariant>

// Between the engine's types and Qt's.

namespace CeUtils {

/// Rounds half away from zero.
Arvo::Point convertQPointFToArvoPoint(const QPointF& point);
Arvo::Point convertQPointToArvoPoint(const QPoint& point);
Arvo::Size convertQSizeToArvoSize(const QSize& size);
QSizeF convertArvoSizeToQSizeF(const Arvo::Size& size);

/// Arrays become lists and dictionaries maps. *ok tells whether the last value met was a valid one.
QVariant arvoValueToQVariant(const Arvo::Value& value, bool* ok = nullptr);

} // namespace CeUtils

namespace ARVO_Brisav4 {

/// A date without a time zone is taken as UTC; an empty one gives an invalid result.
QDateTime metadataDateTimeToQDateTime(const Arvo::Metadata::DateTime& dateTime);

} // namespace ARVO_Brisav4
