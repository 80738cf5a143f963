/*
 * Runs loader tasks through a real job and checks what they report and which picture they deliver.
 * load() queues one LoaderTask, polls until the job is idle and hands back an Outcome. The task
 * fills that Outcome through a reference, from overrides of the base class's result hooks, so the
 * order of its reports is the order of the calls. The same overrides let a test stop the job at a
 * chosen moment.
 */
#include "support/Orientations.h"
#include "support/Saving.h"
#include "utils/saving/ProcessImage.h"
#include "utils/tasks/ArvoImageLoaderTask.h"
#include "utils/tasks/ProcessEngineJob.h"

#include <arvo/Progress.h>

#include <QImageReader>

using namespace TestSupport;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

// Loading stops the job before the base run() begins, Rendering on entry to runOnTarget(). Never
// matches no call of cancelIf(), so the task runs through.
enum class CancelAt { Never, Loading, Rendering };

// `reports` gets one entry for each hook that fires, so a test comparing the whole list also
// catches a second or an unexpected report. Without a result, `image` stays null and `size`
// invalid.
struct Outcome
{
    std::vector<std::string> reports;
    QImage image;
    QSize size;
};

class LoaderTask : public CArvoImageLoaderTask
{
public:
    LoaderTask(const QString& path, ArvoImageLoader kind, int scale, CancelAt cancelAt, Outcome& outcome)
        : CArvoImageLoaderTask(path, {})
        , m_kind(kind)
        , m_cancelAt(cancelAt)
        , m_outcome(outcome)
    {
        setEngineScale(scale);
    }

    int priority() const override { return 0; }

    void run(CProcessEngineJob& job, Arvo::Progress& progress) override
    {
        // Must come before cancelIf(), which goes through this pointer; it is null until the task
        // runs.
        m_job = &job;
        cancelIf(CancelAt::Loading);
        CArvoImageLoaderTask::run(job, progress);
    }

private:
    // The path given to the constructor serves as the task's name and is read back from it here.
    QFileInfo fileToLoad() const override { return QFileInfo(name()); }
    ArvoImageLoader imageLoaderKind() const override { return m_kind; }

    int runOnTarget(Arvo::Target& target, Arvo::Progress& progress) override
    {
        cancelIf(CancelAt::Rendering);
        return CArvoImageLoaderTask::runOnTarget(target, progress);
    }

    void sendResult(const PixelDataPtr& pixels, const QSize& size) override
    {
        m_outcome.reports.push_back("result");
        m_outcome.image = pixels.toQImage();
        m_outcome.size = size;
    }

    void failedResult(bool cancelled, int) override { m_outcome.reports.push_back(cancelled ? "cancelled" : "failed"); }

    void loadingFatalError(const QFileInfo& file, bool unreadable, const QString& message) override
    {
        // Recorded before the base handler runs, so that this entry stands ahead of the "failed"
        // that the tests expect second.
        m_outcome.reports.push_back((unreadable ? "unreadable: " : "readable: ") + message.toStdString());
        CArvoImageLoaderTask::loadingFatalError(file, unreadable, message);
    }

    void cancelIf(CancelAt moment)
    {
        if (moment == m_cancelAt)
            m_job->stopAll(true);
    }

    ArvoImageLoader m_kind;
    CancelAt m_cancelAt;
    Outcome& m_outcome;
    CProcessEngineJob* m_job = nullptr;
};

Outcome load(const QString& path, ArvoImageLoader kind, int scale = 0, CancelAt cancelAt = CancelAt::Never)
{
    // Declared before the job and so destroyed after it: the task writes here through a reference,
    // even if the wait below gives up early.
    Outcome outcome;
    CProcessEngineJob job(nullptr, nullptr);
    job.addTask(std::make_unique<LoaderTask>(path, kind, scale, cancelAt, outcome), {});
    // Waiting tasks are asked about first. A task that starts between the two calls is then still
    // seen as active; in the other order it could be missed by both and the job taken for idle.
    EXPECT_TRUE(eventually([&] { return !job.hasPendingTasks() && !job.hasActiveTask(); }));
    return outcome;
}

