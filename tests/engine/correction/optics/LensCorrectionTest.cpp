/*
 * Tests the correction stage on pictures given as functions of channel and position, so that each
 * output pixel can be checked against a formula. PictureStage feeds such a picture in, renderWhole
 * runs a LensCorrection over it, and largestDifference compares the result with another picture.
 * The geometry and light gain are held against Lensfun; crop modes, regions, detail and sharpening
 * are held against each other or the input. The measurement of colour fringes is tested on
 * synthetic mosaics, and random coefficients probe the limits.
 */
#include "engine/correction/optics/LensCorrection.h"

#include "BuiltIn.h"
#include "engine/correction/optics/FringeMeasurement.h"

#include <gtest/gtest.h>
#include <lensfun.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>

using namespace Arvo::Imaging;
using namespace Arvo::Optics;

namespace {

using Picture = std::function<float(int channel, int x, int y)>;

constexpr Area kImage{0, 0, 600, 400};
// Everything but sharpening, which std::nullopt leaves out. A strength of 0 is not the same: it
// still sharpens a little.
constexpr OpticsSettings kEverything{true, CropMode::OriginalRatio, true, true, std::nullopt};

// An input stage that computes its pixels on demand.
class PictureStage : public Stage
{
public:
    PictureStage(Area bounds, Picture picture)
        : m_bounds(bounds)
        , m_picture(std::move(picture))
    {}

    Area bounds() const override { return m_bounds; }

    RgbTile render(const Area& area, const std::stop_token&) const override
    {
        // A correction must clip what it asks for to the bounds of its input; a request beyond
        // them fails the test that made it.
        EXPECT_TRUE(m_bounds.contains(area));
        RgbTile tile(area);
        for (int channel = 0; channel < 3; ++channel) {
            for (int y = area.y; y < area.bottom(); ++y) {
                for (int x = area.x; x < area.right(); ++x)
                    tile[channel].at(x, y) = m_picture(channel, x, y);
            }
        }
        return tile;
    }

private:
    Area m_bounds;
    Picture m_picture;
};

// Renders at level 0, the full size. The lens must have something to do, because makeStage gives
// null otherwise and the result is used unchecked.
RgbTile renderWhole(const LensCorrection& lens, const Picture& picture, SensorNoise noise = {})
{
    const PictureStage input(kImage, picture);
    const auto stage = lens.makeStage(input, 0, noise);
    return stage->render(stage->bounds(), {});
}

float largestDifference(const RgbTile& tile, const Picture& expected)
{
    float largest = 0;
    for (int channel = 0; channel < 3; ++channel) {
        for (int y = tile.area().y; y < tile.area().bottom(); ++y) {
            for (int x = tile.area().x; x < tile.area().right(); ++x) {
                const float difference = std::abs(tile[channel].at(x, y) - expected(channel, x, y));
                // A comparison with NaN is false, so NaN falls through to the second test and
                // counts as infinite. With std::max it could be lost and a broken pixel would
                // pass.
                largest = difference <= largest ? largest : std::isnan(difference) ? INFINITY : difference;
            }
        }
    }
    return largest;
}

// Keeps a reference, so the tile must outlive the picture.
Picture pictureOf(const RgbTile& tile)
{
    return [&tile](int channel, int x, int y) { return tile[channel].at(x, y); };
}

float white(int, int, int)
{
    return 1;
}

/// Uniform in -1 to 1, and the same for a pixel every time.
float speckle(int, int x, int y)
{
    // Seeding from the position makes the value independent of the order and the area in which
    // pixels are rendered. The channel plays no part, so all three carry the same noise. The first
    // values are dropped because neighbouring seeds start out closely related.
    std::minstd_rand random(unsigned(x * 7919 + y * 104729 + x * y + 1));
    random.discard(3);
    return std::uniform_real_distribution<float>(-1, 1)(random);
}

// A profile with one calibration of crop factor 1, one entry for each kind of fault and no bodies.
// An empty Shot is enough to use it.
LensProfile lensWith(DistortionTerms distortion, FringeTerms fringes = kNoFringes, VignettingTerms dark = kNoVignetting)
{
    return {{Calibration{1, {{.terms = distortion}}, {{.terms = fringes}}, {{.terms = dark}}}}, {}};
}

// The first three fringe terms belong to red and the last three to blue: red is 0.2 % larger than
// green here, and blue 0.2 % smaller.
const LensProfile kBarrel = lensWith({1, 0, -0.08F, 0, 0}, {1.002F, 0, 0, 0.998F, 0, 0}, {-0.5F, 0.1F, 0});
const LensProfile kPincushion = lensWith({1, 0, 0.05F, 0, 0});

} // namespace

