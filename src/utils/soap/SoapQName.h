#pragma once

#include <QString>

namespace ARVO_Brisav4 {

/// A local name and a namespace URI; either may be empty.
class SoapQName
{
public:
    SoapQName() = default;
    explicit SoapQName(QString name, QString uri = {})
        : m_name(std::move(name))
        , m_uri(std::move(uri))
    {}

    SoapQName& operator=(const QString& name) { return *this = SoapQName(name); }

    const QString& name() const { return m_name; }
    const QString& uri() const { return m_uri; }

    /// Compares without regard to case. A key without a URI matches in any namespace.
    bool matches(const SoapQName& key) const
    {
        return m_name.compare(key.m_name, Qt::CaseInsensitive) == 0
               && (key.m_uri.isEmpty() || m_uri.compare(key.m_uri, Qt::CaseInsensitive) == 0);
    }

private:
    QString m_name;
    QString m_uri;
};

/// What follows the prefix of a tag, type or fault code.
inline QString soapLocalPart(const QString& text)
{
    const qsizetype colon = text.indexOf(':');
    return colon > 0 ? text.mid(colon + 1) : text;
}

} // namespace ARVO_Brisav4
