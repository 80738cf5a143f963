/*
 * Builds and reads SOAP envelopes as a tree of named values under m_envelope. A request grows
 * through body(): setMethod() puts a struct into it, addMethodArgument() fills the body's first
 * member, and toXmlString() writes the tree out. An answer in bytes is first scanned as a stream,
 * then built as a document, checked for its envelope and body, and parsed into the tree. A refusal
 * through reject() becomes a fault in the same tree, so faultCode() reads it as it reads one from
 * the service. Writers create missing parts on the way; readers leave the tree alone.
 */
#include "utils/soap/SoapMessage.h"

#include "utils/soap/SoapNamespaces.h"
#include "utils/soap/SoapSimpleType.h"

#include <QXmlStreamReader>

namespace ARVO_Brisav4 {
namespace {

// Indexed by FaultCode, so the order has to follow the enum.
constexpr const char* kFaultCodeTexts[] = {"SOAP-ENV:VersionMismatch", "SOAP-ENV:MustUnderstand", "SOAP-ENV:Client",
                                           "SOAP-ENV:Server", "Other"};
constexpr const char* kInvalidStructure = "SOAP structure invalid";

// Documents are read and freed by recursion, so a hostile server could overflow the stack.
constexpr int kMaxNesting = 200;
// Far beyond the few dozen of a service's answer. Each element costs a kilobyte or two as a document and as values,
// and Qt compares each attribute of an element with all those before it.
constexpr int kMostElements = 10'000;
constexpr qsizetype kMostAttributes = 1'000;

/// What makes `bytes` unfit to be read whole, or nothing. A SOAP message has no document type declaration, and the
/// entities of one are expanded anew at each reference: a few bytes each, to gigabytes of text.
QString refusedShape(const QByteArray& bytes)
{
    // Every attribute has its "=", unless a document type declaration gives it, which is refused before any element.
    if (bytes.count('=') > kMostAttributes)
        return "too many attributes";
    // The stream reader builds no tree, so a document over a limit is refused before QDomDocument
    // costs memory or stack. Malformed XML ends the loop as well and passes here; setContent()
    // then reports it with line and column.
    QXmlStreamReader reader(bytes);
    for (int depth = 0, elements = 0; !reader.atEnd();) {
        reader.readNext();
        if (reader.isDTD())
            return "document type declaration";
        // For an element b inside an element a the depth runs 1, 2, 1, 0. The 200th level passes,
        // the 201st is refused.
        depth += int(reader.isStartElement()) - int(reader.isEndElement());
        if (depth > kMaxNesting)
            return "elements nested too deeply";
        if (reader.isStartElement() && ++elements > kMostElements)
            return "too many elements";
    }
    return {};
}

SoapQName envelopeName(const QString& name)
{
    return SoapQName(name, kSoapEnvelopeUri);
}

SoapPtr<SoapType> textValue(const QString& name, const QString& text)
{
    return std::make_shared<SoapSimpleType>(SoapQName(name), text);
}

bool hasTag(const QDomNode& node, const QString& name)
{
    // Prefix and case do not count: "soap:envelope" passes for "Envelope". A node that is no
    // element has an empty tag and fails.
    return soapLocalPart(node.toElement().tagName()).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

SoapMessage::SoapMessage()
    : m_envelope(envelopeName("Envelope"))
{}

void SoapMessage::clear()
{
    m_envelope.clear();
    m_error = "Unknown error";
}

bool SoapMessage::setContent(const QByteArray& bytes)
{
    if (const QString shape = refusedShape(bytes); !shape.isEmpty())
        return reject(kInvalidStructure, "extra", shape);

    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    // Namespace processing is on, because the envelope check and the names of the parsed values
    // need each element's URI.
    if (!document.setContent(bytes, true, &error, &line, &column)) {
        return reject("XML parse error", "ParseError",
                      QString("%1at line%2, column%3").arg(error, QString::number(line), QString::number(column)));
    }
    if (!isValidSoapMessage(document))
        return false;
    if (!m_envelope.parse(document.documentElement())) {
        qDebug("SoapMessage::setContent(), parsing failed: %s", qUtf8Printable(m_envelope.errorString()));
        return false;
    }
    return true;
}

bool SoapMessage::setContent(const QDomDocument& document)
{
    if (!isValidSoapMessage(document))
        return false;
    clear();
    return m_envelope.parse(document.documentElement());
}

bool SoapMessage::isValidSoapMessage(const QDomDocument& document)
{
    QDomNode root = document.firstChild();
    // QDomDocument holds the XML declaration as a processing instruction ahead of the root.
    if (root.isProcessingInstruction())
        root = root.nextSibling().toElement();
    if (root.isNull())
        return false;

    if (!hasTag(root, "Envelope")) {
        return reject(
            kInvalidStructure, "extra",
            QString("root element \"%1\"/\"%2\" is not envelope").arg(root.localName(), root.toElement().tagName()));
    }
    const QDomNode first = root.firstChild();
    // The body has to come first, or right after a header that comes first: Header then Body
    // passes, as does Body alone, while a Header alone or a comment in front is refused.
    if (!hasTag(hasTag(first, "Header") ? first.nextSibling() : first, "Body"))
        return reject(kInvalidStructure, "extra", "mandatory body element missing");
    // This URI is that of SOAP 1.1; a SOAP 1.2 envelope has another and ends here.
    if (root.namespaceURI() != kSoapEnvelopeUri)
        return reject(kInvalidStructure, "extra", "Unsupported namespace for envelope element");
    return true;
}

bool SoapMessage::reject(const QString& faultString, const QString& detailName, const QString& detail)
{
    setFaultCode(VersionMismatch);
    setFaultString(faultString);
    addFaultDetail(textValue(detailName, detail));
    return false;
}

QString SoapMessage::toXmlString(int indentation) const
{
    const SoapNamespaces& namespaces = SoapNamespaces::instance();
    QDomDocument document;
    // A document comes into being only with its first node; until then copies of it share nothing.
    document.createDocumentFragment();
    QDomElement envelope = m_envelope.toDomElement(document);
    envelope.setAttribute(namespaces.qualifiedName(kSoapEnvelopeUri, "encodingStyle"), kSoapEncodingUri);
    // The prefix occurs in attribute values such as "xsd:int", where Qt sees no use of a
    // namespace, so it has to be declared by hand.
    envelope.setAttribute("xmlns:" + namespaces.prefixFor(kSchemaUri), kSchemaUri);
    document.appendChild(envelope);
    return document.toString(indentation);
}

SoapStruct& SoapMessage::body()
{
    // Copies of a message share their members by pointer; writableStruct() gives this one its own
    // body before a change.
    return m_envelope.writableStruct(envelopeName("Body"));
}

SoapStruct& SoapMessage::header()
{
    return m_envelope.writableStruct(envelopeName("Header"));
}

const SoapType& SoapMessage::readBody() const
{
    return m_envelope[envelopeName("Body")];
}

void SoapMessage::addBodyItem(SoapPtr<SoapType> item)
{
    body().insert(std::move(item));
}

void SoapMessage::addHeaderItem(SoapPtr<SoapType> item)
{
    header().insert(std::move(item));
}

void SoapMessage::setMethod(const SoapQName& name)
{
    addBodyItem(std::make_shared<SoapStruct>(name));
}

void SoapMessage::setMethod(const QString& name, const QString& uri)
{
    setMethod(SoapQName(name, uri));
}

const SoapType& SoapMessage::method() const
{
    return readBody()[0];
}

const SoapType& SoapMessage::returnValue() const
{
    // A response element without children was read as a text, not a struct, and so has no return
    // value.
    return method().type() == SoapType::Struct ? method()[0] : SoapType::empty();
}

void SoapMessage::addMethodArgument(SoapPtr<SoapType> argument)
{
    SoapStruct& content = body();
    if (content[0].type() != SoapType::Struct) {
        qWarning("Attempted to add argument (%s:%s) without first setting method",
                 qUtf8Printable(argument->name().uri()), qUtf8Printable(argument->name().name()));
        return;
    }
    // A lookup by name finds the first match, which is content[0] itself; going through
    // writableStruct() keeps a copy of the message from getting the argument too.
    const SoapQName methodName = content[0].name();
    content.writableStruct(methodName).insert(std::move(argument));
}

void SoapMessage::addMethodArgument(const QString& name, const QString& uri, const QString& value)
{
    addMethodArgument(std::make_shared<SoapSimpleType>(SoapQName(name, uri), value));
}

void SoapMessage::addMethodArgument(const QString& name, const QString& uri, bool value, int)
{
    addMethodArgument(std::make_shared<SoapSimpleType>(SoapQName(name, uri), value, 0));
}

void SoapMessage::addMethodArgument(const QString& name, const QString& uri, int value)
{
    addMethodArgument(std::make_shared<SoapSimpleType>(SoapQName(name, uri), value));
}

SoapMessage::FaultCode SoapMessage::faultCode() const
{
    const SoapType& code = readBody()["Fault"]["Faultcode"];
    if (code.type() != SoapType::String && code.type() != SoapType::QName)
        return Other;

    // Subcodes are cut off and then the prefix: "SOAP-ENV:Client.Authentication" becomes "Client".
    const QString name = soapLocalPart(code.toString().section('.', 0, 0));
    for (const FaultCode known : {VersionMismatch, MustUnderstand, Client, Server}) {
        if (name.compare(soapLocalPart(kFaultCodeTexts[known]), Qt::CaseInsensitive) == 0)
            return known;
    }
    return Other;
}

const SoapType& SoapMessage::faultString() const
{
    return readBody()[envelopeName("Fault")]["Faultstring"];
}

const SoapType& SoapMessage::faultDetail() const
{
    return readBody()[envelopeName("Fault")]["Detail"];
}

SoapStruct& SoapMessage::fault()
{
    // Creates the body and the fault if need be, so a fault can go into a cleared message.
    return body().writableStruct(envelopeName("Fault"));
}

void SoapMessage::setFaultCode(FaultCode code)
{
    fault().insert(textValue("Faultcode", kFaultCodeTexts[code]));
}

void SoapMessage::setFaultString(const QString& text)
{
    fault().insert(textValue("Faultstring", text));
}

void SoapMessage::addFaultDetail(SoapPtr<SoapType> detail)
{
    fault().writableStruct(envelopeName("Faultdetail")).insert(std::move(detail));
}

} // namespace ARVO_Brisav4
