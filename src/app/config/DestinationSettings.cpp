#include "app/config/DestinationSettings.h"

#include "utils/core/Constants.h"
#include "utils/core/Settings.h"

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
    return CSettings().value(kCustomDestinationFolderKey, pictures).toString();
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
