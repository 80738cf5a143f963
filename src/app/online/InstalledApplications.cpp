/*
 * Finds known photo applications by matching desktop entries against a fixed table. For each table
 * row, an entry passes through three tests: its name must satisfy one of the row's matchers, it
 * must state a version, and an executable must turn up in its install folder or near its icon.
 * Whatever passes is sorted by version into the snapshot, which the lookup methods then read. The
 * table itself is never changed after it is built, so threads can share it.
 */
#include "app/online/InstalledApplications.h"

#include "utils/platform/DesktopEntry.h"
#include "utils/platform/Folders.h"

#include <QDirIterator>
#include <QStandardPaths>

#include <algorithm>
#include <vector>

using Platform::DesktopEntry;

namespace {

// One way to recognise a name: the known text and the rule that compares an entry's name with it.
// One matching rule is enough for a KnownApplication.
struct ApplicationNameMatcher
{
    QString text;
    bool (*accepts)(const QString& name, const QString& text);
};

bool exactName(const QString& name, const QString& text)
{
    return name == text;
}

bool exactNameOrClassic(const QString& name, const QString& text)
{
    return name == text || name == text + " Classic";
}

bool exactNameOrCC(const QString& name, const QString& text)
{
    return name == text || name == text + " CC";
}

bool nameStartsWith(const QString& name, const QString& text)
{
    return name.startsWith(text);
}

// Keeps "Adobe Photoshop Elements 2023" out of the Photoshop row, whose text is a prefix of that
// name too.
bool nameStartsWithNotElements(const QString& name, const QString& text)
{
    return name.startsWith(text) && !name.contains(" Elements");
}

struct KnownApplication
{
    DetectedAppId id;
    std::vector<ApplicationNameMatcher> matchers;
    /// File-name filters.
    QStringList executables;
    // Not used in the search: older installations are listed as well, and
    // isSupportedApplicationVersion tells them apart. Left empty, it admits every version that was
    // read from text.
    QVersionNumber minimumVersion = {};
    /// The icon of a sibling product whose executable bears the same name.
    QString foreignIcon = {};
};

// Every call returns the same table, built on first use. Callers may therefore compare iterators
// from separate calls, as isSupportedApplicationVersion does.
const std::vector<KnownApplication>& knownApplications()
{
    using enum DetectedAppId;
    static const std::vector<KnownApplication> table{
        {LightroomClassic,
         {{"Adobe Lightroom", exactNameOrClassic}, {"Adobe Photoshop Lightroom", nameStartsWith}},
         {"lightroom"},
         {2, 0},
         "lr_pkg.ico"},
        {LightroomCC, {{"Adobe Lightroom", exactNameOrCC}}, {"lightroom"}, {3, 0}, "Lr_6_pkg.ico"},
        {Photoshop, {{"Adobe Photoshop", nameStartsWithNotElements}}, {"Photoshop"}, {20, 0}},
        {PhotoshopElements, {{"Adobe Photoshop Elements", nameStartsWith}}, {"PhotoshopElementsEditor"}, {17, 0}},
        {AffinityPhoto, {{"Affinity Photo", exactName}}, {"Photo"}},
        {TopazDeNoiseAI, {{"Topaz DeNoise AI", exactName}}, {"Topaz DeNoise AI"}},
        {CaptureOne, {{"Capture One", nameStartsWith}}, {"CaptureOne"}},
        {ON1NoNoiseAI, {{"ON1 NoNoise AI", nameStartsWith}}, {"ON1 NoNoise AI *"}},
        {ArvoGrainly, {{"Arvo Grainly", nameStartsWith}}, {"grnx*"}},
        {ArvoCalvex, {{"Arvo Calvex", nameStartsWith}}, {"ARVOCalvex"}},
        {ArvoKelvra, {{"Arvo Kelvra", nameStartsWith}}, {"Arvo.Kelvra"}},
        {ArvoPerspecta, {{"Arvo Perspecta", nameStartsWith}}, {"pspx*"}},
        {Fernset, {{"Fernset", exactName}}, {"Quellt*", "Corvia*", "Toneva*"}},
    };
    return table;
}

QString findExecutableIn(const QString& folder, const KnownApplication& application)
{
    // The plug-in suite keeps each of its programs in a folder of its own.
    const auto depth =
        application.id == DetectedAppId::Fernset ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags;
    // The names are wildcard filters here, so "grnx*" accepts any executable file that begins with
    // "grnx". The first hit is taken; with several matches, the choice depends on the order in
    // which the folder is listed.
    QDirIterator files(folder, application.executables, QDir::Files | QDir::Executable, depth);
    return files.hasNext() ? files.next() : QString();
}

// An icon that is no absolute path names no place, and what lies around the current folder must never be started.
QString findExecutableNearDisplayIcon(const QString& icon, const KnownApplication& application)
{
    // The file name alone is compared with the foreign icon, wherever the icon lies. For rows
    // without a foreign icon this test turns down only a path with no file name.
    if (!QDir::isAbsolutePath(icon) || QFileInfo(icon).fileName() == application.foreignIcon)
        return {};
    // Climbs from the icon's folder to the root for one name before trying the next. For
    // /opt/app/share/a.png it looks in /opt/app/share, /opt/app, /opt and /, and the nearest match
    // wins.
    for (const QString& name : application.executables) {
        QDir folder = QFileInfo(icon).dir();
        do {
            if (const QFileInfo file(folder, name); file.isFile() && file.isExecutable())
                return file.absoluteFilePath();
        } while (!folder.isRoot() && folder.cdUp());
    }
    return {};
}

QString installFolder(const DesktopEntry& entry)
{
    if (const QString folder = entry.value("Path"); !folder.isEmpty())
        return folder;
    // Without a "Path", the folder comes from the first word of the first command. The canonical
    // path follows links, so a /usr/bin/app that points to /opt/app/app leads to /opt/app. A
    // program that is not found gives an empty path, which findExecutable turns down.
    const QString program = entry.commandsFor({}).value(0).value(0);
    return QFileInfo(QStandardPaths::findExecutable(program)).canonicalPath();
}

QString findExecutable(const DesktopEntry& entry, const KnownApplication& application)
{
    const QString folder = installFolder(entry);
    // A relative folder would be resolved against the current one. Returning here also skips the
    // search near the icon, which serves only entries whose install folder exists.
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return {};
    const QString found = findExecutableIn(folder, application);
    return found.isEmpty() ? findExecutableNearDisplayIcon(entry.value("Icon"), application) : found;
}

// The standard has no key for an application's version: "Version" is that of the entry's format.
QVersionNumber statedVersion(const DesktopEntry& entry)
{
    for (const char* key : {"X-AppVersion", "X-AppImage-Version"}) {
        if (const auto version = QVersionNumber::fromString(entry.value(key)); !version.isNull())
            return version;
    }
    // The last word of the name is the final resort: "Capture One 23" gives 23. "Affinity Photo"
    // gives a null version, so such an entry counts only if one of the keys above states its
    // version.
    return QVersionNumber::fromString(entry.value("Name").section(' ', -1));
}

InstalledApplications::Versions findInstallationsOfType(const QList<DesktopEntry>& entries,
                                                        const KnownApplication& application)
{
    InstalledApplications::Versions versions;
    for (const DesktopEntry& entry : entries) {
        const QString name = entry.value("Name");
        const auto accepts = [&](const ApplicationNameMatcher& rule) { return rule.accepts(name, rule.text); };
        if (std::ranges::none_of(application.matchers, accepts))
            continue;
        const QVersionNumber version = statedVersion(entry);
        const QString executable = findExecutable(entry, application);
        // emplace keeps the first entry of a given version, so a later entry with an equal version
        // changes nothing.
        if (!version.isNull() && !executable.isEmpty())
            versions.emplace(version, InstalledApplication{executable, name});
    }
    return versions;
}

} // namespace

