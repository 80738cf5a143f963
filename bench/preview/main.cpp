// Times the renders that the processing preview asks of the engine, against the render of the whole image.

#include <arvo/Agent.h>
#include <arvo/Image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

using namespace Arvo;

constexpr char kUsage[] = R"(Usage: arvo_preview_times RAW

RAW should have 24 megapixels, and the machine should be idle. Fails unless a 1400 x 900 region at 1:1 with
NeoKLAR QM2s takes under a tenth of the whole image's time.
)";

// Size of the 1:1 region in output pixels. The usage text and the row label in `measure` spell the
// same numbers out, so all of them have to change together.
constexpr int kViewWidth = 1400;
constexpr int kViewHeight = 900;
constexpr double kMaxRegionShare = 0.1;
// A short render suffers most from other work on the machine, so it gets more runs.
constexpr int kLeastRuns = 3;
// Least duration of one table cell's timing loop. It works together with `kLeastRuns`: the loop
// ends only when both limits are met.
constexpr std::chrono::milliseconds kLeastTime{1000};
constexpr char kFastMethod[] = "standard";
constexpr char kSlowestMethod[] = "DeepRaw2RGBv4";

/// The best of some runs, in milliseconds. A null method turns denoising off.
double timeRender(Agent& agent, const char* method, int level, const Rect& region)
{
    Dictionary parameters;
    if (method)
        parameters = {{"NoiseActive", true}, {"NoiseRemovalMethod", method}};
    // Each call adds a target of its own to the shared agent, so the parameters of one measurement
    // don't carry over into the next.
    const Target* const target = agent.AddTarget(CorrectionMode::Corrected, parameters);
    Rect scaled;
    if (!target || !target->ComputeScaledDownOutputRect(level, region, scaled))
        throw std::runtime_error("The region cannot be rendered");

    // Starts at the largest value so that the first run replaces it, whatever its time.
    double best = std::numeric_limits<double>::max();
    const auto end = std::chrono::steady_clock::now() + kLeastTime;
    // Goes on while either limit is unmet. A render of 20 ms repeats for about a second, some 50
    // times, while one of 5 s still runs three times, about 15 s in all.
    for (int run = 0; run < kLeastRuns || std::chrono::steady_clock::now() < end; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // Allocated after the clock starts, so each run pays for its own buffer. The size comes
        // from the same level and region that the render is given below; the three must stay in
        // step.
        PixelData pixels(SampleType::UInt8, SampleLayout::BGRA, scaled.width, scaled.height);
        if (!target->ComputeScaledOutputSubImage(pixels, level, region))
            throw std::runtime_error("The render failed");
        best =
            std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

bool measure(const char* path)
{
    ImageStatus status;
    const auto image = Ref<Image>::Adopt(LoadFullImage(path, {}, status));
    if (!image)
        throw std::runtime_error(status.message);
    Agent agent(*image);
    const Rect whole(0, 0, image->Width(), image->Height());
    // Centred, so a 6000 x 4000 image gives a region whose corner is at 2300, 1550.
    const Rect view((whole.width - kViewWidth) / 2, (whole.height - kViewHeight) / 2, kViewWidth, kViewHeight);

    std::printf("%d x %d, best runs, in ms\n%-24s %9s %9s %9s\n", whole.width, whole.height, "", "original", "Norv",
                "QM2s");
    // Prints one row of the table and returns only its last column, because the verdict rests on
    // the slowest method. The other two columns are for reading.
    const auto printRow = [&](const char* name, int level, const Rect& region) {
        const double original = timeRender(agent, nullptr, level, region);
        const double fast = timeRender(agent, kFastMethod, level, region);
        const double slowest = timeRender(agent, kSlowestMethod, level, region);
        std::printf("%-24s %9.0f %9.0f %9.0f\n", name, original, fast, slowest);
        return slowest;
    };
    const double regionTime = printRow("1400 x 900 at 1:1", 0, view);
    const double wholeTime = printRow("whole at 1:1", 0, whole);
    // The fitted rows are only printed; their times have no part in the result.
    printRow("fitted, 26 to 50 %", 1, whole);
    printRow("fitted, 13 to 25 %", 2, whole);

    // Both times come from the same method and the same process, so the ratio depends less on the
    // machine than either time does. For example, 90 ms against 1200 ms is 0.075, printed as 7.5
    // %, and passes.
    const double share = regionTime / wholeTime;
    std::printf("The region takes %.1f %% of the whole image's time (limit %.0f %%)\n", 100 * share,
                100 * kMaxRegionShare);
    // Strict, so a share of exactly the limit fails.
    return share < kMaxRegionShare;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        // Exit codes tell the outcomes apart: 0 for within the limit, 1 for a completed
        // measurement over it, 2 for wrong usage or an exception.
        return measure(argv[1]) ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.what());
        return 2;
    }
}
