/*
 * Reads a scalar from an element and writes it back with its type. The type attribute is read
 * first and decides how the text is converted; the type then stays with the value and goes into
 * the output's type attribute.
 */
#include "utils/soap/SoapSimpleType.h"

#include "utils/soap/SoapNamespaces.h"

namespace ARVO_Brisav4 {

SoapSimpleType::SoapSimpleType(const SoapQName& name)
    : SoapType(name, Other)
{}

SoapSimpleType::SoapSimpleType(const SoapQName& name, int value)
    : SoapType(name, Int)
    , m_value(value)
{}

SoapSimpleType::SoapSimpleType(const SoapQName& name, bool value, int)
    : SoapType(name, Boolean)
    , m_value(value)
{}

SoapSimpleType::SoapSimpleType(const SoapQName& name, const QString& value)
    : SoapType(name, String)
    , m_value(value)
{}

bool SoapSimpleType::parse(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (element.isNull())
        return false;

    // Without the attribute the value is a string; a name nameToType() does not know gives Other
    // and is kept as text too.
    setType(nameToType(soapTypeAttribute(element, "string")));
    const QString text = element.text();
    if (type() == Boolean) {
        const QString word = text.trimmed().toLower();
        if (word == "true" || word == "false")
            m_value = word == "true";
    } else if (type() == Float) {
        m_value = text.toFloat();
    } else if (type() == Double) {
        m_value = text.toDouble();
    } else if (type() >= Decimal && type() <= UnsignedByte) {
        // Only the first character is judged: "-5" gives -5, "abc" fails, and an empty text goes
        // on to become 0.
        if (!text.isEmpty() && !text.front().isNumber() && text.front() != '-')
            return fail(QString("Type error at element \"%1\"").arg(element.tagName()));
        m_value = text.toInt();
    } else {
        m_value = text;
    }
    takeNameOf(element);
    return true;
}

QDomElement SoapSimpleType::toDomElement(QDomDocument document) const
{
    QDomElement element = createElement(document);
    // The prefix is spelled out here, so it has to agree with the one toXmlString() declares for
    // the schema URI.
    setQualifiedAttribute(element, kSchemaInstanceUri, "type", "xsd:" + typeName());
    element.appendChild(document.createTextNode(toString()));
    return element;
}

} // namespace ARVO_Brisav4
