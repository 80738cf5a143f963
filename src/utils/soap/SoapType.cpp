/*
 * Gives the values their common ground: a type, a name and an error text, with the helpers that
 * carry them from XML and back. On reading, soapTypeAttribute() and nameToType() settle the type
 * and takeNameOf() the name; on writing, createElement() looks the prefix up afresh. So a value
 * keeps its namespace URI from input to output, while its prefix may change.
 */
#include "utils/soap/SoapType.h"

#include "utils/soap/SoapNamespaces.h"

#include <iterator>

namespace ARVO_Brisav4 {
namespace {

// clang-format off
constexpr const char* kTypeNames[] = {
    "duration", "dateTime", "time", "date", "gYearMonth", "gYear", "gMonthDay", "gDay", "gMonth", "boolean",
    "base64Binary", "hexBinary", "float", "double", "anyURI", "QName", "NOTATION", "string", "normalizedString",
    "token", "language", "name", "NMToken", "NCName", "ID", "IDREF", "ENTITY", "decimal", "integer",
    "nonPositiveInteger", "negativeInteger", "long", "int", "short", "byte", "nonNegativeInteger", "unsignedLong",
    "positiveInteger", "unsignedInt", "unsignedShort", "unsignedByte", "array", "struct", "other"};
// clang-format on
static_assert(std::size(kTypeNames) == SoapType::Other + 1);

} // namespace

SoapType::SoapType(SoapQName name, Type type)
    : m_type(type)
    , m_name(std::move(name))
{}

SoapType& SoapType::empty()
{
    static SoapType value;
    return value;
}

QString SoapType::typeToName(Type type)
{
    // A value outside the enum's range is mapped to the last entry, so the index stays within the
    // table.
    return kTypeNames[type >= Duration && type < Other ? type : Other];
}

SoapType::Type SoapType::nameToType(const QString& name)
{
    const QString wanted = name.trimmed();
    // The names after UnsignedByte are not searched, so "array" and "struct" give Other.
    for (int type = Duration; type <= UnsignedByte; ++type) {
        if (wanted.compare(QLatin1String(kTypeNames[type]), Qt::CaseInsensitive) == 0)
            return Type(type);
    }
    return Other;
}

bool SoapType::fail(const QString& error)
{
    m_error = error;
    return false;
}

void SoapType::takeNameOf(const QDomElement& element)
{
    m_name = SoapQName(soapLocalPart(element.tagName()), element.namespaceURI());
}

QDomElement SoapType::createElement(QDomDocument& document) const
{
    if (m_name.uri().isEmpty())
        return document.createElement(m_name.name());
    // Body in the envelope's namespace becomes "SOAP-ENV:Body"; a URI without a prefix gives the
    // bare name, still tied to its URI.
    return document.createElementNS(m_name.uri(),
                                    SoapNamespaces::instance().qualifiedName(m_name.uri(), m_name.name()));
}

void SoapType::setQualifiedAttribute(QDomElement& element, const QString& uri, const QString& name,
                                     const QString& value)
{
    element.setAttributeNS(uri, SoapNamespaces::instance().qualifiedName(uri, name), value);
}

QString soapTypeAttribute(const QDomElement& element, const QString& fallback)
{
    // "xsd:dateTime" becomes "datetime", which nameToType() still finds, as it ignores case.
    return soapLocalPart(element.attribute("type", fallback)).toLower();
}

} // namespace ARVO_Brisav4
