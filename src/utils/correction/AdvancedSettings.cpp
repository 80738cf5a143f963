/*
 * Stores six denoising numbers and copies them into the engine's dictionary.
 */
#include "utils/correction/AdvancedSettings.h"

#include "utils/correction/CEKeys.h"

#include <arvo/Dictionary.h>

// With six integers in a row the compiler cannot notice swapped arguments, so callers must keep to
// this order.
AdvancedSettings::AdvancedSettings(int luminance, int chrominance, int lowFreq, int deadPixels, int maze,
                                   int noiseModel)
    : m_luminance(luminance)
    , m_chrominance(chrominance)
    , m_lowFreq(lowFreq)
    , m_deadPixels(deadPixels)
    , m_maze(maze)
    , m_noiseModel(noiseModel)
{}

// Keys of the group that is not chosen are left as the dictionary has them, not removed. With the
// default values, `detailsOnly` writes luminance 40, automatic luminance off and details 0.
void AdvancedSettings::fillDictionary(Arvo::Dictionary& dictionary, bool detailsOnly) const
{
    dictionary.SetValueForKey(CeKey::kNoiseLuminance, m_luminance);
    dictionary.SetValueForKey(CeKey::kNoiseLuminanceAuto, false);
    if (detailsOnly) {
        dictionary.SetValueForKey(CeKey::kNoiseDetailsPreservation, m_noiseModel);
        return;
    }
    dictionary.SetValueForKey(CeKey::kNoiseChrominance, m_chrominance);
    dictionary.SetValueForKey(CeKey::kNoiseLuminanceContrast, m_lowFreq);
    dictionary.SetValueForKey(CeKey::kNoiseDeadPixelIntensity, m_deadPixels);
    dictionary.SetValueForKey(CeKey::kNoiseCrossTalkIntensity, m_maze);
}
