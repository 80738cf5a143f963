#include "utils/platform/QuitSignals.h"
#include "app/common/OnboardingSettings.h"
#include "app/photos/DiskCacheIndex.h"
#include "e2e/Batches.h"
#include "support/Processes.h"
#include "support/Program.h"
#include "support/Saving.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include <QDir>

#include <gmock/gmock.h>

#include <csignal>

#include <signal.h>

using namespace TestSupport;
using ARVO_Brisav4::CSettings;

namespace {

QString recordedState()
{
    CSettings settings;
    settings.sync();
    return settings.value(kApplicationName).toString();
}

/// Process 0 would be the test's whole process group, which holds ctest and every test that runs beside this one.
void signalProgram(const Program& program, int signalNumber)
{
    const auto id = pid_t(program.processId());
    ASSERT_GT(id, 0) << "The program has already ended:\n" << Program::log().right(3000).toStdString();
    ASSERT_EQ(::kill(id, signalNumber), 0);
}

/// Sends the signal and expects the program to end as after its own quit, leaving nothing of its own running.
void expectQuitOn(int signalNumber, Program& program)
{
    const QStringList started = descendantsOf(program.processId());
    ASSERT_NO_FATAL_FAILURE(signalProgram(program, signalNumber));

    EXPECT_EQ(program.waitForExit(), 0) << Program::log().right(3000).toStdString();
    EXPECT_TRUE(Program::log().contains("Quitting on " + Platform::signalName(signalNumber)));
    EXPECT_TRUE(Program::log().contains("main: Return with result: 0\n"));
    EXPECT_TRUE(eventually([&] { return std::ranges::none_of(started, isRunning); }))
        << "Started: " << started.join(", ").toStdString();
}

class QuitSignals : public testing::TestWithParam<int>
{
protected:
    // A program started to ignore a signal keeps ignoring it, so it is not started so.
    void SetUp() override { std::signal(GetParam(), SIG_DFL); }
};

INSTANTIATE_TEST_SUITE_P(Program, QuitSignals, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& signal) {
                             return Platform::signalName(signal.param).toStdString();
                         });

} // namespace

// The welcome page waits in a modal dialog of its own, with the processes of its web view beside the program.
TEST_P(QuitSignals, EndTheWindowAndTheWelcomeWithTheProcessesOfItsPage)
{
    Program program;
    ASSERT_TRUE(program.waitForLog("IAV window size")) << program.output().toStdString();
    ASSERT_TRUE(program.waitUntil([&] { return !descendantsOf(program.processId()).isEmpty(); }));

    expectQuitOn(GetParam(), program);
    EXPECT_EQ(recordedState(), kAppFinishedState);
}

// Killed so, the program used to leave a thumbnail index of 0 bytes, and every thumbnail was rendered again.
TEST(QuitSignal, WritesTheThumbnailIndexAsExitDoes)
{
    setOnboardingShowFrequency(OnboardingFrequency::Never);
    const QString shoot = newScratchDir();
    QStringList photos;
    for (const char* name : {"a.dng", "b.dng", "c.dng"})
        photos.append(makeRaw(shoot + '/' + name, {.thumbnail = false}));
    using ARVO_Brisav4::CStorageLocation;
    CStorageLocation::initializeFromPreferencesFile(CStorageLocation::getDefaultPreferencesFilePath());
    const QDir cache(CStorageLocation::diskCacheLocation());
    const auto cacheFile = [&cache](const QString& extension) {
        const QStringList names = cache.entryList({"*." + extension}, QDir::Files | QDir::Hidden);
        return names.size() == 1 ? cache.filePath(names.first()) : QString();
    };

    Program program({shoot});
    // Each picture takes a slot of its own in the data file, and the index is written when the cache closes.
    ASSERT_TRUE(program.waitUntil([&] {
        return QFileInfo(cacheFile("idb")).size() > (photos.size() - 1) * DiskCache::IndexData::kDefaultSlotSize;
    })) << Program::log().right(3000).toStdString();

    expectQuitOn(SIGTERM, program);
    EXPECT_EQ(recordedState(), kAppFinishedState);
    std::optional<DiskCache::IndexData> index = DiskCache::IndexData::fromBytes(readFile(cacheFile("idx")));
    ASSERT_TRUE(index);
    for (const QString& photo : photos)
        EXPECT_TRUE(index->find(photo)) << qPrintable(photo);
}

TEST(QuitSignal, StopsABatchAndLeavesOnlyWholeOutputs)
{
    ARVO_Brisav4::CSettings settings;
    settings.setValue("FileRenamingPresetsIndex", 2);
    settings.sync();
    const QString shoot = newScratchDir();
    const QString list = writeFile(newScratchDir() + "/list.txt", makeLongBatch(shoot).join('\n').toUtf8());
    const QString outputs = shoot + "/Arvo";

    Program program({"--preset-name=Norv JPEG", "--batch-file=" + list});
    // Each save passes a hidden probe through the folder first: only a name that is not hidden is a written output.
    const auto writtenOutputs = [&] { return QDir(outputs).entryList(QDir::Files).size(); };
    ASSERT_TRUE(program.waitUntil([&] { return writtenOutputs() >= 2; })) << Program::log().right(3000).toStdString();

    expectQuitOn(SIGTERM, program);
    EXPECT_TRUE(Program::log().contains("The batch was stopped: "));
    const QStringList written = entriesOf(outputs);
    EXPECT_LT(written.size(), 500);
    for (const QString& name : written)
        EXPECT_EQ(decodedSize(outputs + '/' + name), QSize(192, 128)) << qPrintable(name);
}

// Declining the optics-module question lets the batch go on without modules; a quit must not.
TEST(QuitSignal, AtTheModuleQuestionEndsTheBatchUnbegunAndSaysSo)
{
    const QString shoot = newScratchDir();
    const DngSpec knownLens{.maker = "Nikon", .model = "D5000", .lens = "18.0-55.0 mm f/3.5-5.6", .focalLength = 18};
    const QString list = writeFile(newScratchDir() + "/list.txt", makeRaw(shoot + "/lens.dng", knownLens).toUtf8());

    Program program({"--preset-name=Norv JPEG", "--batch-file=" + list});
    ASSERT_TRUE(program.waitForLog("Waiting for an answer: Arvo Optical Module selection"))
        << Program::log().right(3000).toStdString();
    ASSERT_NO_FATAL_FAILURE(signalProgram(program, SIGTERM));

    EXPECT_EQ(program.waitForExit(), 255) << Program::log().right(3000).toStdString();
    EXPECT_TRUE(Program::log().contains("Quitting on SIGTERM"));
    EXPECT_FALSE(Program::log().contains("Start processing"));
    EXPECT_TRUE(entriesOf(shoot + "/Arvo").isEmpty());
}

// Before the event loop runs: the box that tells why the batch cannot start waits for a click that never comes.
TEST(QuitSignal, EndsAStartThatWaitsOnItsFailureBox)
{
    Program program({"--preset-name=Norv JPEG", "--batch-file=" + newScratchDir() + "/none.txt"});
    ASSERT_TRUE(program.waitForLog("Show warning message box")) << Program::log().right(3000).toStdString();

    ASSERT_NO_FATAL_FAILURE(signalProgram(program, SIGTERM));
    EXPECT_EQ(program.waitForExit(), 5);
    EXPECT_TRUE(Program::log().contains("Quitting on SIGTERM"));
}
