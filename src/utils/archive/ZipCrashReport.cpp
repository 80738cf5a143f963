#include "utils/archive/ZipCrashReport.h"

#include "utils/archive/Zip.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"
#include "utils/platform/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace ARVO_Brisav4 {
namespace {

constexpr qsizetype kArchivesKept = 10;
constexpr qint64 kCopyBufferSize = 1 << 16;

QDir packingFolder()
{
    return CStorageLocation::crashTempFilesPath();
}

/// Creates `to` anew, whatever had its name, and refuses a source that is a link or another user's file: what a link
/// in the log folder leads to must not leave the machine with the report.
bool copyOwnFile(const QString& from, const QString& to)
{
    QFile source(from);
    QFile copy(to);
    QFile::remove(to);
    if (!Platform::openPrivateFile(source, QIODevice::ReadOnly)
        || !Platform::openPrivateFile(copy, QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    for (QByteArray piece; !(piece = source.read(kCopyBufferSize)).isEmpty();) {
        if (copy.write(piece) != piece.size())
            return false;
    }
    return source.error() == QFile::NoError && copy.flush();
}

/// The archive is replaced only by a whole one: a disk that fills up while it is packed leaves no truncated archive
/// that would be sent as the report.
bool packInPlaceOf(const QFileInfo& archive)
{
    const QFileInfo replacement(archive.filePath() + ".new");
    QFile::remove(replacement.filePath());
    std::error_code error = std::make_error_code(std::errc::io_error);
    if (CompressDirAndClearContent(packingFolder(), replacement))
        std::filesystem::rename(replacement.filesystemAbsoluteFilePath(), archive.filesystemAbsoluteFilePath(), error);
    if (error)
        QFile::remove(replacement.filePath());
    return !error;
}

/// The archives that living reports of this process are to write.
struct NamesInUse
{
    QMutex mutex;
    QSet<QString> paths;
};

NamesInUse& namesInUse()
{
    static NamesInUse names;
    return names;
}

/// Two reports of one second would share a name, and the later would replace the earlier's archive and send it as its
/// own. A suffix sorts after the plain name and before the next second's: the newest archives keep the greatest names.
QString newArchivePath()
{
    const QString stem =
        CStorageLocation::crashFilesPath() + "CrashReport_" + QDateTime::currentDateTime().toString("yyyyMMddhhmmss");
    NamesInUse& names = namesInUse();
    const QMutexLocker lock(&names.mutex);
    QString path = stem + ".zip";
    for (int number = 2; names.paths.contains(path) || QFileInfo::exists(path); ++number)
        path = QString("%1_%2.zip").arg(stem).arg(number);
    names.paths.insert(path);
    return path;
}

/// What archives sort by, the oldest first. As text the tenth report of a second would sort before its second.
QString ageKey(const QString& archiveName)
{
    static const QRegularExpression form(R"(\ACrashReport_(\d{14})(?:_(\d{1,9}))?\.zip\z)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(archiveName);
    if (!match.hasMatch())
        return archiveName;
    const int number = match.hasCaptured(2) ? match.captured(2).toInt() : 1;
    return QString("CrashReport_%1_%2").arg(match.captured(1)).arg(number, 9, 10, QChar('0'));
}

} // namespace

CZipCrashReport::CZipCrashReport(QString productName, bool deleteAfterResponse, QObject* parent)
    : QObject(parent)
    , m_productName(std::move(productName))
    , m_archive(newArchivePath())
    , m_deleteAfterResponse(deleteAfterResponse)
{
    connect(&m_transport, qOverload<>(&SoapHttpTransport::responseReady), this, &CZipCrashReport::httpResponce);
}

CZipCrashReport::~CZipCrashReport()
{
    {
        NamesInUse& names = namesInUse();
        const QMutexLocker lock(&names.mutex);
        names.paths.remove(m_archive.filePath());
    }
    QDir folder = m_archive.dir();
    QStringList archives = folder.entryList({"*.zip"}, QDir::Files);
    std::ranges::sort(archives, [](const QString& first, const QString& second) {
        return ageKey(first).compare(ageKey(second), Qt::CaseInsensitive) < 0;
    });
    for (qsizetype index = 0; index < archives.size() - kArchivesKept; ++index)
        folder.remove(archives[index]);
}

void CZipCrashReport::createCrashReport()
{
    ASSERT(m_archive.isAbsolute());
    createXmlReport();

    const QDir packing = packingFolder();
    for (const QFileInfo& log : QDir(CStorageLocation::loggerFilesPath()).entryInfoList(QDir::Files)) {
        const QString copy = packing.filePath(log.fileName());
        LOG_DEBUG("Copy file \"", log.filePath(), "\" to \"", copy, '"');
        // A copy left by a failed attempt would be packed in place of the present log.
        if (!copyOwnFile(log.filePath(), copy))
            QFile::remove(copy);
    }
    const bool packed = packInPlaceOf(m_archive);
    ASSERT(packed);
}

bool CZipCrashReport::createXmlReport() const
{
    QFile report(packingFolder().filePath("report.xml"));
    // Replaced, never written through: a link of that name would have its target overwritten.
    QFile::remove(report.fileName());
    ASSERT_X_RETURN_VALUE(Platform::openPrivateFile(report, QIODevice::WriteOnly | QIODevice::NewOnly), false,
                          "Cannot open file for writing: ", report.fileName());

    const std::pair<QString, QString> elements[] = {{"Product", m_productName},
                                                    {"Version", BuildInfo::version()},
                                                    {"UserId", getUserID()},
                                                    {"Email", m_email},
                                                    {"Comments", m_comments}};
    QString text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<ArvoCrashReport>\r\n";
    for (const auto& [name, value] : elements)
        text += QString("<%1>%2</%1>\r\n").arg(name, value.toHtmlEscaped());
    text += "</ArvoCrashReport>\r\n";
    // On a full disk the write may end part way. What it left would be packed, and sent, as the whole report: so it
    // goes, as a report that could not be opened does.
    const QByteArray bytes = text.toUtf8();
    if (report.write(bytes) == bytes.size() && report.flush())
        return true;
    LOG_ERROR("Cannot write the whole report: ", report.fileName());
    report.remove();
    return false;
}

void CZipCrashReport::repack(const QString& email, const QString& comments)
{
    m_email = email;
    m_comments = comments;

    if (!DecompressFiles(m_archive, packingFolder()) || !createXmlReport() || !packInPlaceOf(m_archive))
        LOG_ERROR("Cannot repack: ", m_archive.filePath());
}

void CZipCrashReport::sendZipToServer()
{
    QFile archive(m_archive.absoluteFilePath());
    const QByteArray bytes = archive.open(QIODevice::ReadOnly) ? archive.readAll() : QByteArray();
    if (bytes.isEmpty()) {
        LOG_ERROR("Zip file is not created: ", archive.fileName());
        emit resultOfSend(false);
        return;
    }
    const QUrl host = remoteHostUrl(kCrashSenderHostKey);
    if (host.isEmpty()) {
        LOG_INFO("No host is set for crash reports");
        emit resultOfSend(false);
        return;
    }

    SoapMessage request;
    request.setMethod("ReportCrash", kCrashReportNamespace);
    request.addMethodArgument("platform", {}, kServicePlatformName);
    request.addMethodArgument("product", {}, kApplicationName);
    request.addMethodArgument("version", {}, BuildInfo::version());
    request.addMethodArgument("data", {}, QString::fromLatin1(bytes.toBase64()));

    LOG_DEBUG("Send zip file to host: ", host.host());
    m_transport.setBaseUrl(host);
    m_transport.setAction(kCrashReportSoapAction);
    m_transport.submitRequest(request, kCrashReportServicePath);
}

void CZipCrashReport::httpResponce()
{
    const bool accepted = isReportAccepted();
    if (m_deleteAfterResponse)
        deleteLater();
    emit resultOfSend(accepted);
}

bool CZipCrashReport::isReportAccepted() const
{
    if (m_transport.wasCancelled())
        return false;

    const SoapMessage& answer = m_transport.getResponse();
    if (answer.isFault()) {
        LOG_ERROR("Error: ", logExcerpt(answer.faultString().toString()));
        return false;
    }
    if (answer.method()["ReportCrashResult"].toString() != "NoError")
        return false;
    LOG_DEBUG("Crash Report UID ", logExcerpt(answer.method()["identifier"].toString()));
    return true;
}

} // namespace ARVO_Brisav4
