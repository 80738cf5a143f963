#pragma once

#include "engine/correction/denoise/DenoiseSettings.h"
#include "engine/correction/optics/OpticsSettings.h"
#include "engine/correction/render/ResizeStage.h"

#include <arvo/Dictionary.h>

#include <optional>
#include <string>

namespace Arvo::Render {

/// What the parameters of a target ask for. The default is the picture without any correction.
struct Settings
{
    std::optional<Denoise::DenoiseSettings> denoise;
    Optics::OpticsSettings optics;
    double lighting = 0; ///< Lumivo, 0 to 100.

    bool cropsToDigitalZoom = false;
    bool cropKeepsSize = false;    ///< The crop is enlarged to the size that the image had.
    std::optional<int> longerEdge; ///< A larger output is reduced to it, in pixels.
    Interpolation interpolation = Interpolation::Bicubic;
    int quarterTurns = 0;  ///< Clockwise, 0 to 3.
    bool mirrored = false; ///< Left to right, before the turns.

    bool isLinear = false;   ///< Camera RGB as a DNG holds it: no white balance, matrix, lighting or curve.
    std::string profilePath; ///< Empty for sRGB.

    /// Values beyond their range count as its end, and values of the wrong kind as absent.
    static Settings fromDictionary(const IReadableDictionary& parameters);

    /// Makes these the settings of one of a DNG's images, named by a kDNGExport… constant.
    void selectDngImage(std::string_view name);

    void dropCorrections();
};

} // namespace Arvo::Render
