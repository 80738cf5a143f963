/*
 * Renders synthetic raw photos and checks the 8-bit pixels and sizes that come out. A Photo is
 * made from a scene, hands out a target for a dictionary of parameters, and the target is rendered
 * at a level: 0 is full size, and each further level halves both sides, rounding up. Many checks
 * compare two renders of one photo and so need no exact colours. The lens profile is not among the
 * parameters: it is set on the photo's agent, from a module that must be loaded first.
 */
#include "Photo.h"

#include "engine/correction/optics/data/LensProfile.h"

#include <arvo/CalibrationModule.h>

#include <gmock/gmock.h>
#include <lcms2.h>

#include <cmath>
#include <fstream>

using namespace Arvo;
using namespace TestSupport;
using testing::AllOf;
using testing::Each;
using testing::Ge;
using testing::Le;

namespace {

// Also checks that SetProfile refuses a module before Load. The ASSERT macros need a void
// function, and a failure ends this helper but not the calling test.
void useDarkBentLens(Agent& agent)
{
    const Optics::Calibration calibration{
        .distortion = {{35, 1, 1, {1, 0, -0.05f, 0, 0}}}, .fringes = {}, .vignetting = {{35, 4, 1000, {-0.5f, 0, 0}}}};
    const std::string file = scratchFile("lens.caf");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the module reads it.
    std::ofstream(file, std::ios::binary) << Optics::writeModule({{calibration}, {}});
    const auto module = Ref<CalibrationModule>::Adopt(new CalibrationModule(file));
    ASSERT_FALSE(agent.SetProfile(*module));
    ASSERT_TRUE(module->Load());
    ASSERT_TRUE(agent.SetProfile(*module));
}

Dictionary lighting(double intensity)
{
    return {{"LightingActive", true}, {"LightingMode", "V3Custom"}, {"LightingV3Intensity", intensity}};
}

} // namespace

TEST(Target, GreyStaysGreyAndClippedHighlightsTurnWhite)
{
    // The bounds are 8-bit output values. Rendering brightens the scene: 0.11 comes out at about
    // 0.2 in linear light, as the custom profile test below expects, and sRGB encodes 0.2 as about
    // 124, inside 118 to 130.
    const struct
    {
        SceneColor scene;
        int least, most;
    } cases[] = {
        {{0, 0, 0}, 0, 0},
        {{0.11f, 0.11f, 0.11f}, 118, 130},
        {{0.6f, 0.6f, 0.6f}, 225, 245},
        {{1.3f, 1.3f, 1.3f}, 255, 255}, // Only green is clipped.
        {{9, 9, 9}, 255, 255},
    };
    for (const Sensor sensor : {Sensor::Bayer, Sensor::XTrans, Sensor::Linear}) {
        for (const auto& [scene, least, most] : cases) {
            Photo photo({.sensor = sensor, .scene = flatScene(scene)});
            for (const int level : {0, 1, 2}) {
                const Rgb color = pixelAt(renderLevel(photo.target({{"NoiseActive", level == 0}}), level), 20, 20);
                // Index 1 is green. Holding the other channels within one step of it catches a
                // colour cast that still lies inside the bounds.
                EXPECT_THAT(color, Each(AllOf(Ge(least), Le(most), Ge(color[1] - 1), Le(color[1] + 1))))
                    << scene[0] << " at level " << level;
            }
        }
    }
}

TEST(Target, RotatesClockwiseAtEveryLevelAfterAnyMirror)
{
    // By the turns, unmirrored and then mirrored left to right before the turns.
    const char* const expected[2][4] = {{"RGB-", "BR-G", "-BGR", "G-RB"}, {"GR-B", "-GBR", "B-RG", "RBG-"}};
    // The strings name the quadrants row by row from the top left. A clockwise turn of RG over B-
    // puts the left column on top, bottom first: BR over -G, thus "BR-G".
    Photo photo({.width = 198, .height = 130});
    for (const bool mirrored : {false, true}) {
        for (int turns = 0; turns < 4; ++turns) {
            // Level 2 divides by 4 and rounds up: 198 / 4 = 49.5 gives 50, and 130 / 4 = 32.5
            // gives 33.
            for (const auto& [level, size] : {std::pair{0, Size(198, 130)}, {2, Size(50, 33)}}) {
                const PixelData pixels =
                    renderLevel(photo.target({{"OutputRotation", turns}, {"OutputMirror", mirrored}}), level);
                EXPECT_EQ(pixels.GetSize(), turns % 2 ? size.Transposed() : size);
                EXPECT_EQ(quadrants(pixels), expected[mirrored][turns]) << turns << (mirrored ? " mirrored" : "");
            }
        }
    }
}

