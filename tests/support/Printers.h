#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

// Readable values in failure messages. Every Qt test gets these through its precompiled header.

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    *stream << '"' << bytes.left(400).toPercentEncoding(" !\"#$&'()*+,/:;<=>?@[]").toStdString() << '"';
}
