#include "utils/soap/SoapArray.h"
#include "utils/soap/SoapSimpleType.h"
#include "utils/soap/SoapStruct.h"
#include "utils/soap/SoapTypeFactory.h"

#include <QDomDocument>

#include <gmock/gmock.h>

using namespace ARVO_Brisav4;

namespace {

SoapPtr<SoapType> read(const QString& xml)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent("<r xmlns:xsi='urn:xsi' xmlns:s='urn:service'>" + xml + "</r>", true));
    return SoapTypeFactory::instance().soapType(document.documentElement().firstChild());
}

QDomElement write(const SoapType& value)
{
    static QDomDocument document("test");
    return value.toDomElement(document);
}

template <typename T>
SoapPtr<SoapType> scalar(const T& value)
{
    return std::make_shared<SoapSimpleType>(SoapQName("v"), value);
}

} // namespace

TEST(SoapValues, ElementsAreReadByTheirTypeOrShape)
{
    const struct
    {
        const char* xml;
        SoapType::Type type;
        const char* text;
    } cases[] = {
        {"<a>text</a>", SoapType::String, "text"},
        {"<a xsi:type='xsd:INT'>-7</a>", SoapType::Int, "-7"},
        {"<a xsi:type='xsd:int'/>", SoapType::Int, "0"},
        {"<a xsi:type='xsd:decimal'>3.5</a>", SoapType::Decimal, "0"},
        {"<a xsi:type='xsd:double'>3.5</a>", SoapType::Double, "3.5"},
        {"<a xsi:type='xsd:boolean'> TRUE </a>", SoapType::Boolean, "true"},
        {"<a xsi:type='xsd:boolean'>1</a>", SoapType::Boolean, ""},
        {"<a xsi:type='xsd:dateTime'>2024-01-02</a>", SoapType::DateTime, "2024-01-02"},
        {"<a xsi:type='xsd:dateTime'><b/></a>", SoapType::Struct, ""},
        {"<a><!-- note --><b>1</b><b>2</b></a>", SoapType::String, "12"},
        {"<s:ARRAY><b/></s:ARRAY>", SoapType::Array, ""},
        {"<a xsi:type='enc:Array'/>", SoapType::Array, ""},
    };
    for (const auto& [xml, type, text] : cases) {
        const auto value = read(xml);
        ASSERT_TRUE(value) << xml;
        EXPECT_EQ(value->type(), type) << xml;
        EXPECT_EQ(value->toString(), text) << xml;
    }
}

TEST(SoapValues, UnreadableElementsSayWhy)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<a xsi:type='xsd:int'>+1</a>", "Type error at element \"a\""},
        {"<X><a/>text</X>", "In the struct element X, the 1th child is not an element."},
        {"<X><a xsi:type='int'>x</a></X>", "In the struct element X, child #0, a, was not recognized as a SOAP type."},
    };
    for (const auto& [xml, error] : cases) {
        EXPECT_FALSE(read(xml));
        EXPECT_EQ(SoapTypeFactory::instance().errorString(), error);
    }
}

TEST(SoapValues, TheKeyDecidesWhetherTheNamespaceCounts)
{
    const auto value = read("<a><s:Result>first</s:Result><Result>second</Result></a>");
    EXPECT_EQ((*value)["result"].toString(), "first");
    EXPECT_EQ((*value)[SoapQName("RESULT", "URN:service")].toString(), "first");
    EXPECT_EQ((*value)[1].toString(), "second");
    EXPECT_FALSE((*value)[SoapQName("Result", "urn:other")].isValid());
    EXPECT_FALSE((*value)[-1]["deeper"][2].isValid());

    SoapStructIterator member(static_cast<SoapStruct&>(*value));
    EXPECT_EQ(member.key().uri(), "urn:service");
    EXPECT_EQ((++ ++ ++member).current(), nullptr);
}

TEST(SoapArray, RefusesWhatDoesNotFit)
{
    static QStringList warnings;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.append(text); });

    SoapArray grid(SoapQName("grid"), SoapType::Other, 2, 2);
    grid.insert({1, 1}, scalar(4));
    grid.insert({0, 1}, scalar(QString("text")));
    grid.insert({2, 0}, scalar(5));
    grid.insert({0, 0, 0}, scalar(6));
    EXPECT_EQ(grid.count(), 1);
    EXPECT_EQ(grid.at(1, 1).toInt(), 4);
    grid.clear();
    grid.append(scalar(7));

    EXPECT_THAT(warnings, testing::ElementsAre(
                              "Attempted to insert item of type \"string\" in SoapArray of type \"int\".",
                              "Attempted to insert item at position (2, 0) when range of SoapArray is (0..1, 0..1)",
                              "Attempted to insert item at position (0, 0, 0) in 2-dimensional SoapArray.",
                              "Attempted to insert item at position (0) in -1-dimensional SoapArray."));

    grid.insert(1, scalar(8));
    grid.append(scalar(9));
    EXPECT_EQ(grid[1].toInt(), 8);
    EXPECT_EQ(grid[2].toInt(), 9);
}

TEST(SoapArray, WritesAndReadsPositionsAndTypes)
{
    SoapArray deep(SoapQName("deep"), SoapType::Int, 2, 2, 2, 2, 3);
    deep.insert({1, 0, 1, 1, 2}, scalar(1));
    EXPECT_EQ(write(deep).firstChildElement("item").attribute("position"), "[1,0,1,1,2]");
    int index[5] = {};
    SoapArrayIterator(deep).pos(index, index + 1, index + 2, index + 3, index + 4);
    EXPECT_THAT(index, testing::ElementsAre(1, 0, 1, 1, 2));

    const auto row = std::make_shared<SoapArray>(SoapQName("row"), SoapType::String, 3);
    row->append(scalar(QString("a")));
    SoapArray rows(SoapQName("rows"), SoapType::Array, 2);
    rows.append(row);
    EXPECT_EQ(write(rows).attribute("arrayType"), "xsd:string[2][3]");

    const auto sparse = read("<array><i>a</i><i s:position='[5]'>b</i><i>c</i></array>");
    EXPECT_EQ((*sparse)[0].toString() + (*sparse)[5].toString() + (*sparse)[6].toString(), "abc");
    EXPECT_EQ(sparse->count(), 3);
}