// The corrected picture of a ramp shows where each pixel was taken from, which Lensfun's own modifier must confirm.
TEST(LensCorrection, AgreesWithLensfun)
{
    struct Case
    {
        std::string id;
        const char* lens;
        Shot shot;
    };
    const Case cases[]{
        {BuiltIn::kKitLens, "Nikon AF-S DX Zoom-Nikkor 18-55mm f/3.5-5.6G VR", {"Nikon", "D5000", {}, 21, 0, 8}},
        {"canon-powershot-g2-compatibles-standard",
         "Canon PowerShot G2 & compatibles (Standard)",
         {"Canon", "PowerShot G2", {}, 7, 0, 4}},
        {"canon-ef-16-35mm-f-4l-is-usm", "Canon EF 16-35mm f/4L IS USM", {"Canon", "EOS 6D", {}, 16, 0, 4, 1000}},
        {"sony-fe-24-105mm-f-4-g-oss", "FE 24-105mm f/4 G OSS", {"Sony", "ILCE-6000", {}, 105, 0, 4, 1000}},
    };
    lfDatabase database;
    ASSERT_TRUE(database.LoadDirectory(BRISA_LENSFUN_DATA));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const lfLens* const* lens = database.GetLenses();
        // Lensfun ends its list with a null pointer, which stops the search for a name it does not
        // have.
        while (*lens && std::string_view((*lens)->Model) != c.lens)
            ++lens;
        ASSERT_TRUE(*lens);
        const LensProfile profile = BuiltIn::profile(c.id);
        // The crop factor comes from the profile and is handed to Lensfun, so both sides work with
        // the same sensor size.
        const auto body = std::ranges::find(profile.bodies, bodyKey(c.shot.maker, c.shot.model), &BodyFormat::body);
        ASSERT_NE(body, profile.bodies.end());

        // Vignetting stays off, as a gain would change the values that stand for coordinates.
        const LensCorrection geometry(profile, c.shot, kImage, {true, CropMode::OriginalRatio, false, true, {}});
        const RgbTile xs = renderWhole(geometry, [](int, int x, int) { return float(x); });
        const RgbTile ys = renderWhole(geometry, [](int, int, int y) { return float(y); });

        // Each program fits the picture to the frame in its own way, so the scale is taken from one pixel.
        lfModifier straighten(*lens, body->cropFactor, kImage.width, kImage.height);
        // The two modifiers run in opposite directions: straighten maps a corrected pixel to its
        // source, bend maps a source back to its corrected place.
        lfModifier bend(*lens, body->cropFactor, kImage.width, kImage.height);
        const auto initialize = [&](lfModifier& modifier, int flags, bool reverse) {
            modifier.Initialize(*lens, LF_PF_F32, float(c.shot.focalLength), float(c.shot.fNumber), 1000, 1,
                                (*lens)->Type, flags, reverse);
        };
        initialize(straighten, LF_MODIFY_DISTORTION | LF_MODIFY_TCA | LF_MODIFY_VIGNETTING, false);
        initialize(bend, LF_MODIFY_DISTORTION, true);
        const float centreX = (kImage.width - 1) / 2.0F;
        const float centreY = (kImage.height - 1) / 2.0F;
        alignas(16) float place[6];
        // Takes the source that the engine used for pixel (100, 200) and asks Lensfun where it
        // would put it. Were that x = 90, the scale would be (90 - 299.5) / (100 - 299.5) = 1.05.
        // Green serves here because bend has no colour shifts.
        ASSERT_TRUE(bend.ApplyGeometryDistortion(xs[1].at(100, 200), ys[1].at(100, 200), 1, 1, place));
        const float scale = (place[0] - centreX) / (100 - centreX);

        float worst = 0;
        for (int y = 8; y < kImage.height - 8; y += 16) {
            for (int x = 8; x < kImage.width - 8; x += 16) {
                straighten.ApplySubpixelGeometryDistortion(centreX + (x - centreX) * scale,
                                                           centreY + (y - centreY) * scale, 1, 1, place);
                for (int channel = 0; channel < 3; ++channel) {
                    // The distance in pixels between both sources, for each colour, so a wrong
                    // fringe correction shows as well as a wrong distortion.
                    worst = std::max(worst, std::hypot(xs[channel].at(x, y) - place[2 * channel],
                                                       ys[channel].at(x, y) - place[2 * channel + 1]));
                }
            }
        }
        EXPECT_LT(worst, 0.12F);

        // Falloff is compared only where Lensfun has data for it and the shot states a distance;
        // the first two cases give none.
        if (!(*lens)->CalibVignetting || c.shot.distance == 0)
            continue;
        // With a white input and no other correction on, each output value is the gain itself.
        const RgbTile gains =
            renderWhole(LensCorrection(profile, c.shot, kImage, {.vignetting = true, .sharpening = {}}), white);
        // From the corner along the top edge to its middle, where the gains differ most from those
        // at the centre.
        for (const int x : {0, 100, 300}) {
            alignas(16) float gain[3]{1, 1, 1};
            straighten.ApplyColorModification(gain, float(x), 0, 1, 1, LF_CR_3(RED, GREEN, BLUE), sizeof gain);
            EXPECT_NEAR(gains[1].at(x, 0) / gain[1], 1, 0.015);
        }
    }
}

