#pragma once

#include <QMetaType>
#include <QString>
#include <QVersionNumber>

#include <map>

/// The other photo applications that the program knows by name. The numbers are stored.
enum class DetectedAppId : qint32 {
    LightroomClassic,
    LightroomCC,
    Photoshop,
    PhotoshopElements,
    AffinityPhoto,
    TopazDeNoiseAI,
    CaptureOne,
    ON1NoNoiseAI,
    ArvoGrainly,
    ArvoCalvex,
    ArvoKelvra,
    ArvoPerspecta,
    Fernset,
};

struct InstalledApplication
{
    QString executablePath;
    QString displayName;
};

/// The installations of every known application, by version. A snapshot: make a new one for each use.
struct InstalledApplications
{
    using Versions = std::map<QVersionNumber, InstalledApplication>;

    /// Null when the application is not installed.
    const Versions::value_type* newestVersion(DetectedAppId id) const;
    /// Empty unless exactly that version is installed: "13.1" does not find 13.1.0.
    QString executableForVersion(DetectedAppId id, const QString& version) const;

    /// Holds every id.
    std::map<DetectedAppId, Versions> byId;
};

/// Looks through the desktop's application entries, the user's own only for what the system's lack. An entry counts
/// when its name is a known one, it states a version and the application's executable is found. Any thread.
InstalledApplications findInstalledApplications();

bool isSupportedApplicationVersion(DetectedAppId id, const QVersionNumber& version);

Q_DECLARE_METATYPE(DetectedAppId)
