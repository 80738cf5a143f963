#pragma once

#include <QMap>
#include <QString>

namespace ARVO_Brisav4 {

inline const QString kSoapEnvelopeUri = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kSoapEncodingUri = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString kSchemaInstanceUri = QStringLiteral("http://www.w3.org/1999/XMLSchema-instance");
inline const QString kSchemaUri = QStringLiteral("http://www.w3.org/1999/XMLSchema");

/// The prefix written for each namespace. It knows the four above from the start. GUI thread only.
class SoapNamespaces
{
public:
    static SoapNamespaces& instance();

    void registerNamespace(const QString& prefix, const QString& uri) { m_prefixes.insert(uri, prefix); }
    /// Empty for an unknown namespace.
    QString prefixFor(const QString& uri) const { return m_prefixes.value(uri); }
    /// "prefix:name", or the name alone when the namespace has no prefix.
    QString qualifiedName(const QString& uri, const QString& name) const;

private:
    SoapNamespaces();

    QMap<QString, QString> m_prefixes;
};

} // namespace ARVO_Brisav4