TEST(LensCorrection, CropModesAreCropsOfOneAnother)
{
    // The wave changes by at most 0.2 / 5 = 0.04 for each pixel across, so the limit of 0.04 below
    // allows for the half pixel that halving an odd difference in size loses.
    const auto picture = [](int, int x, int y) { return 0.5F + 0.2F * std::sin(x / 5.0F) * std::cos(y / 7.0F); };
    for (const LensProfile* profile : {&kBarrel, &kPincushion}) {
        const auto lens = [&](CropMode mode) {
            return LensCorrection(*profile, {}, kImage, {true, mode, false, false, std::nullopt});
        };
        const RgbTile complete = renderWhole(lens(CropMode::CompleteArea), picture);
        const Area all = complete.area();
        const Area maximum = lens(CropMode::MaximumRectangle).bounds();
        EXPECT_EQ(lens(CropMode::OriginalRatio).bounds(), kImage);
        // The largest rectangle may never be smaller than the crop that keeps the ratio, and with
        // a barrel it must gain at least 4000 pixels.
        EXPECT_GE(maximum.pixelCount(), kImage.pixelCount() + (profile == &kBarrel ? 4000 : 0));

        // Were either crop too large, it would be compared with the black of the complete area.
        for (const CropMode mode : {CropMode::OriginalRatio, CropMode::MaximumRectangle}) {
            const RgbTile crop = renderWhole(lens(mode), picture);
            // All modes share scale and centre, so a crop sits in the complete area at half the
            // difference in size.
            const int dx = (all.width - crop.area().width) / 2;
            const int dy = (all.height - crop.area().height) / 2;
            EXPECT_LT(largestDifference(crop, [&](int c, int x, int y) { return complete[c].at(x + dx, y + dy); }),
                      0.04);
        }

        // A barrel reaches furthest in the corners, a pincushion in the middle of the sides.
        const bool isBarrel = profile == &kBarrel;
        // The input is 0.3 or more everywhere, so a value above 0 means that the picture reaches
        // this pixel.
        EXPECT_EQ(complete[1].at(2, 2) > 0, isBarrel);
        EXPECT_EQ(complete[1].at(2, all.height / 2) > 0, !isBarrel);
    }
}

TEST(LensCorrection, ARegionEqualsTheSameCropOfTheWhole)
{
    // Noise makes a shift of even a fraction of a pixel visible.
    const auto picture = [](int c, int x, int y) { return 0.3F + 0.2F * speckle(c, x, y); };
    const LensCorrection lens(kBarrel, {}, kImage, {true, CropMode::CompleteArea, true, true, 2});
    // Level 3 is an eighth of the size: the input shrinks from 600 x 400 to 75 x 50, and the
    // bounds of the lens must shrink by the same rule.
    for (const int level : {0, 1, 3}) {
        const PictureStage input(kImage.reduced(1 << level), picture);
        const auto stage = lens.makeStage(input, level, {1e-4F, 1e-6F});
        const Area all = stage->bounds();
        ASSERT_EQ(all, lens.bounds().reduced(1 << level));
        const RgbTile whole = stage->render(all, {});
        // A single corner pixel, an inner part at odd offsets, a column one pixel wide and the
        // last corner: the places where a margin around the region is most easily got wrong.
        for (const Area& region : {Area{0, 0, 1, 1}, Area{13, 7, 37, 29}, Area{all.width / 2, 0, 1, all.height},
                                   Area{all.width - 9, all.height - 5, 9, 5}})
            EXPECT_LT(largestDifference(stage->render(region, {}), pictureOf(whole)), 1e-4F) << level;
    }
}

