/*
 * Fills a combo box with the applications to export to, and keeps the user's own ones and the
 * selection in the settings. Each item holds an id as its data, which is the path for an
 * application, and its type under a second role; every lookup goes by these and not by the text.
 * Custom applications are inserted just before the separator, so addSelectSoftwareItem() has to
 * run before they are added or restored. restoreSelectedApp() comes last, since it can only select
 * what is already listed.
 */
#include "app/hosts/AppChooserItems.h"

#include "app/online/InstalledApplications.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/ShellUtils.h"
#include "utils/widgets/NativeDialogs.h"
#include "utils/widgets/WidgetUtils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace ARVO_Brisav4;

int getFirstAppItemOfType(const QComboBox* chooser, AppItemType type)
{
    // Gives the first match from the top, or -1 when the assertion lets a missing type pass.
    const int index = chooser->findData(static_cast<int>(type), ExportToApplication::ItemTypeRole);
    ASSERT(index >= 0);
    return index;
}

namespace ExportToApplication {
namespace {

// These keys name what is already stored on users' machines; a changed key leaves the saved lists
// and choice unread.
constexpr char kSelectedAppKey[] = "ExportToApplicationSelectedApp";
constexpr char kCustomAppsKey[] = "ExportToApplicationCustomApps";
constexpr char kCustomAppPathKey[] = "ExportToApplicationCustomAppPath";
constexpr char kDefaultDirKey[] = "ExportToApplicationDefaultDir";

constexpr int kMostCustomApps = 5;
// The order here is the order in which detected applications appear in the chooser.
constexpr DetectedAppId kOfferedApps[] = {DetectedAppId::LightroomCC, DetectedAppId::LightroomClassic,
                                          DetectedAppId::Photoshop, DetectedAppId::PhotoshopElements};

QString noExportText()
{
    return QCoreApplication::translate("QObject", "Don't export after processing");
}

QString selectSoftwareText()
{
    return QCoreApplication::translate("ExportToApplication", "Select software");
}

int insertItem(QComboBox* chooser, int index, const QString& text, const QString& id, AppItemType type)
{
    chooser->insertItem(index, text, id);
    // The type has its own role because the default one holds the id, which findData() searches
    // when no role is given.
    chooser->setItemData(index, static_cast<int>(type), ItemTypeRole);
    return index;
}

int appendItem(QComboBox* chooser, const QString& text, const QString& id, AppItemType type)
{
    return insertItem(chooser, chooser->count(), text, id, type);
}

QStringList customApps(const QComboBox* chooser)
{
    QStringList paths;
    // Goes from top to bottom, which is the order of adding, oldest first. Saving and the limit in
    // addCustomApp() rely on that.
    for (int index = 0; index < chooser->count(); ++index) {
        if (chooser->itemData(index, ItemTypeRole) == static_cast<int>(AppItemType::CustomApp))
            paths.append(chooser->itemData(index).toString());
    }
    return paths;
}

QString askForApplication(QWidget* parent)
{
    const QString caption = QCoreApplication::translate("ExportToApplication", "Open %1").arg(kApplicationName);
    const QString filter =
        QCoreApplication::translate("ExportToApplication", "Application files") + " (" + executableFileFilter() + ")";
    // The stored value is the application chosen last, with its file name; until there is one, the
    // applications folder is used.
    const QString start = CSettings().value(kDefaultDirKey, applicationsFolder()).toString();
    return CNativeDialogs::getInstance().getOpenFileName(parent, caption, start, filter);
}

/// The file itself is not resolved: sandboxed applications are links to one launcher, which goes by the link's name.
QString canonicalApplicationPath(const QFileInfo& file)
{
    // If /opt/apps is a link to /data/apps, then /opt/apps/edit becomes /data/apps/edit, even
    // where edit is a link itself. One application reached by two folder paths thus gets one
    // entry.
    return QDir(file.absoluteDir().canonicalPath()).filePath(file.fileName());
}

} // namespace

void addNoExportItem(QComboBox* chooser)
{
    // Has to be added before the other action item: restoreSelectedApp() falls back to the first
    // one, which should be the choice not to export.
    appendItem(chooser, noExportText(), kNoExportId, AppItemType::ActionItem);
}

void initDetectedApps(QComboBox* chooser)
{
    const InstalledApplications installed = findInstalledApplications();
    for (const DetectedAppId id : kOfferedApps) {
        // Only the newest version found is considered; if that one is unsupported, the application
        // is left out and a warning logged.
        const auto* newest = installed.newestVersion(id);
        if (!newest)
            continue;
        const auto& [version, application] = *newest;
        if (!isSupportedApplicationVersion(id, version)) {
            LOG_WARNING("App ", application.displayName, " was found with unsupported version: ", version.toString());
            continue;
        }
        const int index =
            appendItem(chooser, application.displayName, application.executablePath, AppItemType::DetectedApp);
        chooser->setItemData(index, static_cast<int>(id), DetectedAppIdRole);
    }
}

void addSelectSoftwareItem(QComboBox* chooser)
{
    // The count before the insertion is the index that the separator gets. Its type is set by
    // hand, as insertSeparator() knows nothing of this role, and addCustomApp() finds its place by
    // it.
    const int separator = chooser->count();
    chooser->insertSeparator(separator);
    chooser->setItemData(separator, static_cast<int>(AppItemType::SeparatorItem), ItemTypeRole);
    appendItem(chooser, selectSoftwareText(), kSelectCustomAppId, AppItemType::ActionItem);
}

void retranslateActionItems(QComboBox* chooser)
{
    // The items are found by id, since their present text is still in the former language.
    chooser->setItemText(chooser->findData(kNoExportId), noExportText());
    chooser->setItemText(chooser->findData(kSelectCustomAppId), selectSoftwareText());
}

int addCustomApp(QComboBox* chooser, const QString& path)
{
    // With A to E listed, adding F drops A, the oldest, and leaves B to F.
    if (customApps(chooser).size() >= kMostCustomApps)
        chooser->removeItem(getFirstAppItemOfType(chooser, AppItemType::CustomApp));

    const QString name = getApplicationName(path);
    // Looked up after the removal, which moves the separator up by one. Without a separator the
    // item goes to the top.
    const int index = std::max(getFirstAppItemOfType(chooser, AppItemType::SeparatorItem), 0);
    insertItem(chooser, index, name, path, AppItemType::CustomApp);
    chooser->setItemData(index, literalToolTip(name), Qt::ToolTipRole);
    return index;
}

void chooseCustomApp(QWidget* parent, QComboBox* chooser)
{
    // A cancelled dialog gives an empty answer and leaves both chooser and settings as they were.
    const QString answer = askForApplication(parent);
    if (answer.isEmpty())
        return;

    const QString path = canonicalApplicationPath(QFileInfo(answer));
    // Two spellings are tried, so as not to list an application twice: first the path with its
    // link name kept, then the file it finally leads to, which is how another item may hold it.
    int index = chooser->findData(path);
    if (index < 0)
        index = chooser->findData(QFileInfo(path).canonicalFilePath());
    if (index < 0) {
        index = addCustomApp(chooser, path);
        // Only a new entry changes the list; choosing a listed application just selects it.
        saveCustomAppsInSettings(chooser);
    }
    chooser->setCurrentIndex(index);
    CSettings().setValue(kDefaultDirKey, path);
}

void saveCustomAppsInSettings(const QComboBox* chooser)
{
    CSettings settings;
    // The reference comes from the settings object, which therefore stays in a variable until the
    // array is closed.
    QSettings& store = settings.qSettings();
    // Given no size, QSettings derives it from the indexes written. Entries left from a longer
    // list lie past the new size and are not read.
    store.beginWriteArray(kCustomAppsKey);
    for (int element = 0; const QString& path : customApps(chooser)) {
        store.setArrayIndex(element++);
        store.setValue(kCustomAppPathKey, path);
    }
    store.endArray();
}

void restoreCustomAppsFromSettings(QComboBox* chooser)
{
    CSettings settings;
    QSettings& store = settings.qSettings();
    // A missing list has size 0 and adds nothing. With 8 stored entries, reading starts at element
    // 3 and ends with 7.
    const int size = store.beginReadArray(kCustomAppsKey);
    // Of a longer list only the last ones would stay, and a damaged length would lead through empty entries at length.
    for (int element = std::max(size - kMostCustomApps, 0); element < size; ++element) {
        store.setArrayIndex(element);
        if (store.contains(kCustomAppPathKey))
            addCustomApp(chooser, store.value(kCustomAppPathKey).toString());
        else
            LOG_ERROR("Incorrect item data with index ", element);
    }
    store.endArray();
}

void saveSelectedApp(const QComboBox* chooser)
{
    // Stores the id and not the index, so the choice outlasts a changed order, a changed language
    // and applications that come or go.
    CSettings().setValue(kSelectedAppKey, chooser->currentData());
}

void restoreSelectedApp(QComboBox* chooser)
{
    const QString saved = CSettings().value(kSelectedAppKey).toString();
    const int index = saved.isEmpty() ? -1 : chooser->findData(saved);
    // A saved application that is no longer listed, or no saved choice at all, selects the first
    // action item.
    chooser->setCurrentIndex(index >= 0 ? index : getFirstAppItemOfType(chooser, AppItemType::ActionItem));
}

} // namespace ExportToApplication
