/*
 * Reads and writes the global preferences through a CSettings made afresh in each call, so nothing
 * is cached here. The destination folder is settled in steps: the stored upload folder while it
 * exists, then the system's pictures folder, then the current folder when the system names none.
 * Flags are stored in two forms, as text and as plain booleans, and a getter has to use the same
 * form as its setter.
 */
#include "app/common/SettingsManager.h"

#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <QDir>
#include <QStandardPaths>

using namespace ARVO_Brisav4;

namespace {

constexpr char kFolderHierarchyKey[] = "FolderHierarchy";
constexpr char kSendStatKey[] = "ArvoSendStat";
constexpr char kShowLegacyOptionsKey[] = "showLegacyOptions";
constexpr char kAutoShowDriveDialogKey[] = "AutoShowDriveConnectionDialog";
constexpr char kAutoOpenOnDriveKey[] = "AutoOpenQueueBrowserWhenDriveConnected";
constexpr char kAutoUpdatePreviewKey[] = "AutoUpdateProcessingPreview";

constexpr int kLastFolderHierarchy = 2;

// Stored as "1" and "0", which is what the file-manager menu reads.
bool textFlag(const char* key)
{
    // Any stored text other than "0" counts as on, while a missing key reads as off.
    return CSettings().value(key, "0").toString() != "0";
}

void setTextFlag(const char* key, bool on)
{
    CSettings().setValue(key, on ? "1" : "0");
}

} // namespace

QString CSettingsManager::picturesDir()
{
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    const QString path = QStandardPaths::standardLocations(QStandardPaths::PicturesLocation).value(0);
    if (path.isEmpty()) {
        LOG_ERROR("Could not get pictures directory");
        return QDir::currentPath();
    }
    // The separator is added only when absent, so that callers can append a name without getting a
    // double slash.
    return path.endsWith('/') ? path : path + '/';
}

QString CSettingsManager::getDefaultDir(bool createDir)
{
    const QString path = picturesDir();
    // mkpath() also succeeds when the folder is already there, so only a real failure gives the
    // empty path. Without createDir the path is returned unchecked.
    if (createDir && !QDir().mkpath(path)) {
        LOG_ERROR("Could not create ", path, " directory");
        return {};
    }
    return path;
}

QString CSettingsManager::getPicturesDir()
{
    return picturesDir();
}

QString CSettingsManager::getPicturesDestDir(bool createDir)
{
    const QString stored = CSettings().value(kUploadDirectoryKey, QString()).toString();
    if (!stored.isEmpty()) {
        // A stored folder that is gone is passed over but not erased, so it is used again once it
        // is back.
        if (QDir(stored).exists())
            return stored;
        LOG_ERROR("Directory ", stored, " doesn't exist. Switching to default directory");
    }
    // createDir matters only for the default folder; a missing upload folder is not created.
    return getDefaultDir(createDir);
}

void CSettingsManager::setUploadDirectory(const QString& path)
{
    CSettings().setValue(kUploadDirectoryKey, path);
}

void CSettingsManager::setFolderHierarhy(int idx)
{
    // Checked before the write, so a refused index leaves the stored one as it was.
    ASSERT_X_RETURN(idx >= 0 && idx <= kLastFolderHierarchy);
    CSettings().setValue(kFolderHierarchyKey, idx);
}

bool CSettingsManager::isSendStatEnabled()
{
    return textFlag(kSendStatKey);
}

void CSettingsManager::setSendStatEnabled(bool enabled)
{
    setTextFlag(kSendStatKey, enabled);
}

bool CSettingsManager::isShowLegacyOptions()
{
    return textFlag(kShowLegacyOptionsKey);
}

void CSettingsManager::setShowLegacyOptions(bool show)
{
    setTextFlag(kShowLegacyOptionsKey, show);
}

bool CSettingsManager::isAutoShowDriveConnectionDialog()
{
    return CSettings().value(kAutoShowDriveDialogKey, false).toBool();
}

void CSettingsManager::setAutoShowDriveConnectionDialog(bool show)
{
    CSettings().setValue(kAutoShowDriveDialogKey, show);
}

std::optional<bool> CSettingsManager::autoOpenQueueBrowserWhenDriveConnected()
{
    // The invalid default keeps "no answer yet" apart from a stored false; a default of false
    // would merge the two.
    const QVariant answer = CSettings().value(kAutoOpenOnDriveKey, QVariant());
    return answer.isValid() ? std::optional(answer.toBool()) : std::nullopt;
}

void CSettingsManager::setAutoOpenQueueBrowserWhenDriveConnected(bool open)
{
    CSettings().setValue(kAutoOpenOnDriveKey, open);
}

bool CSettingsManager::isAutoUpdateProcessingPreview()
{
    return CSettings().value(kAutoUpdatePreviewKey, false).toBool();
}

void CSettingsManager::setAutoUpdateProcessingPreview(bool update)
{
    CSettings().setValue(kAutoUpdatePreviewKey, update);
}
