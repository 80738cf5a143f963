/*
 * Detects Lightroom Classic and the import and menu plug-ins, and installs those plug-ins into
 * Lightroom's Modules folder. One list, pluginFiles, drives both the check for an existing
 * installation and the copying. installPlugin copies the files first and then writes the path of
 * this program into the copied PluginData.lua. The notification passes three checks before it asks
 * the user, and on consent goes on to showInstallationResult, which installs and reports. The
 * detected state lives in the shared instance and is refreshed by detect, while installPlugin
 * updates only the plug-in part.
 */
#include "app/hosts/LightroomPluginInstaller.h"

#include "app/controls/ActionRequiredMessageBox.h"
#include "app/online/InstalledApplications.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/StagedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <filesystem>

using namespace ARVO_Brisav4;

namespace {

const QString kInstallerEnabledKey = QStringLiteral("lightroomInstallerEnabled");
// The version is part of the key, so "don't show again" holds for one version and the next one
// asks again.
const QString kNotificationEnabledKey = "lightroomPluginInstallerNotificationEnabled_" + BuildInfo::version();
const QString kIcon = QStringLiteral(":/icons/lightroomPluginInstaller/icon-lightroom-classic.svg");
const QString kFailureIcon = QStringLiteral(":/icons/lightroomPluginInstaller/icon-lightroom-classic-issue.svg");
const QString kSupportLinkId = QStringLiteral("supportTeamLinkId");

// Paths relative to both the shipped folder and the Modules folder, 29 in all. A name added here
// also makes an installation that lacks the file count as not installed, unless it ends in
// ".temp".
QStringList pluginFiles()
{
    QStringList files;
    for (const char* name : {"Info.lua", "PluginData.lua", "PluginInit.lua", "PluginService.lua", "PluginShutdown.lua"})
        files.append(QString("ArvoBrisav4.import.lrplugin/") + name);

    QStringList names{"AbsentBRDialog.lua",
                      "Info.lua",
                      "PluginData.lua",
                      "PluginInit.lua",
                      "PluginMenuProcessInstantly.lua",
                      "PluginMenuProcessWithPreview.lua",
                      "PluginService.lua",
                      "PluginUtils.lua",
                      "absentDlg_en.png",
                      "introDialog.lua",
                      "introFile.temp",
                      "intro_en.jpg",
                      "presets/ArvoBrisav4_preview_proc.lrtemplate",
                      "presets/ArvoBrisav4_proc_inst.lrtemplate"};
    for (const char* language : {"de", "es", "fr", "ja", "zh_cn"})
        names << QString("TranslatedStrings_%1.txt").arg(language) << QString("intro_%1.jpg").arg(language);
    for (const QString& name : names)
        files.append("ArvoBrisav4.lrplugin/" + name);
    return files;
}

QDir modulesFolder()
{
    return getUserRoamingAppDataRootDir() + "/Adobe/Lightroom/Modules";
}

/// For use between the double quotes of a Lua string.
QByteArray luaEscaped(const QString& text)
{
    // Works on UTF-8 bytes, so characters beyond ASCII pass through unchanged.
    QByteArray escaped;
    for (const char byte : text.toUtf8()) {
        if (byte == '\\' || byte == '"')
            escaped += '\\';
        // Lua reads up to three decimal digits after a backslash. The padding keeps a digit that
        // follows out of the escape: a tab before "5" becomes \0095, not \95. Without the cast,
        // bytes above 127 would be negative where char is signed, and would be escaped too.
        if (uchar(byte) < ' ')
            escaped += '\\' + QByteArray::number(byte).rightJustified(3, '0');
        else
            escaped += byte;
    }
    return escaped;
}

bool isSameFile(const QString& first, const QString& second)
{
    // A failed comparison, as when neither file exists, returns false, and the error is dropped on
    // purpose of the result: the caller then tries to copy, which reports the failure.
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(first).toStdString(), QFile::encodeName(second).toStdString(),
                                       error);
}

