#pragma once

#include "engine/correction/imaging/Area.h"
#include "engine/correction/imaging/Stage.h"
#include "engine/correction/optics/OpticsSettings.h"
#include "engine/correction/optics/data/LensProfile.h"
#include "engine/correction/optics/data/Shot.h"

#include <functional>
#include <memory>

namespace Arvo::Optics {

class RadialMap;

/// The noise of the sensor's green samples before any denoising: variance = gain * value + floor.
struct SensorNoise
{
    float gain = 0;
    float floor = 0;
};

/// What a lens needs for one photograph. It is cheap to make, and any thread may use it.
class LensCorrection
{
public:
    /// `source` is the whole unrotated image at full size. `measuredFringes` is called only when they are to be
    /// corrected and the module has none.
    LensCorrection(const LensProfile& profile, const Shot& shot, const Imaging::Area& source,
                   const OpticsSettings& settings, const std::function<FringeTerms()>& measuredFringes = {});

    /// The corrected image at full size.
    Imaging::Area bounds() const;

    /// The corrected image, reduced by 2^level as `input` is; null when there is nothing to correct.
    /// `input` must outlive the stage, this object need not.
    std::unique_ptr<Imaging::Stage> makeStage(const Imaging::Stage& input, int level, const SensorNoise& noise) const;

private:
    Imaging::Area m_source;
    OpticsSettings m_settings;
    /// Null when no pixel moves or brightens.
    std::shared_ptr<const RadialMap> m_map;
    /// The standard deviation of the lens's blur in the centre, in pixels.
    double m_blur = 0;
};

} // namespace Arvo::Optics
