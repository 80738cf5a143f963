// cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_soap
// build-fuzz/bin/fuzz_soap -dict=tests/fuzz/soap/soap.dict -max_total_time=600 CORPUS tests/fuzz/soap/corpus
//
// The bytes are an online service's answer. It is read as the update checks read theirs, every value that it holds
// is visited, and what it writes back is read again. Then a fault is added to it, as the transport does to an answer
// that comes with an HTTP error.

#include "utils/soap/SoapMessage.h"

#include <QtGlobal>

#include <cstdint>

using namespace ARVO_Brisav4;

namespace {

void visit(const SoapType& value, int depth)
{
    (void)value.toString();
    (void)value.typeName();
    (void)value.name();
    (void)value["FindUpdateResult"].toString();
    (void)value[-1].isValid();
    (void)value[int(value.count())].isValid();
    if (depth > 300)
        return;
    for (qsizetype position = 0; position < value.count(); ++position)
        visit(value[int(position)], depth + 1);
}

void read(const SoapMessage& message)
{
    (void)message.isFault();
    (void)message.faultString().toString();
    visit(message.faultDetail(), 0);
    const SoapType& method = message.method();
    (void)method["FindUpdateWithNotesResult"].isValid();
    (void)method["newVersion"].toString();
    (void)method["downloadURL"].toString();
    (void)message.returnValue().toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    SoapMessage message;
    const bool isRead = message.setContent(bytes);
    read(message);
    const QString written = message.toXmlString();
    if (isRead) {
        SoapMessage again;
        again.setContent(written.toUtf8());
        read(again);
        (void)again.toXmlString();
    }

    message.setFaultCode(SoapMessage::Client);
    message.setFaultString("Network transport error");
    read(message);
    (void)message.toXmlString();
    return 0;
}
