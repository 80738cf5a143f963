/*
 * Fetches files into memory and puts each on the disk once it is complete. downloadFromUrl()
 * checks the address, the destination and the free space, starts the request and records it in
 * m_downloads under a new id. The reply's signals then lead to onDownloadProgress(),
 * refuseTooLarge() or onFinished(). When a download ends, its record leaves m_downloads before the
 * closing signals go out, and release() lets go of the reply.
 */
#include "app/optics/DownloadManager.h"

#include "app/optics/StoreFiles.h"
#include "utils/core/AnswerLimit.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/SystemUtils.h"
#include "utils/soap/SoapHttpTransport.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>
#include <QUuid>

#include <algorithm>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

constexpr qint64 kFreeSpaceReserve = 20 * 1024 * 1024;

/// Whether a volume with `available` bytes free is known to keep less than the reserve once `size` more are on it. A
/// volume that gives no sizes may well take the file, and the write says so when it does not.
bool isShortOfSpace(qint64 available, qint64 size)
{
    // A negative number stands for an unknown size and passes. With 30 MiB free, a file of 12 MiB
    // would leave 18, less than the reserve of 20, and is refused.
    return available >= 0 && available - size < kFreeSpaceReserve;
}

// A path that ends in a slash has an empty file name and is turned down here, like one that names
// a folder.
bool isUsableDestination(const QFileInfo& file)
{
    return !file.fileName().isEmpty() && !file.isDir() && isFolderWritableDirectCheck(file.absolutePath());
}

/// A cancel by the user never gets here, so a cancelled reply is one that timed out or took too long.
CDownloadManager::DownloadStatus toStatus(QNetworkReply::NetworkError error)
{
    // Relies on Qt numbering its content errors in one block: a 404 falls inside it, while a
    // time-out, reported as a cancelled operation, falls outside and becomes eNetworkError.
    const bool isAboutContent =
        error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
    return isAboutContent ? CDownloadManager::eContentNotFound : CDownloadManager::eNetworkError;
}

CDownloadManager::DownloadStatus store(const QByteArray& content, const QString& destination)
{
    if (isShortOfSpace(availableDiskSpace(QFileInfo(destination).absolutePath()), content.size()))
        return CDownloadManager::eSaveError;

    // The temporary file lies beside the destination and deletes itself when it goes out of scope,
    // so no return below leaves it behind. The flush matters because the module check and the copy
    // open the file again by its name.
    QTemporaryFile file(destination + ".XXXXXX");
    if (!file.open() || file.write(content) != content.size() || !file.flush())
        return CDownloadManager::eSaveError;
    // A module that the engine cannot load counts as a failed transfer, not as a failed save, and
    // the old file stays. Other files are not checked.
    if (destination.endsWith(StoreFiles::kModuleSuffix) && !StoreFiles::isUsableModule(file.fileName()))
        return CDownloadManager::eNetworkError;
    return StoreFiles::replaceWithCopy(file.fileName(), destination) ? CDownloadManager::eNoError
                                                                     : CDownloadManager::eSaveError;
}

} // namespace

CDownloadManager::CDownloadManager()
    : m_network(new QNetworkAccessManager(this))
{}

CDownloadManager::~CDownloadManager()
{
    // Downloads are expected to have ended or been cancelled by now. What is left is released
    // without any signal.
    ASSERT(m_downloads.isEmpty());
    for (const Download& download : std::as_const(m_downloads))
        release(download.reply);
}