TEST(LensCorrection, KeepsFineDetailAndLeavesNoDarkHalo)
{
    const LensCorrection lens(kPincushion, {}, kImage, kEverything);
    // Shows the source x of each output pixel. This lens has neither fringes nor vignetting, so
    // the values are only resampled.
    const RgbTile places = renderWhole(lens, [](int, int x, int) { return float(x); });
    // A period of four pixels is close to the finest that a pixel grid can hold, so a soft
    // interpolation would flatten it and miss the limit of 0.012.
    const auto wave = [](float x) { return 0.5F + 0.2F * std::sin(x * 2 * std::numbers::pi_v<float> / 4); };
    const RgbTile waves = renderWhole(lens, [&](int, int x, int) { return wave(float(x)); });
    for (int x = 10; x < 590; ++x)
        ASSERT_NEAR(waves[0].at(x, 50), wave(places[0].at(x, 50)), 0.012F) << x;

    // Interpolation that overshoots darkens the dark side of an edge. With a step of 0.99, an
    // undershoot of 0.2 % would already take 0.01 down to 0.008.
    const RgbTile bars = renderWhole(lens, [](int, int x, int) { return x % 20 < 10 ? 0.01F : 1.0F; });
    for (int x = 0; x < kImage.width; ++x)
        ASSERT_GT(bars[0].at(x, 50), 0.008F) << x;
}

TEST(LensCorrection, SharpensEdgesMoreAtEachStrengthButNotNoise)
{
    // The edge is centred between pixels 299 and 300, where its slope is read. The channels are in
    // the ratio 1 : 2 : 3, so blue runs from 0.1 to 0.3.
    const auto softEdge = [](int c, int x, int) { return (0.2F + 0.1F * std::erf((x - 299.5F) / 1.5F)) * (c + 1) / 3; };
    const auto grain = [](int c, int x, int y) { return 0.2F + 0.005F * speckle(c, x, y); };
    constexpr SensorNoise kNoise{5e-4F, 1e-6F};

    // Starts from the slope of the input, so strength 0 must already be steeper than the input by
    // 5 %, and each further strength steeper than the one before.
    float lastSlope = softEdge(1, 300, 0) - softEdge(1, 299, 0);
    for (const double strength : {0, 1, 2, 3}) {
        const LensCorrection lens(kBarrel, {}, kImage, {.sharpening = strength});
        // The edge is rendered with a hundredth of the noise gain, so that it counts as detail;
        // the grain below gets the full noise and must be left alone.
        const RgbTile edge = renderWhole(lens, softEdge, {kNoise.gain / 100, kNoise.floor});
        const float slope = edge[1].at(300, 200) - edge[1].at(299, 200);
        EXPECT_GT(slope, lastSlope * 1.05F) << strength;
        lastSlope = slope;
        for (int x = 290; x < 310; ++x) {
            // The edge may overshoot its two levels by no more than 5 %, or it would gain a
            // visible outline.
            EXPECT_GT(edge[2].at(x, 200), 0.1F * 0.95F);
            EXPECT_LT(edge[2].at(x, 200), 0.3F * 1.05F);
            // Blue stays three times red across the edge, so sharpening adds no colour to it.
            EXPECT_NEAR(edge[2].at(x, 200) / edge[0].at(x, 200), 3, 1e-3);
        }
        EXPECT_LT(largestDifference(renderWhole(lens, grain, kNoise), grain), 0.001F) << strength;
    }
}

