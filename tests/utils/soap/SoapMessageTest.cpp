#include "utils/soap/SoapHttpTransport.h"

#include "support/HttpServer.h"

#include <QNetworkReply>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

SoapMessage findRequest()
{
    SoapMessage request;
    request.setMethod("Find", "urn:service");
    request.addMethodArgument("product", {}, "Brisa <&> é");
    return request;
}

QByteArray withDoctype(const QByteArray& declarations, const QByteArray& body)
{
    QByteArray envelope = soapEnvelope(body);
    return envelope.insert(envelope.indexOf("?>") + 2, "<!DOCTYPE Envelope [" + declarations + "]>");
}

QByteArray attributes(int count)
{
    QByteArray text;
    for (int number = 0; number < count; ++number)
        text += " a" + QByteArray::number(number) + "=''";
    return text;
}

void call(SoapHttpTransport& transport)
{
    QSignalSpy ready(&transport, qOverload<>(&SoapHttpTransport::responseReady));
    transport.submitRequest(findRequest(), "/find.asmx");
    ASSERT_TRUE(ready.wait(60'000));
}

} // namespace

TEST(SoapMessage, ARequestIsWrittenAsServicesExpectAndReadsBack)
{
    const SoapMessage request = findRequest();
    SoapMessage longer = request;
    longer.addMethodArgument("count", {}, 3);
    EXPECT_EQ(request.method().count(), 1);

    const std::string xml = longer.toXmlString().toStdString();
    EXPECT_THAT(xml, StartsWith("<SOAP-ENV:Envelope "));
    EXPECT_THAT(xml, HasSubstr("\n<Find xmlns=\"urn:service\">\n"));
    EXPECT_THAT(xml, HasSubstr("xsi:type=\"xsd:int\""));

    SoapMessage copy;
    ASSERT_TRUE(copy.setContent(QByteArray::fromStdString(xml)));
    EXPECT_EQ(copy.returnValue().toString(), "Brisa <&> é");
    EXPECT_EQ(copy.method()["count"].value(), QVariant(3));
    EXPECT_FALSE(copy.isFault());
}

TEST(SoapMessage, WhatIsNoEnvelopeBecomesAFault)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "XML parse error"},
        {"<html/>", "root element \"html\"/\"html\" is not envelope"},
        {"<Envelope><Header/></Envelope>", "mandatory body element missing"},
        {"<Envelope><Body/></Envelope>", "Unsupported namespace for envelope element"},
        {soapEnvelope(QByteArray("<a>").repeated(200'000) + QByteArray("</a>").repeated(200'000)), "nested too deeply"},
        // Each reference a kilobyte; a whole answer of them would be gigabytes.
        {withDoctype("<!ENTITY k \"" + QByteArray(1000, 'k') + "\">",
                     "<R>" + QByteArray("&k;").repeated(1000) + "</R>"),
         "document type declaration"},
        // Four million of these took more than 14 GB, and 400,000 attributes of one element more than two minutes.
        {soapEnvelope("<R>" + QByteArray("<i/>").repeated(10'000) + "</R>"), "too many elements"},
        {soapEnvelope("<R><i " + attributes(1'000) + "/></R>"), "too many attributes"},
    };
    for (const auto& [bytes, reason] : cases) {
        SoapMessage message;
        EXPECT_FALSE(message.setContent(bytes));
        EXPECT_EQ(message.faultCode(), SoapMessage::VersionMismatch);
        EXPECT_THAT(message.toXmlString().toStdString(), HasSubstr(reason));
    }
}

TEST(SoapHttpTransport, PostsTheRequestAndReadsTheAnswer)
{
    const HttpServer server(
        HttpResponse{.body = soapEnvelope("<FindResponse xmlns='urn:service'><Result>4.9</Result></FindResponse>")});
    SoapHttpTransport transport;
    transport.setBaseUrl(server.url("/base/"));
    transport.setAction("urn:x#Find");
    call(transport);

    EXPECT_FALSE(transport.getResponse().isFault());
    EXPECT_EQ(transport.getResponse().returnValue().toString(), "4.9");
    const HttpRequest request = server.requests().first();
    EXPECT_EQ(request.target.path(), "/base/find.asmx");
    EXPECT_EQ(request.headers["soapaction"], "urn:x#Find");
    EXPECT_EQ(request.headers["content-type"], "text/xml;charset=utf-8");
    EXPECT_TRUE(request.body.contains("&lt;&amp;> é"));
}

TEST(SoapHttpTransport, EveryFailureEndsAsAFault)
{
    const QByteArray tooLarge = soapEnvelope(QByteArray(SoapHttpTransport::kLargestAnswer, ' '));
    const struct
    {
        HttpResponse response;
        SoapMessage::FaultCode code;
        const char* text;
    } cases[] = {
        {{200, soapFault("soap:Server.Busy", "Come back later")}, SoapMessage::Server, "Come back later"},
        // Larger than any answer: sent whole, and announced but held after its start.
        {{200, tooLarge}, SoapMessage::Client, "Network transport error (299): The answer is larger than"},
        {{200, tooLarge, 10}, SoapMessage::Client, "Network transport error (299): The answer is larger than"},
        {{404, "<html>Not found"}, SoapMessage::VersionMismatch, "XML parse error"},
        {{404, soapEnvelope("")}, SoapMessage::Client, ""},
        {{500, soapFault("soap:Server", "Unread")}, SoapMessage::Client, "Network transport error (401): "},
    };
    HttpServer server;
    SoapHttpTransport transport;
    transport.setHost("127.0.0.1", server.port());
    const auto expectFault = [&](SoapMessage::FaultCode code, const char* text) {
        call(transport);
        EXPECT_EQ(transport.getResponse().faultCode(), code);
        EXPECT_THAT(transport.getResponse().faultString().toString().toStdString(), StartsWith(text));
    };
    for (const auto& [response, code, text] : cases) {
        server.setResponse(response);
        expectFault(code, text);
    }

    server.setResponse(HttpResponse::silence());
    transport.setTimeout(std::chrono::milliseconds(100));
    expectFault(SoapMessage::Client, "Network transport error (4): ");
    // Never silent for long, and never done.
    server.setResponse({.body = soapEnvelope(QByteArray(1000, ' ')), .trickle = std::chrono::milliseconds(50)});
    transport.setTimeout(std::chrono::milliseconds(2000));
    transport.setLongestAnswer(std::chrono::milliseconds(500));
    expectFault(SoapMessage::Client, "Network transport error (4): Connection timed out");

    server.goOffline();
    transport.setTimeout(SoapHttpTransport::kDefaultTimeout);
    expectFault(SoapMessage::Client, "Network transport error (1): ");
}

// A crash report's request carries the user's logs: it goes to the service it was given, and nowhere else.
TEST(SoapHttpTransport, ARedirectIsAFaultAndTheRequestGoesNowhereElse)
{
    const HttpServer elsewhere(
        HttpResponse{.body = soapEnvelope("<FindResponse xmlns='urn:service'><Result>4.9</Result></FindResponse>")});
    HttpServer service;
    SoapHttpTransport transport;
    transport.setHost("127.0.0.1", service.port());
    for (const int status : {301, 302, 303, 307, 308}) {
        service.setResponse(
            {.status = status, .headers = "Location: " + elsewhere.url("/find.asmx").toEncoded() + "\r\n"});
        call(transport);
        // The redirect's empty body is no envelope.
        EXPECT_EQ(transport.getResponse().faultCode(), SoapMessage::VersionMismatch) << status;
        EXPECT_EQ(transport.getResponse().faultString().toString(), "XML parse error") << status;
    }
    EXPECT_EQ(service.requests().size(), 5);
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

// The fault's text goes into the log, which goes out with crash reports.
TEST(SoapHttpTransport, AFaultNamesTheServiceWithoutThePasswordOfItsAddress)
{
    HttpServer service;
    SoapHttpTransport transport;
    transport.setBaseUrl(QUrl(QString("http://brisa:s3cret@127.0.0.1:%1/base").arg(service.port())));
    for (const int status : {400, 500, 503}) {
        service.setResponse({.status = status});
        call(transport);
        const std::string text = transport.getResponse().faultString().toString().toStdString();
        EXPECT_THAT(text, HasSubstr("http://brisa@127.0.0.1:")) << status;
        EXPECT_THAT(text, testing::Not(HasSubstr("s3cret"))) << status;
    }
}
