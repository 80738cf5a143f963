#pragma once

#include "utils/correction/CEDualString.h"

#include <string>
#include <unordered_set>

/// The names of the engine parameters that the programs set or read.
namespace CeKey {

// Optics
inline const CCEDualString kDistortionActive("DistortionActive");
inline const CCEDualString kDistortionKeepRatio("DistortionKeepRatio");
inline const CCEDualString kDistortionAnamorphosisKeepEntireImage("DistortionAnamorphosisKeepEntireImage");
inline const CCEDualString kVignettingActive("VignettingActive");
inline const CCEDualString kChromaticAberrationActive("ChromaticAberrationActive");

// Lens softness compensation, which sharpens
inline const CCEDualString kBlurActive("BlurActive");
inline const CCEDualString kBlurIntensity("BlurIntensity");

// Denoising
inline const CCEDualString kNoiseActive("NoiseActive");
inline const CCEDualString kNoiseRemovalMethod("NoiseRemovalMethod");
inline const CCEDualString kNoiseLuminance("NoiseLuminance");
inline const CCEDualString kNoiseLuminanceAuto("NoiseLuminanceAuto");
inline const CCEDualString kNoiseLuminanceContrast("NoiseLuminanceContrast");
inline const CCEDualString kNoiseChrominance("NoiseChrominance");
inline const CCEDualString kNoiseDeadPixelIntensity("NoiseDeadPixelIntensity");
inline const CCEDualString kNoiseCrossTalkIntensity("NoiseCrossTalkIntensity");
inline const CCEDualString kNoiseDetailsPreservation("NoiseDetailsPreservation");

// Lumivo lighting
inline const CCEDualString kLightingActive("LightingActive");
inline const CCEDualString kLightingMode("LightingMode");
inline const CCEDualString kLightingV3Intensity("LightingV3Intensity");

// Geometry
inline const CCEDualString kCropAuto("CropAuto");
inline const CCEDualString kCropActive("CropActive");
inline const CCEDualString kCropRatio("CropRatio");
inline const CCEDualString kKeystoningKeepOriginalSize("KeystoningKeepOriginalSize");
inline const CCEDualString kOutputRotation("OutputRotation");
inline const CCEDualString kOutputMirror("OutputMirror");
inline const CCEDualString kOutputSize("OutputSize");
inline const CCEDualString kOutputSizeUnit("OutputSizeUnit");
inline const CCEDualString kOutputInterpolation("OutputInterpolation");

// Colour
inline const CCEDualString kOutputICCProfile("OutputICCProfile");
inline const CCEDualString kOutputICCProfilePath("OutputICCProfilePath");
inline const CCEDualString kColorPipeline("ColorPipeline");

// Rendering
inline const CCEDualString kEngineUseCPU("EngineUseCPU");
inline const CCEDualString kDNGExport("DNGExport");

} // namespace CeKey

/// The values of those parameters that are words.
namespace CeWord {

// The denoising methods
inline const CCEDualString kNorv("standard");
inline const CCEDualString kKlar("ultra");
inline const CCEDualString kNeoKlar("DeepRaw2RGB");
inline const CCEDualString kNeoKlarQM("DeepRaw2RGBv2");
inline const CCEDualString kNeoKlarQM2s("DeepRaw2RGBv4");

inline const CCEDualString kPixels("px");
inline const CCEDualString kBilinear("Bilinear");
inline const CCEDualString kCustomLighting("V3Custom");
inline const CCEDualString kCustomProfile("Custom");
inline const CCEDualString kClassicPipeline("Classic");

} // namespace CeWord

/// The parameters whose change makes a rendering slow.
extern const std::unordered_set<std::string> g_slowProcessingKeys;