TEST(FringeMeasurement, FindsTheSizeOfEachColourAndInventsNone)
{
    constexpr int kWidth = 1500;
    constexpr int kHeight = 1000;
    constexpr int kCentreX = kWidth / 2;
    constexpr int kCentreY = kHeight / 2;
    const auto measure = [](const char* pattern, std::array<float, 3> sizes, float contrast) {
        const auto samples = std::make_shared<std::uint16_t[]>(kWidth * kHeight);
        // Built before the samples are filled, since its filter tells which colour each one has.
        // The mosaic shares the buffer, so it sees what is written afterwards.
        const Mosaic mosaic{kWidth, kHeight, kWidth, samples, ColorFilter(pattern)};
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Channel channel = mosaic.filter.at(x, y);
                // Each colour sees the scene scaled about the centre: at a size of 1.0015, a
                // detail 500 pixels from the centre appears at 500.75.
                const float u = float(x - kCentreX) / sizes[channel];
                const float v = float(y - kCentreY) / sizes[channel];
                const float scene = 1 + contrast * std::tanh(6 * std::sin(u / 9 + v / 23) * std::sin(v / 8));
                // With a contrast of 0.7 the values stay between 5000 * 0.3 - 300 = 1200 and 9000
                // * 1.7 + 300 = 15600, well within 16 bits.
                samples[y * kWidth + x] =
                    std::uint16_t((channel == Green ? 9000 : 5000) * scene + 300 * speckle(0, x, y));
            }
        }
        return measureFringes(mosaic);
    };

    for (const char* pattern : {"RGGB", "GGRGGBGGBGGRBRGRBGGGBGGRGGRGGBRBGBRG"}) {
        const FringeTerms fringes = measure(pattern, {1.0015F, 1, 0.9992F}, 0.7F);
        // The fit may share a uniform size between its first and third terms, so their combination
        // is checked: 1.0012 and 0.0006 also make 1.0015. The tolerance is about 0.11 pixels at
        // 750 pixels from the centre.
        EXPECT_NEAR(fringes[0] + fringes[2] / 2, 1.0015, 0.00015) << pattern;
        EXPECT_NEAR(fringes[3] + fringes[5] / 2, 0.9992, 0.00015) << pattern;
        EXPECT_NEAR(measure(pattern, {1, 1, 1}, 0.7F)[0], 1, 0.00015) << pattern;
        // Without contrast there is only noise, and the result must be exactly the neutral terms,
        // not a small guess.
        EXPECT_EQ(measure(pattern, {1.0015F, 1, 0.9992F}, 0), kNoFringes) << pattern;
    }
}

// A null stage means that the input can be used as it is, so callers have to check for it. It
// comes from settings that turn nothing on, or from a shot without the focal length that a
// calibration depends on.
TEST(LensCorrection, HasNoStageWhenThereIsNothingToDo)
{
    const PictureStage input(kImage, white);
    EXPECT_FALSE(LensCorrection(kBarrel, {}, kImage, {}).makeStage(input, 0, {}));

    const Shot noFocalLength{"Nikon", "D5000", {}};
    EXPECT_FALSE(LensCorrection(BuiltIn::profile(BuiltIn::kKitLens), noFocalLength, kImage, kEverything)
                     .makeStage(input, 0, {}));
}

TEST(LensCorrection, SurvivesAnyCoefficients)
{
    // A fixed seed, so a failing round comes back on the next run.
    std::mt19937 random(1);
    const auto wild = [&](auto terms) {
        // Three times in four the size lies between 0.01 and 10; otherwise it may reach 10 to the
        // power of 37, just short of where a float overflows.
        const float size = std::pow(10.0F, std::uniform_real_distribution<float>(-2, random() % 4 ? 1 : 37)(random));
        for (float& term : terms)
            term += size * std::uniform_real_distribution<float>(-1, 1)(random);
        return terms;
    };
    for (int round = 0; round < 300; ++round) {
        // Images start at a single pixel, where centre and radius are easily degenerate.
        const Area image{0, 0, 1 + int(random() % 90), 1 + int(random() % 60)};
        const LensCorrection lens(lensWith(wild(kNoDistortion), wild(kNoFringes), wild(kNoVignetting)), {}, image,
                                  {true, CropMode(round % 3), true, true, 3});
        const PictureStage input(image, white);
        const auto stage = lens.makeStage(input, 0, {});
        const Area all = stage->bounds();
        // However wild the distortion, the output stays bounded by the size of the image;
        // otherwise the render below could ask for any amount of memory.
        ASSERT_LT(all.pixelCount(), 101 * image.grown(1).pixelCount());
        // Starts inside the output, so the part is never empty, and is clipped where its 30 pixels
        // reach beyond the edge.
        const Area part = Area{int(random() % all.width), int(random() % all.height), 30, 30}.intersected(all);
        const RgbTile whole = stage->render(all, {});
        // NaN counts as infinite in this comparison, so the limit also proves that every pixel is
        // a number, and one below 9.
        ASSERT_LT(largestDifference(whole, white), 8);
        ASSERT_LT(largestDifference(stage->render(part, {}), pictureOf(whole)), 1e-3F);
    }
}
