/*
 * Checks lens correction from a raw file to rendered pixels. A grid is drawn with the distortion,
 * colour shifts and light falloff that Lensfun computes for one lens, and saved as a DNG. The test
 * develops that file through an Agent, once before and once after the lens module is set, and
 * reduces each rendering to three numbers with the same measurement. The first set must be large
 * and the second close to zero. The output sizes of the crop parameters are checked last, because
 * that changes the target's parameters.
 */
#include "BuiltIn.h"
#include "support/DngMaker.h"
#include "support/Sandbox.h"

#include <arvo/Agent.h>
#include <arvo/CalibrationModule.h>

#include <gtest/gtest.h>
#include <lensfun.h>

#include <algorithm>
#include <cmath>

using namespace Arvo;

namespace {

constexpr int kWidth = 2400;
constexpr int kHeight = 1600;
// Lines lie at odd multiples of half a cell from the centre: with the centre at x = 1199.5, the
// nearest are at 1099.5 and 1299.5 and the leftmost at 99.5.
constexpr int kCell = 200;
constexpr int kFocalLength = 24;
constexpr int kFNumber = 4;
constexpr char kLens[] = "Canon EF 24-105mm f/4L IS USM";
constexpr char kModule[] = "canon-ef-24-105mm-f-4l-is-usm";

/// Soft dark lines on grey, with a cell in the centre.
float grid(float x, float y)
{
    // The remainder is the signed distance to the nearest line, from -100 to 100. On a line the
    // factor is 1 - 0.7 = 0.3. At 12 pixels the exponential has dropped to about 0.000006, so the
    // cut there leaves no visible step.
    const auto line = [](float offset) {
        const float distance = std::remainder(offset - kCell / 2.0F, float(kCell));
        return std::abs(distance) > 12 ? 1 : 1 - 0.7F * std::exp(-distance * distance / 12);
    };
    return 0.15F * line(x - (kWidth - 1) / 2.0F) * line(y - (kHeight - 1) / 2.0F);
}

/// The grid as the lens would show it, by Lensfun's own account.
std::filesystem::path photographGrid()
{
    lfDatabase database;
    database.LoadDirectory(BRISA_LENSFUN_DATA);
    const lfLens* const* lens = database.GetLenses();
    while (std::string_view((*lens)->Model) != kLens)
        ++lens;
    lfModifier modifier(*lens, 1, kWidth, kHeight);
    // The last argument reverses the modifier: it adds the faults of the lens instead of removing
    // them.
    modifier.Initialize(*lens, LF_PF_F32, kFocalLength, kFNumber, 10, 1, LF_RECTILINEAR,
                        LF_MODIFY_DISTORTION | LF_MODIFY_TCA | LF_MODIFY_VIGNETTING, true);

    const auto scene = [&](int x, int y) {
        alignas(16) float at[6];
        // Gives one place for each of red, green and blue. The grid is a formula, so it is
        // evaluated at those exact places and no interpolation blurs the lines.
        modifier.ApplySubpixelGeometryDistortion(float(x), float(y), 1, 1, at);
        alignas(16) TestSupport::SceneColor color{grid(at[0], at[1]), grid(at[2], at[3]), grid(at[4], at[5])};
        modifier.ApplyColorModification(color.data(), float(x), float(y), 1, 1, LF_CR_3(RED, GREEN, BLUE), 0);
        return color;
    };
    return TestSupport::makeDng(TestSupport::newScratchFolder() / "grid.dng", {.width = kWidth,
                                                                               .height = kHeight,
                                                                               .maker = "Canon",
                                                                               .model = "Canon EOS 6D",
                                                                               .lens = kLens,
                                                                               .focalLength = kFocalLength,
                                                                               .fNumber = kFNumber,
                                                                               .scene = scene,
                                                                               .thumbnail = false});
}

struct Faults
{
    double bend = 0;   ///< How far the leftmost line wanders, in pixels.
    double fringe = 0; ///< How far its colours lie apart, in pixels.
    int falloff = 0;   ///< Between the centre and a corner, in 8-bit steps.
};

// Follows the leftmost vertical line down the upper half of the picture. The target must render at
// exactly kWidth by kHeight, the size of the buffer.
Faults measure(const Target& target)
{
    PixelData pixels(SampleType::UInt8, SampleLayout::RGB, kWidth, kHeight);
    EXPECT_TRUE(target.ComputeOutputImage(pixels));
    const auto at = [&](int x, int y, int channel) { return int(pixels.Row(y)[3 * x + channel]); };
    // Finds the line to a fraction of a pixel: first the darkest green pixel, then the centroid of
    // the darkness around it. The window is placed by green for every channel, so the positions of
    // two colours in a row can be compared.
    const auto lineAt = [&](int y, int channel) {
        constexpr int kReach = 10;
        int darkest = 40;
        for (int x = darkest; x < kCell; ++x)
            darkest = at(x, y, 1) < at(darkest, y, 1) ? x : darkest;
        double weights = 0;
        double moment = 0;
        for (int dx = -kReach; dx <= kReach; ++dx) {
            // The paper is interpolated between both ends of the window, so that brightness
            // sloping across it does not pull the centroid to the darker side. At the ends the
            // weight is therefore zero.
            const double paper = std::lerp(at(darkest - kReach, y, channel), at(darkest + kReach, y, channel),
                                           double(dx + kReach) / (2 * kReach));
            const double weight = std::pow(paper - at(darkest + dx, y, channel), 2);
            weights += weight;
            moment += weight * dx;
        }
        return darkest + moment / weights;
    };

    Faults faults;
    // Rows 20, 220, 420 and 620 lie about 80 pixels from the horizontal lines of an undistorted
    // grid (99.5, 299.5 and so on), which would otherwise hide the vertical one.
    for (int y = 20; y < kHeight / 2; y += kCell) {
        faults.bend = std::max(faults.bend, std::abs(lineAt(y, 1) - lineAt(kHeight / 2, 1)));
        for (const int channel : {0, 2})
            faults.fringe = std::max(faults.fringe, std::abs(lineAt(y, channel) - lineAt(y, 1)));
    }
    // Both points lie inside cells, away from lines, so the difference is one of light alone.
    faults.falloff = std::abs(at(kWidth / 2, kHeight / 2, 1) - at(20, 20, 1));
    return faults;
}

} // namespace

