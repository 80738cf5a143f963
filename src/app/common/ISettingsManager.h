#pragma once

#include <QObject>
#include <QString>

/// Where pictures go by default.
class ISettingsManager
{
public:
    virtual ~ISettingsManager() = default;

    /// The system's pictures folder, with a trailing separator.
    virtual QString getPicturesDir() = 0;

    /// The stored upload folder while it exists, else the pictures folder. Empty when that had to be created and
    /// could not be.
    virtual QString getPicturesDestDir(bool createDir) = 0;

    virtual void setUploadDirectory(const QString& path) = 0;

    /// Refuses anything but 0, 1 and 2.
    virtual void setFolderHierarhy(int idx) = 0;
};

Q_DECLARE_INTERFACE(ISettingsManager, "ISettingsManager")
