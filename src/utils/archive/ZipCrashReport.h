#pragma once

#include "utils/soap/SoapHttpTransport.h"

#include <QFileInfo>
#include <QObject>

#include <filesystem>

namespace ARVO_Brisav4 {

/// Packs the log files and a small XML report into an archive, and uploads it to the crash-collection service.
/// Call `createCrashReport`, then `repack` as often as wanted, then `sendZipToServer`, all on the object's thread. The
/// archive is named by the second of the construction, with a suffix where another report of that second has the name.
class CZipCrashReport : public QObject
{
    Q_OBJECT

public:
    CZipCrashReport(QString productName, bool deleteAfterResponse, QObject* parent = nullptr);
    /// Keeps only the ten newest archives.
    ~CZipCrashReport() override;

    void createCrashReport();
    /// The archive stays as it was when this fails.
    void repack(const QString& email, const QString& comments);
    void sendZipToServer();
    std::filesystem::path getZipFilePath() const { return m_archive.filesystemAbsoluteFilePath(); }

signals:
    /// Once for each upload.
    void resultOfSend(bool sendResult);

private:
    bool createXmlReport() const;
    void httpResponce();
    bool isReportAccepted() const;

    const QString m_productName;
    QString m_email;
    QString m_comments;
    const QFileInfo m_archive;
    SoapHttpTransport m_transport;
    const bool m_deleteAfterResponse;
};

} // namespace ARVO_Brisav4
