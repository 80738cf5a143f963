#pragma once

#include "app/optics/DownloadManager.h"

#include <QObject>
#include <QPointer>
#include <QString>

/// One choice of the module dialog: a module, which it can download, or none. GUI thread only.
class CCafItem : public QObject
{
    Q_OBJECT

public:
    enum ModuleState { eDownloaded = 0, eToBeDownloaded, eOutdated, eNoModule, eDownloading, eNoInternet, eNotFound };
    Q_ENUM(ModuleState)

    enum ItemOption {
        /// The module is the remembered choice of its group.
        CurrentlyUsed = 0x1,
        /// The store is not asked whether it has the module.
        FixedState = 0x2,
    };
    Q_DECLARE_FLAGS(ItemOptions, ItemOption)

    /// Any number of items may share the download manager.
    CCafItem(QString id, QString description, ModuleState state, ItemOptions options,
             QPointer<CDownloadManager> downloadManager, QObject* parent = nullptr);

    const QString& id() const { return m_id; }
    const QString& description() const { return m_description; }
    ModuleState state() const { return m_state; }
    bool isChecked() const { return m_checked; }
    bool isCurrentlyUsed() const { return m_currentlyUsed; }
    qint64 downloadedBytes() const { return m_downloadedBytes; }
    qint64 totalBytes() const { return m_totalBytes; }
    QString progressText() const;

    void setChecked(bool checked);
    void setState(ModuleState state);

signals:
    void itemChecked(CCafItem* item);
    void moduleStateChanged(CCafItem::ModuleState state);
    void itemStateChanged();
    void itemProgressChanged();
    void downloaded();
    void downloadError(CDownloadManager::DownloadStatus error);

public slots:
    /// Where no download host is set, the module is taken from those that are built in.
    void onDownloadStarted();
    void onProgressChanged(const QString& downloadID, qint64 downloaded, qint64 total);
    void onDownloadCanceled();
    void onDownloadError(const QString& downloadID, CDownloadManager::DownloadStatus error);
    void onDownloaded(const QString& downloadID);

private:
    void detectState();
    void endDownload(CDownloadManager::DownloadStatus status);

    QString m_id;
    QString m_description;
    ModuleState m_state;
    /// Before the last download started.
    ModuleState m_previousState;
    QString m_downloadId;
    qint64 m_downloadedBytes = 0;
    qint64 m_totalBytes = 0;
    bool m_checked = false;
    bool m_currentlyUsed;
    QPointer<CDownloadManager> m_downloadManager;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CCafItem::ItemOptions)
