/*
 * Holds the one table from namespace URI to prefix that the writing code shares, so a newly
 * registered prefix shows in what is written afterwards, and a second prefix for a URI replaces
 * the first.
 */
#include "utils/soap/SoapNamespaces.h"

namespace ARVO_Brisav4 {

SoapNamespaces::SoapNamespaces()
    : m_prefixes{{kSoapEnvelopeUri, "SOAP-ENV"},
                 {kSoapEncodingUri, "SOAP-ENC"},
                 {kSchemaInstanceUri, "xsi"},
                 {kSchemaUri, "xsd"}}
{}

SoapNamespaces& SoapNamespaces::instance()
{
    static SoapNamespaces namespaces;
    return namespaces;
}

QString SoapNamespaces::qualifiedName(const QString& uri, const QString& name) const
{
    const QString prefix = prefixFor(uri);
    return prefix.isEmpty() ? name : prefix + ':' + name;
}

} // namespace ARVO_Brisav4
