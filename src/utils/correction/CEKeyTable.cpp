#include "utils/correction/CEKeyTable.h"

#include "utils/correction/CEKeys.h"

const std::vector<CCEDualString>& CeKey::table()
{
    // clang-format off
    static const std::vector<CCEDualString> texts{
        // Tools
        "Auto", "ActiveCorrectionID", "AutoCropCalculations", "KeystoningChangedByTool", "KeystoningChangedBySlider",
        "HorizonChangedByTool", "HorizonChangedBySlider", "HorizonAutoIsPressed",
        // Optics
        kDistortionActive, "DistortionType", "DistortionFocus", "DistortionIntensity", kDistortionKeepRatio,
        "DistortionFocal", kDistortionAnamorphosisKeepEntireImage, "Barrel", "Pincushion", "Fisheye", kVignettingActive,
        "VignettingType", "VignettingIntensity", "VignettingIntensityAuto", "VignettingClipping",
        "VignettingClippingAuto", "VignettingMidFieldIntensity", kChromaticAberrationActive,
        "ChromaticAberrationIntensity", "ChromaticAberrationIntensityAuto", "ChromaticAberrationPurpleActive",
        "ChromaticAberrationSize", "ChromaticAberrationSizeAuto", "ChromaticAberrationLateralActive",
        "AnamorphosisActive", "AnamorphosisType", "AnamorphosisRadial", "AnamorphosisHorizontal",
        "AnamorphosisVertical", "Spherical", "Cylindrical",
        // Perspective
        "KeystoningHorizonActive", "KeystoningHorizonAuto", "KeystoningActive", "KeystoningMode", "KeystoningAutoMode",
        "KeystoningPoints", "KeystoningAutoStatus", "KeystoningHorizon", "HorizonAutoStatus", "KeystoningOutputMaxSize",
        "KeystoningKeepCenter", "KeystoningBlendingIntensity", "KeystoningUpDown", "KeystoningLeftRight",
        "KeystoningScale", "KeystoningHVRatio", "KeystoningOutputCornerPoints", "OutputImageMaxSize",
        kKeystoningKeepOriginalSize, "Parallel", "Rectangle", "FourLines", "Full", "Vertical", "Horizontal",
        "NotEnoughVerticalLines", "NotEnoughHorizontalLines", "Ok", "NotEnoughLines", "DisabledWithKeystoningAuto",
        // Miniature effect
        "TiltShiftActive", "TiltShiftGradient1", "TiltShiftGradient2", "BlurRadius", "NoCorrectionPoint",
        "FullCorrectionPoint", "TiltShiftBlurShapeID", "Circular_soft", "Circular_medium", "Circular_sharp", "6_Blades",
        "8_Blades", "9_Blades",
        // Crop and output
        kCropAuto, kCropActive, "CropRect", kCropRatio, "CropRectAuto", kOutputRotation, "EdgeTexturingPosition",
        "Random", kOutputICCProfile, kOutputICCProfilePath, "AsShot",
        // Creative vignetting
        "ArtisticVignettingActive", "ArtisticVignettingCornerAttenuation", "ArtisticVignettingRoundness",
        "ArtisticVignettingTransition", "ArtisticVignettingMidFieldAttenuation", "ArtisticVignettingCenterPoint",
        // Colour
        "ChannelMixerActive", "ChannelMixerRed", "ChannelMixerYellow", "ChannelMixerGreen", "ChannelMixerCyan",
        "ChannelMixerBlue", "ChannelMixerMagenta", "ColorAccentuationActive", "ColorModeSaturation",
        "VibrancyIntensity", "ColorFilterActive", "ColorModeFilter", "ColorModeFilterIntensity", "ColorRenderingActive",
        "ColorRenderingType", "ColorRenderingIntensity", "ColorRenderingIntent", "ColorIntentAutoActive",
        "ColorModeActive", kColorPipeline,
        // Contrast, hue and grain
        "ContrastControlGroupActive", "ColorModeContrast", "LightingV2LocalContrastAmount", "MicroContrastAuto",
        "HSLActive", "HSLMasterHue", "HSLMasterSaturation", "HSLMasterLuminance", "HSLRedHue", "HSLRedSaturation",
        "HSLRedLuminance", "HSLYellowHue", "HSLYellowSaturation", "HSLYellowLuminance", "HSLGreenHue",
        "HSLGreenSaturation", "HSLGreenLuminance", "HSLCyanHue", "HSLCyanSaturation", "HSLCyanLuminance", "HSLBlueHue",
        "HSLBlueSaturation", "HSLBlueLuminance", "HSLMagentaHue", "HSLMagentaSaturation", "HSLMagentaLuminance",
        "GrainActive", "GrainType", "GrainIntensity", "GrainFilmFormat", "GrainSize", "Original",
        "CurrentColorRendering", "Astia", "Provia", "Velvia", "Ekta100VS", "Kod64",
        // Denoising
        kNoiseActive, kNoiseCrossTalkIntensity, "NoiseCrossTalkAuto", kNoiseRemovalMethod, kNoiseLuminance,
        kNoiseChrominance, "NoiseChrominanceAuto", kNoiseLuminanceAuto, kNoiseLuminanceContrast,
        "NoiseLuminanceContrastAuto", kNoiseDeadPixelIntensity, "NoiseDeadPixelAuto", kNoiseDetailsPreservation,
        CeWord::kNorv, CeWord::kKlar, CeWord::kNeoKlarQM2s, CeWord::kNeoKlar, CeWord::kNeoKlarQM,
        // Toning, textures and frames
        "ToningActive", "ToningMode", "split", "ToningDisableDesaturation", "HighlightToningDisableDesaturation",
        "LowlightToningDisableDesaturation", "HighlightToningStyle", "HighlightToningIntensity", "LowlightToningStyle",
        "LowlightToningIntensity", "HighlighsLowlightsSeparation", "FramingApplyToning", "TexturingApplyToning",
        "EdgeTexturingApplyToning", "TexturingActive", "TexturingOpacity", "TextureID", "TexturingSeed",
        "EdgeTexturingActive", "EdgeTexturingOpacity", "EdgeTextureID", "EdgeTexturingSeed", "FramingActive", "FrameID",
        "FramingOutside", "FramingSeed", "FramingScaleFactor",
        // Creative blur
        "VignettedBlurActive", "VignettedBlurMode", "Vignette", "SoftFocus", "VignettedBlurRadius",
        "VignettedBlurVignetteSize", "VignettedBlurTransition", "VignettedBlurRoundness", "VignettedBlurBlendFactor",
        "VignettedBlurCenterPoint",
        // Tone
        "ContrastEnhancementActive", "ContrastEnhancementGlobalIntensity", "ContrastEnhancementHighlightIntensity",
        "ContrastEnhancementMidlightIntensity", "ContrastEnhancementLowlightIntensity", "BlackAndWhiteActive",
        "ToneCurveActive", "ToneCurveMasterPoints", "ToneCurveRedPoints", "ToneCurveGreenPoints", "ToneCurveBluePoints",
        "Intensity",
        // Presets and histogram
        "PresetType", "default", "autoCorrection", "noCorrection", "ColorPreset", "BWPreset", "HistogramActive",
        "HistogramData", "Peak", "Red", "Green", "Blue",
        // Output size
        kOutputSize, kOutputSizeUnit, CeWord::kPixels, kOutputInterpolation, CeWord::kBilinear,
        // Highlights, sharpness and haze
        "HLRActive", "EISActive", "TNRActive", kBlurActive, "BlurDetails", kBlurIntensity, "BlurSmoothTransitions",
        "HazeRemovalActive", "DehazingValue",
        // Lighting
        kLightingActive, "SelectiveTonalControlActive", kLightingMode, "LightingV1AutoMode", "LightingIntensity",
        "LightingIntensityAuto", "LightingBWPointAuto", kLightingV3Intensity, "LightingV3BlackPoint",
        "LightingV3Shadows", "LightingV3MidTones", "LightingV3Highlights", "LightingV3WhitePoint", "Legacy", "Manual",
        "Medium", "Slight", "Strong", CeWord::kCustomLighting, "V3Medium", "V3Slight", "V3Strong", "ExposureActive",
        "ExposureBias",
        // Rendering
        "CoordinateConverter", kEngineUseCPU, "UseLocalCorrections", "ImprovedCrossTalk", kDNGExport,
    };
    // clang-format on
    return texts;
}