TEST(Target, RegionEqualsTheSameCropOfTheWhole)
{
    Dictionary everything = lighting(70);
    everything.AddEntriesFromDictionary(Dictionary{{"NoiseActive", true},
                                                   {"DistortionActive", true},
                                                   {"VignettingActive", true},
                                                   {"BlurActive", true},
                                                   {"CropActive", true},
                                                   {"CropAuto", true},
                                                   {"OutputRotation", 1},
                                                   {"OutputMirror", true}});
    const Dictionary resized{{"OutputSize", 430}, {"OutputRotation", 2}};

    for (const Sensor sensor : {Sensor::Bayer, Sensor::XTrans}) {
        Photo photo(
            {.width = 906, .height = 606, .sensor = sensor, .digitalZoom = 1.2, .noise = 0.02, .scene = texturedScene});
        useDarkBentLens(photo.agent());
        for (const Dictionary& parameters : {everything, resized}) {
            const Target& target = photo.target(parameters);
            for (const int level : {0, 1, 2}) {
                // The region is in full-size output coordinates. Its origin is divisible by
                // neither 2 nor 4, so at levels 1 and 2 its edges fall between pixels and the
                // scaled rectangle depends on rounding.
                const Rect region(101, 57, 203, 150);
                Rect scaled;
                ASSERT_TRUE(target.ComputeScaledDownOutputRect(level, region, scaled));
                PixelData part(SampleType::UInt8, SampleLayout::BGRA, scaled.width, scaled.height);
                ASSERT_TRUE(target.ComputeScaledOutputSubImage(part, level, region));
                EXPECT_LE(largestDifference(renderLevel(target, level), part, scaled.Origin()), 1)
                    << parameters << " at level " << level;
            }
        }
    }
}

TEST(Target, PadsARegionThatRunsOutside)
{
    Photo photo(DngSpec{});
    const Target& target = photo.target();
    // The photo is 192 by 128, thus 96 by 64 at level 1. Halved, the region starts at -20, -4, and
    // its odd size rounds up to 151 by 101.
    const Rect region(-40, -8, 301, 201);
    Rect scaled;
    ASSERT_TRUE(target.ComputeScaledDownOutputRect(1, region, scaled));
    EXPECT_EQ(scaled, Rect(-20, -4, 151, 101));

    PixelData padded(SampleType::UInt8, SampleLayout::BGRA, scaled.width, scaled.height);
    // Filled with something other than zero, so that the zeros expected below must have been
    // written by the call.
    std::fill_n(padded.Buffer(), padded.Stride() * padded.Height(), 99);
    ASSERT_TRUE(target.ComputeScaledOutputSubImage(padded, 1, region));
    EXPECT_EQ(largestDifference(padded, renderLevel(target, 1), {20, 4}), 0);
    // The picture covers columns 20 to 115 and rows 4 to 67 of the buffer. The two pixels checked
    // lie just left of it and just below it.
    EXPECT_EQ(padded.Row<std::uint32_t>(4)[19], 0u);
    EXPECT_EQ(padded.Row<std::uint32_t>(68)[20], 0u);

    // A region wholly outside the picture is no error, whereas a buffer of the wrong size, a
    // negative level or an empty region is.
    EXPECT_TRUE(target.ComputeScaledOutputSubImage(padded, 1, region.Translated(5000, 0)));
    EXPECT_FALSE(target.ComputeScaledOutputSubImage(padded, 0, region)) << "The buffer has another size";
    EXPECT_FALSE(target.ComputeScaledDownOutputRect(-1, region, scaled));
    EXPECT_FALSE(target.ComputeScaledDownOutputRect(0, {}, scaled));
}

