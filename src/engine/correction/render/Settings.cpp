/*
 * Reads the flat keys of a parameter dictionary into the typed settings of a render. Small readers
 * each handle one group of keys and supply the defaults, so denoising, lighting, cropping and
 * resizing stay off until their keys turn them on. Settings::fromDictionary gathers the results
 * and applies the choice of a DNG image last, because that choice overrides values read before it.
 */
#include "engine/correction/render/Settings.h"

#include "engine/correction/imaging/Area.h"

#include <arvo/Target.h>

#include <algorithm>
#include <utility>

namespace Arvo::Render {
namespace {

using Denoise::DenoiseSettings;
using Denoise::Method;

// The spelling must match exactly, case included. readMethod turns an absent or unlisted name into
// Norv.
constexpr std::pair<std::string_view, Method> kMethods[] = {
    {"standard", Method::Norv},
    {"ultra", Method::Klar},
    {"DeepRaw2RGB", Method::NeoKlar},
    {"DeepRaw2RGBv2", Method::NeoKlarQM},
    {"DeepRaw2RGBv4", Method::NeoKlarQM2s},
};

constexpr std::pair<std::string_view, int DenoiseSettings::*> kSliders[] = {
    {"NoiseLuminance", &DenoiseSettings::luminance},
    {"NoiseChrominance", &DenoiseSettings::chrominance},
    {"NoiseLuminanceContrast", &DenoiseSettings::lowFrequency},
    {"NoiseDeadPixelIntensity", &DenoiseSettings::deadPixels},
    {"NoiseCrossTalkIntensity", &DenoiseSettings::maze},
    {"NoiseDetailsPreservation", &DenoiseSettings::details},
};

constexpr double kDefaultLighting = 25;
constexpr int kDngPreviewEdge = 2048;
constexpr int kDngThumbnailEdge = 256;

Method readMethod(const IReadableDictionary& parameters)
{
    const std::string name = parameters.GetString("NoiseRemovalMethod");
    const auto* found = std::ranges::find(kMethods, name, [](const auto& entry) { return entry.first; });
    return found == std::end(kMethods) ? Method::Norv : found->second;
}

std::optional<DenoiseSettings> readDenoise(const IReadableDictionary& parameters)
{
    if (!parameters.GetBool("NoiseActive", false))
        return std::nullopt;
    DenoiseSettings settings;
    settings.method = readMethod(parameters);
    // The slider's own value serves as the default, so a missing key keeps what DenoiseSettings
    // starts with.
    for (const auto& [key, slider] : kSliders)
        settings.*slider = parameters.GetInt(key, settings.*slider);
    return settings;
}

double readLighting(const IReadableDictionary& parameters)
{
    const double intensity = parameters.GetDouble("LightingV3Intensity", kDefaultLighting);
    // The intensity counts only while lighting is active: 150 becomes 100, -5 becomes 0, and an
    // active lighting without an intensity gets 25.
    return parameters.GetBool("LightingActive", false) && intensity > 0 ? std::min(intensity, 100.0) : 0;
}

std::optional<int> readLongerEdge(const IReadableDictionary& parameters)
{
    const int edge = parameters.GetInt("OutputSize", 0);
    // A size in any unit but pixels sets no limit, just as zero or a negative size does not.
    if (edge <= 0 || parameters.GetString("OutputSizeUnit", "px") != "px")
        return std::nullopt;
    return edge;
}

} // namespace

Settings Settings::fromDictionary(const IReadableDictionary& parameters)
{
    Settings settings;
    settings.denoise = readDenoise(parameters);
    settings.optics = Optics::OpticsSettings::fromDictionary(parameters);
    settings.lighting = readLighting(parameters);
    settings.cropsToDigitalZoom = parameters.GetBool("CropActive", false) && parameters.GetBool("CropAuto", false);
    settings.cropKeepsSize = parameters.GetBool("KeystoningKeepOriginalSize", false);
    settings.longerEdge = readLongerEdge(parameters);
    if (parameters.GetString("OutputInterpolation") == "Bilinear")
        settings.interpolation = Interpolation::Bilinear;
    // Rotation indexes an array with the turns, so they must lie in 0 to 3: -1 becomes 3 and 5
    // becomes 1.
    settings.quarterTurns = Imaging::floorMod(parameters.GetInt("OutputRotation", 0), 4);
    settings.mirrored = parameters.GetBool("OutputMirror", false);
    if (parameters.GetString("OutputICCProfile") == "Custom")
        settings.profilePath = parameters.GetString("OutputICCProfilePath");
    if (const std::string image = parameters.GetString("DNGExport"); !image.empty())
        settings.selectDngImage(image);
    return settings;
}

// Denoising, optics and crop stay as they were read for whichever image is chosen. The linear
// image also keeps the requested size, while any name but the two linear constants gets the
// preview's 2048 pixels.
void Settings::selectDngImage(std::string_view name)
{
    isLinear = name == kDNGExportMainLinear;
    lighting = 0;
    quarterTurns = 0;
    mirrored = false;
    profilePath.clear();
    if (!isLinear)
        longerEdge = name == kDNGExportThumbnailLinear ? kDngThumbnailEdge : kDngPreviewEdge;
}

// Crop, size, interpolation, turns, mirror and profile are kept.
void Settings::dropCorrections()
{
    denoise.reset();
    optics = {};
    lighting = 0;
}

} // namespace Arvo::Render