/// The older copy stays until the new one is whole: a shipped file that is missing, or a copy that fails, leaves it.
bool replaceWithCopy(const QString& from, const QString& to)
{
    // Staged in the target's own folder, so the rename stays within one file system and replaces
    // the old file in one step.
    const QString staged = QFileInfo(to).dir().filePath(Platform::newStagedFileName());
    // QFile::copy refuses to overwrite, which is another reason for copying to a new name first.
    if (!QFile::copy(from, staged)) {
        QFile::remove(staged);
        LOG_ERROR("Cannot copy file \"", from, "\" to \"", to, '"');
        return false;
    }
    std::error_code error;
    // Unlike QFile::rename, this one replaces an existing target.
    std::filesystem::rename(QFile::encodeName(staged).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error) {
        QFile::remove(staged);
        LOG_ERROR("Cannot overwrite file: ", to);
        return false;
    }
    return true;
}

// Reads and writes the same path. That works because QSaveFile collects the data in a temporary
// file and touches the target only in commit. A file without the placeholder is written back
// unchanged.
bool configurePluginDataFile(const QString& path, const QString& executable)
{
    QFile shipped(path);
    QSaveFile configured(path);
    if (!shipped.open(QIODevice::ReadOnly) || !configured.open(QIODevice::WriteOnly)) {
        LOG_ERROR("Cannot open file: ", path);
        return false;
    }
    configured.write(
        shipped.readAll().replace("ARVO_EXECUTABLE_PATH_PLACEHOLDER", luaEscaped(QDir::cleanPath(executable))));
    // commit also fails when an earlier write did, so the result of write needs no check of its
    // own.
    if (!configured.commit()) {
        LOG_ERROR("Cannot write data to file: ", path);
        return false;
    }
    return true;
}

} // namespace

LightroomPluginInstaller::LightroomPluginInstaller()
{
    detect();
}

void LightroomPluginInstaller::detect()
{
    m_lightroomInstalled = detectIfLightroomInstalled();
    m_pluginInstalled = checkIfFilesExistsInDir(modulesFolder(), pluginFiles());
    LOG_DEBUG("Lightroom is ", m_lightroomInstalled ? "installed" : "not installed");
    LOG_DEBUG("Lightroom plugin is ", m_pluginInstalled ? "installed" : "not installed");
}

bool LightroomPluginInstaller::isLightroomInstallerEnabled()
{
    return CSettings().value(kInstallerEnabledKey, true).toBool();
}

// Only the newest version found is tested for support. No version and an unsupported one both
// return false; the log tells them apart.
bool LightroomPluginInstaller::detectIfLightroomInstalled()
{
    const InstalledApplications applications = findInstalledApplications();
    const auto* const newest = applications.newestVersion(DetectedAppId::LightroomClassic);
    if (!newest) {
        LOG_DEBUG("Lightroom is not found");
        return false;
    }
    LOG_DEBUG("Found lightroom maximum version: ", newest->first.toString());
    const bool supported = isSupportedApplicationVersion(DetectedAppId::LightroomClassic, newest->first);
    if (!supported)
        LOG_DEBUG("Maximum lightroom version is not supported");
    return supported;
}

bool LightroomPluginInstaller::checkIfFilesExistsInDir(const QDir& folder, const QStringList& files)
{
    if (!folder.exists())
        return false;
    // introFile.temp is the one such file in the list: it is copied on installation, but its
    // absence later does not make the plug-in count as missing.
    for (const QString& file : files) {
        // The plug-in itself deletes its marker files.
        if (!file.endsWith(".temp") && !folder.exists(file)) {
            LOG_DEBUG("File not found: ", folder.absoluteFilePath(file));
            return false;
        }
    }
    return true;
}

