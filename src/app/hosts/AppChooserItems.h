#pragma once

#include <QMetaType>
#include <QString>

class QComboBox;
class QWidget;

/// The kind of an item of the application chooser.
enum class AppItemType : qint32 { DetectedApp = 0, CustomApp = 1, ActionItem = 2, SeparatorItem = 3 };

/// The index of the first such item; -1, after an error line, when there is none.
int getFirstAppItemOfType(const QComboBox* chooser, AppItemType type);

// The items of an application chooser, and what the settings remember of them. GUI thread only.
namespace ExportToApplication {

enum ItemRole {
    ItemIdRole = Qt::UserRole, ///< An application's path or an action's id.
    ItemTypeRole,
    DetectedAppIdRole,
};

inline const QString kSelectCustomAppId = QStringLiteral("selectCustomAppItem");
inline const QString kNoExportId = QStringLiteral("noExport");

void addNoExportItem(QComboBox* chooser);
void initDetectedApps(QComboBox* chooser);
/// Appends the separator too.
void addSelectSoftwareItem(QComboBox* chooser);
void retranslateActionItems(QComboBox* chooser);

/// Inserts a hand-picked application before the separator and returns its index. The oldest gives way to a sixth.
int addCustomApp(QComboBox* chooser, const QString& path);

/// Asks for an application and selects it, after adding and saving it when it is new.
void chooseCustomApp(QWidget* parent, QComboBox* chooser);

void saveCustomAppsInSettings(const QComboBox* chooser);
void restoreCustomAppsFromSettings(QComboBox* chooser);

void saveSelectedApp(const QComboBox* chooser);
/// Falls back to the first action item.
void restoreSelectedApp(QComboBox* chooser);

} // namespace ExportToApplication

Q_DECLARE_METATYPE(AppItemType)
