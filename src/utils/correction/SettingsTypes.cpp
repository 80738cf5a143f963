// The types that the settings file holds by name.
//
// A process that does not know one of them reads its value as invalid, and destroys it when it next writes any
// setting. They are therefore registered when this library is loaded, in every program that uses it.

#include "utils/core/TiffQuality.h"
#include "utils/correction/OpticalCorrections.h"

#include <arvo/Formats.h>

#include <QDataStream>
#include <QMetaType>
#include <QSet>

namespace {

void registerSettingsTypes()
{
    qRegisterMetaType<TiffQuality>();
    qRegisterMetaType<OpticalCorrections::LensSoftness>();
    qRegisterMetaType<OpticalCorrections::AutoCrop>();
    qRegisterMetaType<QSet<Arvo::ExportType>>();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerSettingsTypes)