// Goes on after a failure, so the log names each file that could not be placed. The result is true
// only when the count is complete: 28 of 29 files give false.
bool LightroomPluginInstaller::copyFiles(const QDir& source, const QDir& destination, const QStringList& files)
{
    qsizetype copied = 0;
    for (const QString& file : files) {
        const QString from = source.filePath(file);
        const QString to = destination.filePath(file);
        // Done per file, since some names have a subfolder of their own, such as "presets/".
        // mkpath also succeeds when the folder exists.
        if (!QDir().mkpath(QFileInfo(to).path()))
            LOG_ERROR("Cannot create destination folder: ", destination.absolutePath());
        // Replacing it would delete the very file that is to be copied.
        else if (isSameFile(from, to) || replaceWithCopy(from, to))
            ++copied;
    }
    return copied == files.size();
}

bool LightroomPluginInstaller::installPlugin()
{
    // Copying has to come first: it brings back the placeholder that an earlier installation
    // replaced, so a program that has moved gets its new path written.
    const bool copied =
        copyFiles(QCoreApplication::applicationDirPath() + "/LightroomPluginData", modulesFolder(), pluginFiles());
    const bool configured = configurePluginDataFile(modulesFolder().filePath("ArvoBrisav4.lrplugin/PluginData.lua"),
                                                    QCoreApplication::applicationFilePath());
    // Both steps have to succeed. The signal follows the update of the flag, so its receivers
    // already see the new state.
    m_pluginInstalled = copied && configured;
    if (m_pluginInstalled)
        emit lightroomPluginInstalled();
    return m_pluginInstalled;
}

void LightroomPluginInstaller::showInstallationResult(QWidget* parent)
{
    if (installPlugin()) {
        ActionRequiredMessageBox(
            parent, kIcon,
            tr("%1 plug-in for Adobe Lightroom Classic<br>is successfully installed!").arg(kApplicationName),
            tr("You can now initiate your RAW image processing<br>directly from Adobe Lightroom Classic."), tr("OK"),
            {})
            .exec();
        return;
    }

    const QString title = tr("%1 plug-in for Adobe Lightroom Classic<br>failed to install").arg(kApplicationName);
    const QString text = tr("<html><head/><body>Please contact our <a href=\"%1\" style=\"color: #31ddd3;\">support "
                            "team</a> for further<br>assistance.</body></html>");
    ActionRequiredMessageBox box(parent, kFailureIcon,
                                 "<html><head/><body><p><span style=\"color:#e44848;\">" + title
                                     + "</span></p></body></html>",
                                 text.arg(kSupportLinkId), tr("OK"), {});
    // The same id stands in the link's href above; the two have to match for the link to be
    // recognized.
    box.addSupportLink(kSupportLinkId);
    box.exec();
}

void LightroomPluginInstaller::showLightroomPluginInstallerNotificationIfNeeded(QWidget* parent)
{
    // The cheap setting comes first, and the shared instance is asked only when the installer is
    // enabled.
    if (!isLightroomInstallerEnabled()) {
        LOG_DEBUG("Lightroom plugin installer is disabled");
        return;
    }
    if (!instance().canInstallPlugin()) {
        LOG_DEBUG("Lightroom plugin cannot be installed");
        return;
    }
    if (!CSettings().value(kNotificationEnabledKey, true).toBool()) {
        LOG_DEBUG("Lightroom plugin installer notification is disabled");
        return;
    }

    ActionRequiredMessageBox box(
        parent, kIcon, tr("Install %1 plug-in for Adobe Lightroom<br>Classic").arg(kApplicationName),
        tr("It will allow you to initiate your RAW image processing<br>directly from Adobe Lightroom Classic."),
        tr("Install"), tr("Cancel"), ActionRequiredMessageBox::ShowDontShowAgain);
    const bool accepted = box.exec() == QDialog::Accepted;
    // Stored whichever button closed the box, and before the installation. A ticked box therefore
    // silences the notification for this version even after Cancel or a failed installation.
    CSettings().setValue(kNotificationEnabledKey, !box.isDontShowAgainChecked());
    if (accepted)
        instance().showInstallationResult(parent);
}
