/*
 * Stores where outputs go: a custom folder, or a subfolder next to each source. The setters write
 * what they are given, so the getters check a value as they read it and fall back to a default. A
 * subfolder name is looked for in the settings, then in the preferences file, and is "Arvo" if
 * neither gives a usable one.
 */
#include "app/config/DestinationSettings.h"

#include "utils/core/Constants.h"
#include "utils/core/FileNameStringValidator.h"
#include "utils/core/Settings.h"

#include <QDir>
#include <QStandardPaths>

using namespace ARVO_Brisav4;

namespace OutputPath {
namespace {

constexpr char kUseCustomFolderKey[] = "useCustomDestinationFolder";
constexpr char kSubfolderNameKey[] = "destinationSubfolderName";
constexpr char kDefaultSubfolderPreference[] = "GlobalSettings/OutputSubFolder";
constexpr char kDefaultSubfolder[] = "Arvo";

} // namespace

bool isSubfolderName(const QString& name)
{
    // One match anywhere in the name is enough to refuse it. The dot names are compared whole, so
    // a longer name that merely begins with a dot is not refused by these two tests.
    return !name.contains(FileNameStringValidator::getRegularExpression()) && name != "." && name != "..";
}

QString defaultOutputSubFolder()
{
    const QString name = CSettings::getStringFromPreferencesFile(kDefaultSubfolderPreference, kDefaultSubfolder);
    // The preference is checked too, so callers can use the result without a check of their own.
    return isSubfolderName(name) ? name : kDefaultSubfolder;
}

bool useCustomDestinationFolder()
{
    return CSettings().value(kUseCustomFolderKey, false).toBool();
}

void setUseCustomDestinationFolder(bool use)
{
    CSettings().setValue(kUseCustomFolderKey, use);
}

QString customDestinationFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The default here covers only a missing key; a stored path that is empty or relative is
    // caught below.
    const QString stored = CSettings().value(kCustomDestinationFolderKey, pictures).toString();
    // The chooser gives absolute paths only. Any other would be taken from the folder that the program was started in.
    return QDir::isAbsolutePath(stored) ? stored : pictures;
}

void setCustomDestinationFolder(const QString& folder)
{
    CSettings().setValue(kCustomDestinationFolderKey, folder);
}

QString destinationSubfolderName()
{
    const QString name = CSettings().value(kSubfolderNameKey, defaultOutputSubFolder()).toString();
    // The default was checked already, but a stored name was not, so "../other" in the settings
    // ends up as the default name.
    return isSubfolderName(name) ? name : defaultOutputSubFolder();
}

void setDestinationSubfolderName(const QString& name)
{
    CSettings().setValue(kSubfolderNameKey, name);
}

} // namespace OutputPath
