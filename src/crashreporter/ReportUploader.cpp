#include "crashreporter/ReportUploader.h"

#include "crashreporter/ReportWriter.h"
#include "utils/core/AnswerLimit.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/SharedUtils.h"
#include "utils/platform/FileSystem.h"

#include <QFile>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

#include <sys/file.h>

using namespace ARVO_Brisav4;

namespace crashreporter {
namespace {

constexpr qsizetype kKeptReports = 20;
constexpr auto kReportSuffix = ".crash";
constexpr auto kServicePath = "/crash-reports";
constexpr auto kLogPrefix = "SENTRY: ";
constexpr auto kCutShortLine = "Cut short: the rest of the report could not be written\n";
constexpr int kLongestSilenceSeconds = 30;
// Once the report is sent, the service has only a word to say.
constexpr int kLongestAnswerSeconds = 30;

bool isTaken(int httpStatus)
{
    return httpStatus >= 200 && httpStatus < 300;
}

QByteArrayView view(std::string_view text)
{
    return {text.data(), qsizetype(text.size())};
}

enum class Ending { Whole, CutShort, Untold };

// A full disk ends the writing of a report part way, and so may the end of the crashed process.
Ending endingOf(const QByteArray& report)
{
    if (report.endsWith(view(kReportEnd)))
        return Ending::Whole;
    if (report.startsWith(view(kReportStart)))
        return Ending::CutShort;
    // An earlier version ended its reports with the last log, where no end can be told from a cut. But it too wrote
    // the tags, the signal and the heading of the stack trace first.
    return report.contains(view(kStackTraceHeading)) ? Ending::Untold : Ending::CutShort;
}

void logDetail(const QString& text)
{
    if (isSentryDebugLoggingEnabled())
        logString(LogLevel::Debug, kLogPrefix + text.toStdString());
}

} // namespace

ReportUploader::ReportUploader(const QString& folder)
    : m_folder(folder)
{}

ReportUploader::~ReportUploader() = default;

QString ReportUploader::newReportPath() const
{
    return m_folder.absoluteFilePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + kReportSuffix);
}

void ReportUploader::start()
{
    m_unsent = m_folder.entryList({QString('*') + kReportSuffix}, QDir::Files, QDir::Time);
    while (m_unsent.size() > kKeptReports)
        m_folder.remove(m_unsent.takeLast());
    logDetail(QString("%1 reports wait in %2").arg(QString::number(m_unsent.size()), m_folder.path()));

    m_url = remoteHostUrl(kCrashSenderHostKey);
    if (m_url.isEmpty() || m_unsent.isEmpty())
        return;
    m_url.setPath(m_url.path() + kServicePath);

    m_lock = std::make_unique<QLockFile>(m_folder.filePath("upload.lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock())
        return;
    m_network = new QNetworkAccessManager(this);
    m_network->setTransferTimeout(kLongestSilenceSeconds * 1000);
    connect(m_network, &QNetworkAccessManager::finished, this, &ReportUploader::onAnswer);
    sendNext();
}

void ReportUploader::sendNext()
{
    for (; !m_unsent.isEmpty(); m_unsent.removeFirst()) {
        QFile report(m_folder.filePath(m_unsent.first()));
        // Another program of ours may be writing the report as it crashes: it waits for the next start. What is not our
        // own file, such as a link to a private key, is never sent.
        if (!Platform::openPrivateFile(report, QIODevice::ReadOnly) || ::flock(report.handle(), LOCK_SH | LOCK_NB) != 0)
            continue;
        QNetworkRequest request(m_url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain; charset=utf-8");
        // The report holds the user's logs: Qt would post it again wherever an answer sends it.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QByteArray body = report.readAll();
        // A report cut short still tells much, but not as a whole one.
        switch (endingOf(body)) {
        case Ending::Whole:
            break;
        case Ending::CutShort:
            LOG_WARNING(m_unsent.first(), " was cut short as it was written, and is sent marked so");
            body.prepend(kCutShortLine);
            break;
        case Ending::Untold:
            LOG_INFO(m_unsent.first(),
                     " was written by an earlier version, which did not mark the end of a report, and "
                     "is sent as it stands");
            break;
        }
        QNetworkReply* const reply = m_network->post(request, body);
        AnswerLimit::refuseLargerThan(reply, kLargestAnswer);
        AnswerLimit::refuseSlowerThan(reply, std::chrono::seconds(kLongestAnswerSeconds));
        return;
    }
    m_lock.reset();
}

void ReportUploader::onAnswer(QNetworkReply* reply)
{
    reply->deleteLater();
    const QString report = m_unsent.takeFirst();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (AnswerLimit::wasTooLarge(reply)) {
        LOG_WARNING("Cannot send ", report, ": the answer is larger than ", kLargestAnswer,
                    " bytes, which no crash service sends");
    } else if (AnswerLimit::wasTooSlow(reply)) {
        LOG_WARNING("Cannot send ", report, ": the service's answer did not come whole within ", kLongestAnswerSeconds,
                    " seconds");
    } else if (reply->error() == QNetworkReply::NoError && isTaken(status)) {
        logDetail("sent " + report);
        m_folder.remove(report);
    } else if (reply->error() == QNetworkReply::NoError) {
        // Qt counts a redirect, or another answer of the 300s, as no error.
        LOG_WARNING("Cannot send ", report, ": the service answered with the status ", status);
    } else if (reply->error() == QNetworkReply::OperationCanceledError) {
        // Nothing else ends a reply before its answer: Qt tells its time-out so.
        LOG_WARNING("Cannot send ", report, ": the service said nothing for ", kLongestSilenceSeconds, " seconds");
    } else {
        LOG_WARNING("Cannot send ", report, ": ", networkErrorText(*reply));
    }
    sendNext();
}

} // namespace crashreporter
