#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/imaging/Plane.h"
#include "engine/correction/optics/LensCorrection.h"

namespace Arvo::Optics {

/// Compensates the softness of a lens, more towards the corners. It changes brightness and never hue, passes over
/// what could be noise, and keeps close to the range of each pixel's neighbours, so that edges get no halo.
class Sharpener
{
public:
    static constexpr int kBorder = 3;

    /// `blur` is the standard deviation of the lens's blur in pixels of `image`; `strength` runs from 0 to 3.
    /// `cornerGain` is what the correction of vignetting has multiplied the corners by, and their noise with them.
    Sharpener(const Imaging::Area& image, double blur, double strength, const SensorNoise& noise, float cornerGain);

    /// Sharpens all of the tile but its border.
    Imaging::RgbTile sharpen(const Imaging::RgbTile& tile) const;

    struct Parameters
    {
        /// The weights of the blur at distances 0, 1 and 2.
        float weights[3];
        float amount;
        /// The energy of detail that noise alone may reach, by brightness.
        SensorNoise threshold;
        float centreX;
        float centreY;
        // How two things grow with the square of the distance from the centre.
        float amountGrowth;
        float gainGrowth;
    };

private:
    Parameters m_parameters;
};

} // namespace Arvo::Optics