const InstalledApplications::Versions::value_type* InstalledApplications::newestVersion(DetectedAppId id) const
{
    const auto versions = byId.find(id);
    // The map is sorted by version, so its last element is the newest. The pointer leads into this
    // snapshot and must not outlive it.
    return versions == byId.end() || versions->second.empty() ? nullptr : &*versions->second.rbegin();
}

QString InstalledApplications::executableForVersion(DetectedAppId id, const QString& version) const
{
    const auto versions = byId.find(id);
    if (versions == byId.end())
        return {};
    const auto found = versions->second.find(QVersionNumber::fromString(version));
    return found == versions->second.end() ? QString() : found->second.executablePath;
}

InstalledApplications findInstalledApplications()
{
    QList<DesktopEntry> systemEntries;
    QList<DesktopEntry> userEntries;
    // The added slash keeps a sibling folder whose name merely begins like the user's data folder
    // from counting as part of it.
    for (const DesktopEntry& entry : DesktopEntry::installed())
        (entry.path().startsWith(Platform::userDataFolder() + '/') ? userEntries : systemEntries).append(entry);

    InstalledApplications installed;
    for (const KnownApplication& application : knownApplications()) {
        auto versions = findInstallationsOfType(systemEntries, application);
        // One system installation is enough to leave out all the user's entries for that
        // application, even newer ones. An application that is not found still gets an empty map.
        installed.byId[application.id] =
            versions.empty() ? findInstallationsOfType(userEntries, application) : versions;
    }
    return installed;
}

bool isSupportedApplicationVersion(DetectedAppId id, const QVersionNumber& version)
{
    // An id that is not in the table is unsupported. For Photoshop, with a minimum of 20.0, 19.1
    // fails and 20.0 passes.
    const auto application = std::ranges::find(knownApplications(), id, &KnownApplication::id);
    return application != knownApplications().end() && version >= application->minimumVersion;
}
