#pragma once

#include <QMetaType>
#include <QString>

namespace Arvo {
class Dictionary;
}

/// Which lens faults are corrected. A plain value.
struct OpticalCorrections
{
    // The numbers are stored in settings and presets.
    enum class LensSoftness : int { Soft = 0, Standard = 1, Strong = 2, Hard = 3 };
    enum class AutoCrop : int { OriginalRatio = 0, MaximumRectangle = 1, CompleteImageArea = 2 };

    bool lensSoftnessActive = true;
    LensSoftness lensSoftness = LensSoftness::Standard;
    bool lensDistortionActive = true;
    AutoCrop autoCrop = AutoCrop::OriginalRatio;
    bool vignettingActive = true;
    bool chromaticAberrationActive = true;

    bool operator==(const OpticalCorrections&) const = default;

    double getLensSoftnessCoeff() const { return static_cast<int>(lensSoftness); }

    void fillLensSoftnessInDictionary(Arvo::Dictionary& dictionary) const;
    /// Distortion with its crop, chromatic aberration and vignetting.
    void fillCommonParametersInDictionary(Arvo::Dictionary& dictionary) const;

    /// The strength, or "disabled".
    QString getLensSoftnessDescription() const;
    /// The crop mode, or "None" without distortion correction.
    QString convertAutoCropToString() const;
    QString convertAutoCropToStringTranslated() const;
    /// The enabled corrections as one translated line.
    QString getArvoOpticalCorrectionsListString() const;
};

// Empty for a value outside the enumeration.
QString convertLensSoftnessToString(OpticalCorrections::LensSoftness softness);
QString convertAutoCropValueToStringTranslated(OpticalCorrections::AutoCrop crop);
/// In English.
QString convertAutoCropValueToString(OpticalCorrections::AutoCrop crop);

Q_DECLARE_METATYPE(OpticalCorrections::LensSoftness)
Q_DECLARE_METATYPE(OpticalCorrections::AutoCrop)
