#include "app/config/DestinationSettings.h"

#include "utils/core/Constants.h"
#include "utils/core/Settings.h"

#include <QDir>
#include <QStandardPaths>

using namespace ARVO_Brisav4;

namespace OutputPath {
namespace {

constexpr char kUseCustomFolderKey[] = "useCustomDestinationFolder";
constexpr char kSubfolderNameKey[] = "destinationSubfolderName";
constexpr char kDefaultSubfolderPreference[] = "GlobalSettings/OutputSubFolder";

} // namespace

QString defaultOutputSubFolder()
{
    return CSettings::getStringFromPreferencesFile(kDefaultSubfolderPreference, "Arvo");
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
    return CSettings().value(kSubfolderNameKey, defaultOutputSubFolder()).toString();
}

void setDestinationSubfolderName(const QString& name)
{
    CSettings().setValue(kSubfolderNameKey, name);
}

} // namespace OutputPath
