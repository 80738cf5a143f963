#pragma once

#include "support/Files.h"
#include "utils/core/StorageLocation.h"

#include <QSettings>
#include <QVariantMap>

namespace TestSupport {

/// Writes the preferences file and sets up the storage locations from it, as a program does at start-up.
inline void usePreferences(const QVariantMap& values = {})
{
    const QString path = newScratchDir() + "/Preferences.ini";
    QSettings file(path, QSettings::IniFormat);
    for (const auto& [key, value] : values.asKeyValueRange())
        file.setValue(key, value);
    file.sync();
    ARVO_Brisav4::CStorageLocation::initializeFromPreferencesFile(path);
}

} // namespace TestSupport