// Each raw file is followed along two roads: saved as a JPEG and read back by Qt, and loaded for
// display by both kinds of loader. All must end with the same upright quadrants.
TEST(ImageLoaderTask, ShowsEachOrientationAsOtherViewersShowTheOutput)
{
    const QString folder = newScratchDir();
    for (const auto& [orientation, upright] : kUprightQuadrantScenes) {
        SCOPED_TRACE(orientation);
        const QString raw = makeRaw(QString("%1/%2.dng").arg(folder).arg(orientation), {.orientation = orientation});
        const QString output = QString("%1/%2.jpg").arg(folder).arg(orientation);
        Arvo::Progress progress;
        ASSERT_FALSE(BackgroundProcessing::processImage(saveRequest(raw, output), output, progress).IsError());
        // Qt applies what the orientation tag leaves to do, as other viewers do.
        QImageReader elsewhere(output);
        elsewhere.setAutoTransform(true);
        EXPECT_EQ(quadrantsOf(elsewhere.read()), upright);

        for (const ArvoImageLoader kind : {ArvoImageLoader::HiRes, ArvoImageLoader::Small}) {
            const Outcome outcome = load(raw, kind);
            // An assertion, since without a result there is no image whose quadrants could be
            // compared.
            ASSERT_THAT(outcome.reports, ElementsAre("result"));
            EXPECT_EQ(quadrantsOf(outcome.image), upright)
                << (kind == ArvoImageLoader::Small ? "embedded" : "rendered");
        }
    }
}

TEST(ImageLoaderTask, RendersAPortraitUprightAtItsScale)
{
    const QString raw = makeRaw(newScratchDir() + "/portrait.dng", {.orientation = 6});

    const Outcome full = load(raw, ArvoImageLoader::HiRes, 1);
    const Outcome embedded = load(raw, ArvoImageLoader::Small);
    // Orientation 6 is a quarter turn, so the picture is higher than wide. At scale 1 the image
    // has half of each side, 64 x 96, while the size reported with it stays 128 x 192.
    EXPECT_EQ(full.size, QSize(128, 192));
    for (const Outcome& outcome : {full, embedded}) {
        ASSERT_THAT(outcome.reports, ElementsAre("result"));
        ASSERT_EQ(outcome.image.size(), QSize(64, 96));
        // The middle of the top right quadrant: 3/4 of 64 is 48 and 1/4 of 96 is 24, far from
        // edges where colours mix.
        const QColor topRight = outcome.image.pixelColor(48, 24);
        // Red must lead by more than 30 levels: with green at 100 and blue at 80, it has to be
        // above 130.
        EXPECT_GT(topRight.red(), std::max(topRight.green(), topRight.blue()) + 30);
    }
}

TEST(ImageLoaderTask, TellsAnUnreadableFileFromADamagedOne)
{
    const QString missing = newScratchDir() + "/missing.dng";
    EXPECT_THAT(load(missing, ArvoImageLoader::HiRes).reports,
                ElementsAre("unreadable: Failed to read of " + missing.toStdString(), "failed"));

    const QString damaged = writeFile(newScratchDir() + "/damaged.dng", "no photograph");
    // Only the start of the message is fixed; the reason after the colon is left open. The file
    // can be read here, so the flag differs from that of the missing one.
    EXPECT_THAT(load(damaged, ArvoImageLoader::HiRes).reports,
                ElementsAre(StartsWith("readable: Failed to load of " + damaged.toStdString() + ": "), "failed"));
}

TEST(ImageLoaderTask, ReportsACancelOnceAndNothingElse)
{
    const QString raw = makeRaw(newScratchDir() + "/photo.dng");
    for (const CancelAt moment : {CancelAt::Loading, CancelAt::Rendering})
        EXPECT_THAT(load(raw, ArvoImageLoader::HiRes, 0, moment).reports, ElementsAre("cancelled"));
}

} // namespace
