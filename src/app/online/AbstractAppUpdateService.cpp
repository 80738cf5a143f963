/*
 * Runs an update check as a chain of SOAP calls: checkUpdate decides whether to ask, sendRequest
 * submits one query, and onServerResponse reads the answer and then asks again, emits ready or
 * stays silent. m_busy spans a single query, while m_forced and m_requestKind carry the
 * circumstances of the check over to its answer. An automatic check that fails or finds nothing
 * yields no reply object; a forced one hands over its failure too, unless the transport was
 * cancelled.
 */
#include "app/online/AbstractAppUpdateService.h"

#include "app/online/AbstractAppUpdateReply.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"

using namespace ARVO_Brisav4;

AbstractAppUpdateService::AbstractAppUpdateService(QObject* parent)
    : QObject(parent)
{
    connect(&m_transport, qOverload<>(&SoapHttpTransport::responseReady), this,
            &AbstractAppUpdateService::onServerResponse);
}

void AbstractAppUpdateService::checkUpdate(bool force)
{
    if (m_busy || !(force || isCheckDue()))
        return;
    m_forced = force;

    // Without a host, an automatic check ends silently and the last check date stays as it was. A
    // forced one emits ready from inside this call, so the receiver must be connected beforehand.
    if (hostName().isEmpty()) {
        if (force)
            emit ready(createReply({.errorText = tr("No update server is set up."), .isForced = true}));
        return;
    }
    // Before any answer, so that a failed check is not repeated at every start.
    setLastCheckDate(QDateTime::currentDateTime());
    sendRequest(force ? QueryWithNotes : ShortQuery);
}

bool AbstractAppUpdateService::isCheckDue() const
{
    // An invalid date makes a check due at once. With an interval of 1, a check made on Monday at
    // 10:00 is due again from Tuesday at 10:00, not from midnight.
    const QDateTime last = lastCheckDate();
    return isAutoCheck() && (!last.isValid() || QDateTime::currentDateTime() >= last.addDays(checkIntervalDays()));
}

QString AbstractAppUpdateService::servicePath() const
{
    return kUpdateServicePath;
}

void AbstractAppUpdateService::sendRequest(RequestKind kind)
{
    // Both are set before the request goes out, since onServerResponse judges the answer by the
    // kind of query last sent.
    m_busy = true;
    m_requestKind = kind;

    const QString method = kind == ShortQuery ? "FindUpdate" : "FindUpdateWithNotes";
    SoapMessage request;
    request.setMethod(method, kUpdateServiceNamespace);
    if (kind == QueryWithNotes)
        request.addMethodArgument("locale", {}, language());
    request.addMethodArgument("product", {}, productId());
    request.addMethodArgument("platform", {}, platform());
    request.addMethodArgument("version", {}, currentVersion());

    m_transport.setBaseUrl(hostName());
    m_transport.setAction(kUpdateServiceNamespace + '/' + method);
    m_transport.submitRequest(request, servicePath());
}

void AbstractAppUpdateService::onServerResponse()
{
    // Cleared first, because the code below may start the next query, and so may a slot connected
    // to ready.
    m_busy = false;
    if (m_transport.wasCancelled())
        return;

    const SoapMessage& response = m_transport.getResponse();
    // No line breaks between the elements: they would only show as escapes.
    LOG_INFO("Checking for application update response: ", logExcerpt(response.toXmlString(-1)));
    const UpdateAnswer answer = readAnswer(response);

    if (m_requestKind == ShortQuery) {
        // "Auto" starts the second query at once, so ready(nullptr) goes out while isBusy() is
        // true again. A fault or another type ends the check here.
        if (!response.isFault() && response.method()["updateType"].toString() == "Auto")
            sendRequest(QueryWithNotes);
        emit ready(nullptr);
        return;
    }
    setLastCheckDate(QDateTime::currentDateTime());
    // offersUpdate looks at the version alone, so a skipped version still yields a reply, with
    // isSkipped set.
    if (m_forced || answer.offersUpdate())
        emit ready(createReply(answer));
}

UpdateAnswer AbstractAppUpdateService::readAnswer(const SoapMessage& response) const
{
    const auto failure = [this](const QString& text = {}) {
        return UpdateAnswer{.errorText = text.isEmpty() ? tr("The update server's answer could not be read.") : text,
                            .isForced = m_forced};
    };
    if (response.isFault())
        return failure(response.faultString().toString());

    const SoapType& method = response.method();
    const SoapType& withNotes = method["FindUpdateWithNotesResult"];
    // The result element is named after the method that was called, so one reader serves both
    // kinds of query.
    const SoapType& result = withNotes.isValid() ? withNotes : method["FindUpdateResult"];
    ASSERT(result.isValid());
    if (!result.isValid())
        return failure();
    // Another word means no update rather than a failure: the answer carries neither a version nor
    // an error text.
    if (result.toString() != "NoError")
        return {.isForced = m_forced};

    const QString version = method["newVersion"].toString();
    const QString address = method["downloadURL"].toString();
    LOG_DEBUG("new version found: ", logExcerpt(version));
    LOG_DEBUG("Download URL: ", logExcerpt(address));
    // "NoError" offers an update: one without a version, or without a web address to get it from, is no answer.
    if (version.isEmpty() || !isWebUrl(QUrl(address)))
        return failure();

    // With "5.2.1" skipped, an automatic check marks an offered "5.2.1" as skipped but not
    // "5.2.2"; a forced check marks neither.
    return {.releaseNotes = QString::fromUtf8(QByteArray::fromBase64(method["releaseNotesB64"].toString().toLatin1())),
            .newVersion = version,
            .downloadUrl = QUrl(address),
            .isSkipped = !m_forced && !version.isEmpty() && version == skippedVersion(),
            .isForced = m_forced};
}
