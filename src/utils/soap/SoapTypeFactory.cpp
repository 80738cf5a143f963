/*
 * Turns XML elements into SOAP values. Type names lead to shared handlers, and the constructor
 * registers those for structs, arrays and simple values. soapType() picks a handler by the
 * element's type attribute, else by its shape, and lets it parse the element; when that fails, the
 * handler's error text becomes the factory's.
 */
#include "utils/soap/SoapTypeFactory.h"

#include "utils/soap/SoapArray.h"
#include "utils/soap/SoapSimpleType.h"
#include "utils/soap/SoapStruct.h"

namespace ARVO_Brisav4 {
namespace {

// clang-format off
constexpr const char* kSimpleTypeNames[] = {
    "string", "normalizedstring", "token", "language", "name", "ncname", "id", "idref", "entity", "nmtoken",
    "nmtokens", "boolean", "decimal", "integer", "nonpositiveinteger", "negativeinteger", "int", "long", "short",
    "byte", "nonnegativeinteger", "unsignedlong", "unsignedint", "unsignedshort", "unsignedbyte", "positiveinteger",
    "float", "double"};
// clang-format on

QString typeByShape(const QDomElement& element)
{
    // Only the first child node decides: an element that is empty or begins with text is a string,
    // whatever its name.
    if (!element.firstChild().isElement())
        return "string";
    return soapLocalPart(element.tagName()).toLower() == "array" ? "array" : "struct";
}

} // namespace

SoapTypeFactory::SoapTypeFactory()
    : m_structs(std::make_unique<SoapTypeConstructor<SoapStruct>>())
    , m_arrays(std::make_unique<SoapTypeConstructor<SoapArray>>())
    , m_simpleValues(std::make_unique<SoapTypeConstructor<SoapSimpleType>>())
{
    registerHandler("struct", m_structs.get());
    registerHandler("array", m_arrays.get());
    for (const char* name : kSimpleTypeNames)
        registerHandler(name, m_simpleValues.get());
    registerHandler("other", m_structs.get());
}

SoapTypeFactory& SoapTypeFactory::instance()
{
    static SoapTypeFactory factory;
    return factory;
}

bool SoapTypeFactory::registerHandler(const QString& typeName, SoapTypeConstructorBase* handler)
{
    // The first handler of a name stays, so a built-in kind cannot be replaced.
    if (m_handlers.contains(typeName)) {
        m_error = QString("A handler for %1 is already registered.").arg(typeName);
        return false;
    }
    m_handlers.insert(typeName, handler);
    return true;
}

SoapPtr<SoapType> SoapTypeFactory::soapType(const QDomNode& node)
{
    const QDomElement element = node.toElement();
    if (element.isNull())
        return nullptr;

    SoapTypeConstructorBase* handler = m_handlers.value(soapTypeAttribute(element));
    // An unregistered type name is treated like a missing one. typeByShape() answers only names
    // that the constructor registered, so a handler is found here.
    if (!handler)
        handler = m_handlers.value(typeByShape(element));

    auto value = handler->createObject(element);
    if (!value)
        m_error = handler->errorString();
    return value;
}

} // namespace ARVO_Brisav4
