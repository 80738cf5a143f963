#include "utils/correction/OpticalCorrections.h"

#include "utils/core/Log.h"
#include "utils/correction/CEKeys.h"

#include <arvo/Dictionary.h>

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace {

constexpr char kSoftnessContext[] = "OpticalCorrectionsLensSoftness";
constexpr std::array kSoftnessNames{
    QT_TRANSLATE_NOOP("OpticalCorrectionsLensSoftness", "Soft"),
    QT_TRANSLATE_NOOP("OpticalCorrectionsLensSoftness", "Standard"),
    QT_TRANSLATE_NOOP("OpticalCorrectionsLensSoftness", "Strong"),
    QT_TRANSLATE_NOOP("OpticalCorrectionsLensSoftness", "Hard"),
};

constexpr char kCropContext[] = "OpticalCorrectionsAutoCrop";
constexpr std::array kCropNames{
    QT_TRANSLATE_NOOP("OpticalCorrectionsAutoCrop", "Image cropped to original ratio"),
    QT_TRANSLATE_NOOP("OpticalCorrectionsAutoCrop", "Maximum rectangle"),
    QT_TRANSLATE_NOOP("OpticalCorrectionsAutoCrop", "Complete image area"),
};
constexpr const char* kNoCropName = QT_TRANSLATE_NOOP("OpticalCorrectionsAutoCrop", "None");

/// Null for a value that has no name.
template <typename Names, typename Enum>
const char* nameOf(const Names& names, Enum value)
{
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : nullptr;
}

QString withDetail(const QString& correction, const QString& detail)
{
    return correction + QStringLiteral("( %1)").arg(detail);
}

} // namespace

void OpticalCorrections::fillLensSoftnessInDictionary(Arvo::Dictionary& dictionary) const
{
    dictionary.SetValueForKey(CeKey::kBlurActive, lensSoftnessActive);
    dictionary.SetValueForKey(CeKey::kBlurIntensity, getLensSoftnessCoeff());
}

void OpticalCorrections::fillCommonParametersInDictionary(Arvo::Dictionary& dictionary) const
{
    dictionary.SetValueForKey(CeKey::kDistortionActive, lensDistortionActive);
    dictionary.SetValueForKey(CeKey::kDistortionKeepRatio, autoCrop == AutoCrop::OriginalRatio);
    dictionary.SetValueForKey(CeKey::kDistortionAnamorphosisKeepEntireImage, autoCrop == AutoCrop::CompleteImageArea);
    dictionary.SetValueForKey(CeKey::kChromaticAberrationActive, chromaticAberrationActive);
    dictionary.SetValueForKey(CeKey::kVignettingActive, vignettingActive);
}

QString OpticalCorrections::getLensSoftnessDescription() const
{
    return lensSoftnessActive ? convertLensSoftnessToString(lensSoftness) : QStringLiteral("disabled");
}

QString OpticalCorrections::convertAutoCropToString() const
{
    return lensDistortionActive ? convertAutoCropValueToString(autoCrop) : QString(kNoCropName);
}

QString OpticalCorrections::convertAutoCropToStringTranslated() const
{
    return lensDistortionActive ? convertAutoCropValueToStringTranslated(autoCrop)
                                : QCoreApplication::translate(kCropContext, kNoCropName);
}

QString OpticalCorrections::getArvoOpticalCorrectionsListString() const
{
    QStringList items;
    if (lensDistortionActive) {
        items << withDetail(QCoreApplication::translate("CImportConfigOpticalCorrections", "Lens distortion"),
                            convertAutoCropToStringTranslated());
    }
    if (vignettingActive)
        items << QCoreApplication::translate("CImportConfigOpticalCorrections", "Vignetting");
    if (chromaticAberrationActive)
        items << QCoreApplication::translate("CImportConfigOpticalCorrections", "Chromatic aberration");
    if (lensSoftnessActive) {
        items << withDetail(
            QCoreApplication::translate("CImportConfigOpticalCorrections", "Lens Softness compensation"),
            convertLensSoftnessToString(lensSoftness));
    }
    return items.join(QStringLiteral(", "));
}

QString convertLensSoftnessToString(OpticalCorrections::LensSoftness softness)
{
    const char* name = nameOf(kSoftnessNames, softness);
    ASSERT(name);
    return QCoreApplication::translate(kSoftnessContext, name);
}

QString convertAutoCropValueToStringTranslated(OpticalCorrections::AutoCrop crop)
{
    const char* name = nameOf(kCropNames, crop);
    ASSERT(name);
    return QCoreApplication::translate(kCropContext, name);
}

QString convertAutoCropValueToString(OpticalCorrections::AutoCrop crop)
{
    const char* name = nameOf(kCropNames, crop);
    ASSERT(name);
    return QString(name);
}