TEST(Target, CropsToTheDigitalZoomAndScales)
{
    // A zoom of 2 keeps the middle 96 by 64 pixels, from 48, 32. The scene has colour two pixels
    // further on each side and is black beyond.
    const auto framed = [](int x, int y) {
        return Rect(46, 30, 100, 68).Contains({x, y, 1, 1}) ? quadrantScene(192, 128)(x, y) : SceneColor{};
    };
    Photo photo({.digitalZoom = 2, .scene = framed});
    const Dictionary zoom{{"CropAuto", true}, {"CropActive", true}, {"KeystoningKeepOriginalSize", false}};

    const PixelData cropped = photo.render(zoom);
    EXPECT_EQ(cropped.GetSize(), Size(96, 64));
    EXPECT_EQ(largestDifference(photo.render(), cropped, {48, 32}), 0);
    // A size above the picture's own does not enlarge it. A smaller one sets the longer side: 192
    // to 60 takes 128 to 40.
    EXPECT_EQ(photo.render({{"OutputSize", 5000}}).GetSize(), Size(192, 128));
    EXPECT_EQ(photo.render({{"CropActive", true}, {"OutputSize", 60}, {"OutputSizeUnit", "px"}}).GetSize(),
              Size(60, 40));

    // Applying the zoom again to the saved crop would give 48 by 32.
    for (const ExportType type : {ExportType::Jpeg, ExportType::Dng})
        EXPECT_EQ(Photo(photo.save(type, zoom)).render(zoom).GetSize(), Size(96, 64)) << "Cropped twice: " << type;
}

TEST(Target, EveryDenoisingKeyChangesThePicture)
{
    Photo photo({.noise = 0.05, .scene = texturedScene});
    const PixelData standard = photo.render({{"NoiseActive", true}});
    const Dictionary changes[] = {
        {{"NoiseActive", false}},
        {{"NoiseRemovalMethod", "ultra"}},
        {{"NoiseRemovalMethod", "DeepRaw2RGB"}},
        {{"NoiseRemovalMethod", "DeepRaw2RGBv2"}},
        {{"NoiseRemovalMethod", "DeepRaw2RGBv4"}},
        {{"NoiseLuminance", 0}},
        {{"NoiseChrominance", 0}},
        {{"NoiseLuminanceContrast", 0}},
        {{"NoiseDeadPixelIntensity", 100}},
        {{"NoiseCrossTalkIntensity", 100}},
        {{"NoiseDetailsPreservation", 100}},
    };
    // A key that is ignored, or a method name that silently falls back to the standard one, gives
    // no difference and fails here.
    for (const Dictionary& change : changes) {
        Dictionary parameters{{"NoiseActive", true}};
        parameters.AddEntriesFromDictionary(change);
        EXPECT_GT(largestDifference(standard, photo.render(parameters)), 0) << change;
    }
}

TEST(Target, DenoisesARawOfFullColourWithEveryMethod)
{
    // A linear DNG has no mosaic: it is denoised in full colour.
    Photo photo({.sensor = Sensor::Linear, .noise = 0.04, .scene = flatScene({0.3f, 0.3f, 0.3f})});
    // Standard deviation over the middle half in each direction, as the root of the mean square
    // less the squared mean: 100 and 104 give 10408 - 10404 = 4, so 2. The scene is grey, so the
    // channels can be pooled.
    const auto deviation = [](const PixelData& bgra) {
        double sum = 0, squares = 0;
        int count = 0;
        for (int y = bgra.Height() / 4; y < bgra.Height() * 3 / 4; ++y) {
            for (int x = bgra.Width() / 4; x < bgra.Width() * 3 / 4; ++x) {
                for (const int value : pixelAt(bgra, x, y)) {
                    sum += value;
                    squares += value * value;
                    ++count;
                }
            }
        }
        return std::sqrt(squares / count - sum * sum / count / count);
    };
    const double noisy = deviation(photo.render());
    for (const char* method : {"standard", "ultra", "DeepRaw2RGB", "DeepRaw2RGBv2", "DeepRaw2RGBv4"})
        EXPECT_LT(deviation(photo.render({{"NoiseActive", true}, {"NoiseRemovalMethod", method}})), noisy / 8)
            << method;
}