TEST(AgentOptics, AGridComesOutStraightFlatAndWithoutFringes)
{
    ImageStatus status;
    const auto image = Ref<Image>::Adopt(LoadFullImage(photographGrid(), {}, status));
    ASSERT_TRUE(image);
    Agent agent(*image);
    Dictionary parameters{{"DistortionActive", true}, {"VignettingActive", true}, {"ChromaticAberrationActive", true}};
    Target* target = agent.AddTarget(CorrectionMode::Corrected, parameters);

    const Faults before = measure(*target);
    // These lower limits prove that the photograph shows the faults while no profile is set, even
    // with all three corrections active. Without them the limits below could pass on a picture
    // that had none.
    EXPECT_GT(before.bend, 5);
    EXPECT_GT(before.fringe, 0.8);
    EXPECT_GT(before.falloff, 40);

    const auto module = Ref<CalibrationModule>::Adopt(new CalibrationModule(BuiltIn::modulePath(kModule)));
    // A module is refused until it has been loaded.
    EXPECT_FALSE(agent.SetProfile(*module));
    ASSERT_TRUE(module->Load());
    ASSERT_TRUE(agent.SetProfile(*module));

    const Faults after = measure(*target);
    EXPECT_LT(after.bend, 0.25);
    EXPECT_LT(after.fringe, 0.15);
    EXPECT_LE(after.falloff, 4);

    // Changes the parameters shared with the target, so it has to follow the measurements, which
    // rely on the original size. Without the ratio kept, the picture grows in width alone; keeping
    // the entire image lets the height grow too.
    const auto sizeFor = [&](bool keepEntireImage) {
        parameters.SetValueForKey("DistortionKeepRatio", false);
        parameters.SetValueForKey("DistortionAnamorphosisKeepEntireImage", keepEntireImage);
        target->SetParameters(parameters);
        Size size;
        target->ComputeOutputSize(size);
        return size;
    };
    EXPECT_GT(sizeFor(false).width, kWidth);
    EXPECT_EQ(sizeFor(false).height, kHeight);
    EXPECT_GT(sizeFor(true).height, kHeight);
}