QString CDownloadManager::downloadFromUrl(const QUrl& url, const QString& destination, DownloadStatus& status)
{
    LOG_INFO("Downloading from ", logExcerpt(url.toDisplayString()), " to ", destination);
    // The three checks below return with this status, the one for the address included.
    status = eSaveError;
    if (!isWebUrl(url)) {
        LOG_ERROR("Cannot download : invalid url");
        return {};
    }
    const QFileInfo file(destination);
    if (!isUsableDestination(file)) {
        LOG_ERROR("Cannot download : invalid destination or not writable");
        return {};
    }
    if (const qint64 space = availableDiskSpace(file.absolutePath()); isShortOfSpace(space, 0)) {
        LOG_ERROR("Cannot download : no diskspace, only ", space, " and need ", kFreeSpaceReserve);
        return {};
    }

    const QString id = QUuid::createUuid().toString();
    emit progressChanged(id, 0, 0);

    QNetworkRequest request(url);
    // A compressed answer would announce no size, and so show no progress.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(int(SoapHttpTransport::kDefaultTimeout.count()));
    QNetworkReply* reply = m_network->get(request);
    // A reply can carry an error as soon as it is made. No record exists yet, so the empty id is
    // all that ends this attempt.
    if (reply->error() != QNetworkReply::NoError) {
        LOG_DEBUG("Network error occurred in CDownloadManager::downloadFromUrl: ", int(reply->error()));
        status = eNetworkError;
        reply->deleteLater();
        return {};
    }

    // Qt's time-out waits only for silence: a server that sends a byte now and then would keep the download for hours.
    const qint64 longestSeconds = std::chrono::duration_cast<std::chrono::seconds>(m_longestDownload).count();
    AnswerLimit::refuseSlowerThan(reply, m_longestDownload, [url, longestSeconds] {
        LOG_ERROR("Cannot download ", logExcerpt(url.toDisplayString()), ": the answer did not come whole within ",
                  longestSeconds, " seconds");
    });
    connect(reply, &QNetworkReply::finished, this, [this, id] { onFinished(id); });
    // Qt's own progress signal withholds the last bytes before a pause.
    connect(reply, &QNetworkReply::readyRead, this, [this, id, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 total = length.isValid() ? length.toLongLong() : -1;
        // Nothing reads from the reply before it finishes, so bytesAvailable() counts all that has
        // come so far. An announced size over the limit ends the download at the first bytes, an
        // unannounced one once more than 16 MiB have gathered.
        if (reply->bytesAvailable() > kLargestFile || total > kLargestFile)
            refuseTooLarge(id);
        else
            onDownloadProgress(id, reply->bytesAvailable(), total);
    });
    // The record must exist before control returns to the event loop, because the handlers above
    // look it up by its id.
    m_downloads.insert(id, {reply, destination});
    status = eNoError;
    return id;
}

bool CDownloadManager::cancelAllDownloads()
{
    // Emptying the map first lets a receiver of error() start a new download without this loop
    // touching it.
    const QMap<QString, Download> cancelled = std::exchange(m_downloads, {});
    for (const Download& download : cancelled)
        release(download.reply);
    for (const QString& id : cancelled.keys())
        emit error(id, eOperationCancelled);
    emit totalProgressChanged(0);
    return true;
}

void CDownloadManager::onDownloadProgress(const QString& downloadID, qint64 received, qint64 total)
{
    // For an unknown id, operator[] would add a record with a null reply. That does not happen
    // because release() disconnects a reply whose record is gone.
    Download& download = m_downloads[downloadID];
    download.received = received;
    download.total = total;
    emit progressChanged(downloadID, received, total);
    emit totalProgressChanged(totalPercent());
}

void CDownloadManager::onFinished(const QString& downloadID)
{
    // The record goes first, so that a receiver of the signals may start or cancel downloads.
    const Download download = m_downloads.take(downloadID);
    const QNetworkReply::NetworkError failure = download.reply->error();
    const bool arrived = failure == QNetworkReply::NoError;
    const DownloadStatus status = arrived ? store(download.reply->readAll(), download.destination) : toStatus(failure);
    release(download.reply);

    // Goes out even when storing failed, since the answer did arrive; the counts are the ones
    // recorded last.
    if (arrived)
        emit progressChanged(downloadID, download.received, download.total);
    if (status == eNoError)
        emit downloaded(downloadID);
    else
        emit error(downloadID, status);
    emit totalProgressChanged(totalPercent());
}

void CDownloadManager::refuseTooLarge(const QString& downloadID)
{
    const Download download = m_downloads.take(downloadID);
    LOG_ERROR("Cannot download ", logExcerpt(download.reply->url().toDisplayString()), ": the answer is larger than ",
              kLargestFile, " bytes, which no module or catalogue is");
    release(download.reply);
    emit error(downloadID, eNetworkError);
    emit totalProgressChanged(totalPercent());
}

void CDownloadManager::release(QNetworkReply* reply)
{
    // Disconnecting must come before abort(), which emits finished and would run onFinished() for
    // a record already taken out. The reply may be the sender of the signal being handled, hence
    // deleteLater().
    reply->disconnect(this);
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

// Counts only the downloads still recorded: 3 of 4 MB and 1 of 4 MB give 50, and once the first
// has ended, the second alone gives 25. An unknown size enters as -1, which can push the ratio
// past 100, hence the cap.
int CDownloadManager::totalPercent() const
{
    double received = 0;
    double total = 0;
    for (const Download& download : m_downloads) {
        received += double(download.received);
        total += double(download.total);
    }
    return total > 0 ? int(std::min(received * 100 / total, 100.0)) : 0;
}
