#pragma once

#include "app/common/ISettingsManager.h"

#include <QObject>
#include <QString>

#include <optional>

/// The default folders and the global on/off preferences. It keeps no state, so any thread may call it.
class CSettingsManager : public QObject, public ISettingsManager
{
    Q_OBJECT
    Q_INTERFACES(ISettingsManager)

public:
    /// What getPicturesDir() returns, for callers without an instance.
    static QString picturesDir();
    static QString getDefaultDir(bool createDir);

    static bool isSendStatEnabled();
    static void setSendStatEnabled(bool enabled);

    static bool isShowLegacyOptions();
    static void setShowLegacyOptions(bool show);

    static bool isAutoShowDriveConnectionDialog();
    static void setAutoShowDriveConnectionDialog(bool show);

    /// Empty until the user has asked to remember an answer.
    static std::optional<bool> autoOpenQueueBrowserWhenDriveConnected();
    static void setAutoOpenQueueBrowserWhenDriveConnected(bool open);

    static bool isAutoUpdateProcessingPreview();
    static void setAutoUpdateProcessingPreview(bool update);

public slots:
    QString getPicturesDir() override;
    QString getPicturesDestDir(bool createDir) override;
    void setUploadDirectory(const QString& path) override;
    void setFolderHierarhy(int idx) override;
};