TEST(Target, LightingLiftsShadowsSteadilyAndLeavesHighlights)
{
    // Shadow meets bright grey at column 96. Column 30 samples the open shadow, 90 the shadow six
    // pixels from the edge, and 160 the bright part.
    Photo photo({.scene = [](int x, int) {
        return x < 96 ? SceneColor{0.01f, 0.01f, 0.01f} : SceneColor{0.7f, 0.7f, 0.7f};
    }});
    const PixelData plain = photo.render();
    EXPECT_EQ(largestDifference(plain, photo.render(lighting(0))), 0);

    int previous = pixelAt(plain, 30, 60)[1];
    for (const double intensity : {25, 50, 100}) {
        const PixelData lit = photo.render(lighting(intensity));
        EXPECT_GT(pixelAt(lit, 30, 60)[1], previous + 4);
        previous = pixelAt(lit, 30, 60)[1];
        EXPECT_NEAR(pixelAt(lit, 90, 60)[1], previous, 6) << "A halo at the edge";
        EXPECT_NEAR(pixelAt(lit, 160, 60)[1], pixelAt(plain, 160, 60)[1], 1);
    }
}

TEST(Target, ConvertsToACustomProfileAndFallsBackToSrgb)
{
    const std::string linear = scratchFile("linear.icc");
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.3, 0.6, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* const curve = cmsBuildGamma(nullptr, 1);
    cmsToneCurve* const curves[] = {curve, curve, curve};
    const cmsHPROFILE profile = cmsCreateRGBProfile(cmsD50_xyY(), &primaries, curves);
    cmsSaveProfileToFile(profile, linear.c_str());
    cmsCloseProfile(profile);
    cmsFreeToneCurve(curve);

    Photo photo({.scene = flatScene({0.11f, 0.11f, 0.11f})});
    const auto custom = [](const std::string& path) {
        return Dictionary{{"OutputICCProfile", "Custom"}, {"OutputICCProfilePath", path}};
    };
    // A straight tone curve stores the rendered 0.2 as 51, where sRGB would store about 124.
    EXPECT_NEAR(pixelAt(photo.render(custom(linear)), 9, 9)[1], 0.2 * 255, 3);
    EXPECT_EQ(largestDifference(photo.render(), photo.render(custom(linear + ".missing"))), 0);
    // The reopened files match the default render only if their embedded profile is honoured, as
    // their linear values would look too dark when taken for sRGB.
    for (const ExportType type : {ExportType::Jpeg, ExportType::Tiff})
        EXPECT_LE(largestDifference(photo.render(), Photo(photo.save(type, custom(linear))).render()), 2) << type;
}

TEST(Agent, OwnsNamedTargetsAndHandsThemALateProfile)
{
    Photo photo({.scene = flatScene({0.1f, 0.1f, 0.1f})});
    Agent& agent = photo.agent();
    const Dictionary vignetting{{"VignettingActive", true}, {"SomeUnknownKey", 3}};
    Target* const named = agent.AddTarget("preview", CorrectionMode::Corrected, vignetting, Filter::IdentityFilter());
    const Target* const shown = agent.AddTarget(CorrectionMode::Display, vignetting);
    ASSERT_TRUE(named && shown);
    EXPECT_FALSE(agent.AddTarget("preview", CorrectionMode::Corrected, {}));

    const PixelData plain = renderLevel(*named, 0);
    // Both targets exist already, so the profile must reach them without their being added again.
    // The corrected one brightens in the corner, while the display one ignores the same vignetting
    // parameters.
    useDarkBentLens(agent);
    EXPECT_GT(pixelAt(renderLevel(*named, 0), 3, 3)[1], pixelAt(plain, 3, 3)[1] + 15);
    EXPECT_EQ(largestDifference(plain, renderLevel(*shown, 0)), 0);
    // New parameters replace the old ones instead of merging with them, so an empty dictionary
    // turns the vignetting off although the profile stays set.
    ASSERT_TRUE(named->SetParameters({}));
    EXPECT_EQ(largestDifference(plain, renderLevel(*named, 0)), 0);

    EXPECT_TRUE(agent.RemoveTarget(shown->Name()));
    EXPECT_TRUE(agent.RemoveTarget("preview"));
    EXPECT_FALSE(agent.RemoveTarget("preview"));
}
