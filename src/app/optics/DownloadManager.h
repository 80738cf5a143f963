#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkAccessManager;
class QNetworkReply;

/// Downloads files over HTTP, several at a time. GUI thread only.
///
/// Every download that starts ends in one `downloaded` or one `error`, also when the server falls silent or sends a
/// byte now and then. A file that is already at the destination stays until the new one is complete and, for a module,
/// loaded by the engine.
class CDownloadManager : public QObject
{
    Q_OBJECT

public:
    enum DownloadStatus { eNoError = 0, eOperationCancelled, eNetworkError, eContentNotFound, eSaveError };
    Q_ENUM(DownloadStatus)

    /// Larger than any module or catalogue by far. An answer that says it is larger, or grows larger, is no such file,
    /// and is dropped at once rather than held in memory.
    static constexpr qint64 kLargestFile = qint64(16) * 1024 * 1024;
    /// Time enough for the largest module or catalogue on the slowest line.
    static constexpr std::chrono::milliseconds kDefaultLongestDownload = std::chrono::minutes(10);

    CDownloadManager();
    ~CDownloadManager() override;

    /// The id of the download; empty when it did not start, and then `status` says why.
    QString downloadFromUrl(const QUrl& url, const QString& destination, DownloadStatus& status);
    bool cancelAllDownloads();
    /// How long the answer to a download that starts from now on may take once its head has come, however steadily
    /// its bytes come.
    void setLongestDownload(std::chrono::milliseconds longest) { m_longestDownload = longest; }

signals:
    void downloaded(const QString& downloadID);
    void error(const QString& downloadID, CDownloadManager::DownloadStatus error);
    /// `total` is not positive while the size is unknown.
    void progressChanged(const QString& downloadID, qint64 downloaded, qint64 total);
    void totalProgressChanged(int procents);

private:
    struct Download
    {
        QNetworkReply* reply = nullptr;
        QString destination;
        qint64 received = 0;
        qint64 total = 0;
    };

    void onDownloadProgress(const QString& downloadID, qint64 received, qint64 total);
    void onFinished(const QString& downloadID);
    /// Ends a download whose answer is too large to be a file of ours.
    void refuseTooLarge(const QString& downloadID);
    void release(QNetworkReply* reply);
    int totalPercent() const;

    QNetworkAccessManager* m_network;
    QMap<QString, Download> m_downloads;
    std::chrono::milliseconds m_longestDownload = kDefaultLongestDownload;
};
