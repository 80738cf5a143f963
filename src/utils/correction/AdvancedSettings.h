#pragma once

namespace Arvo {
class Dictionary;
}

/// The fine tuning of the denoisers. A plain value that does not check its numbers.
class AdvancedSettings
{
public:
    AdvancedSettings() = default;
    AdvancedSettings(int luminance, int chrominance, int lowFreq, int deadPixels, int maze, int noiseModel);

    int getLuminance() const { return m_luminance; }
    int getChrominance() const { return m_chrominance; }
    int getLowFreq() const { return m_lowFreq; }
    int getDeadPixels() const { return m_deadPixels; }
    int getMaze() const { return m_maze; }
    int getNoiseModel() const { return m_noiseModel; }

    /// Writes the luminance, then either the noise model (`detailsOnly`) or the four other values.
    void fillDictionary(Arvo::Dictionary& dictionary, bool detailsOnly) const;

    bool operator==(const AdvancedSettings&) const = default;

private:
    int m_luminance = 40;
    int m_chrominance = 50;
    int m_lowFreq = 100;
    int m_deadPixels = 24;
    int m_maze = 30;
    int m_noiseModel = 0;
};
