#pragma once

#include <QDir>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class QLockFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace crashreporter {

/// Keeps the folder of crash reports: names them, drops the oldest, and posts those of earlier runs to the crash
/// service, one by one. A report stays until the service has taken it. Main thread only.
class ReportUploader : public QObject
{
    Q_OBJECT

public:
    /// Far beyond what the service says on taking a report. A larger answer is no such word, and is dropped as it
    /// comes rather than held in memory; the report stays.
    static constexpr qint64 kLargestAnswer = qint64(1024) * 1024;

    explicit ReportUploader(const QString& folder);
    ~ReportUploader() override;

    QString newReportPath() const;

    /// Returns at once. Nothing is sent unless the preferences file names a host.
    void start();

private:
    void sendNext();
    void onAnswer(QNetworkReply* reply);

    QDir m_folder;
    QUrl m_url;
    /// Newest first.
    QStringList m_unsent;
    /// Both programs share the folder, and one of them is to send.
    std::unique_ptr<QLockFile> m_lock;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace crashreporter
