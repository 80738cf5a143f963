/*
 * Saves images onto small scratch volumes that run out of space or of room for new files, and
 * checks the result code, the logged reason and what is left behind. A save runs in two steps,
 * prepare and then write, and the two tests fail in different ones. Where a volume cannot be
 * mounted the test is skipped with the reason.
 */
#include "support/LogCapture.h"
#include "support/Sandbox.h"
#include "support/Saving.h"
#include "support/Volumes.h"
#include "utils/platform/FileSystem.h"
#include "utils/saving/ImageSave.h"

#include <QFile>
#include <QStorageInfo>

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

// 1 MiB, too little for the 3 million pixels of the TIFF below.
constexpr qint64 kLeftBytes = 1 << 20;

/// Leaves free what a save's checks ask for before it writes.
void fill(const QString& root)
{
    ASSERT_NO_FATAL_FAILURE(fillVolume(root, kLeftBytes));
    QStorageInfo volume(root);
    // Some space must remain, or the save would already be refused in prepare and write would go
    // untested.
    ASSERT_GT(volume.bytesAvailable(), 0);
}

class FullVolume : public testing::TestWithParam<VolumeKind>
{
protected:
    // Every test gets a newly made volume, so what one leaves on it cannot affect the next.
    const ScratchVolume volume{GetParam(), newScratchDir()};
};

TEST_P(FullVolume, AnOutputThatFillsItIsNamedInTheErrorAndLeavesNothing)
{
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const QString raw = makeRaw(newScratchDir() + "/IMG.dng", {.width = 2000, .height = 1500});
    const QString output = volume.root() + "/IMG.tif";
    ASSERT_NO_FATAL_FAILURE(fill(volume.root()));

    const LogCapture log;
    {
        // The save ends with this block, so whatever it removes on destruction is gone before the
        // folder is listed.
        BackgroundProcessing::ImageSave save(saveRequest(raw, output, Arvo::ExportType::Tiff));
        ASSERT_EQ(save.prepare(), ImageSaveResult::eNoError);
        EXPECT_EQ(save.write(), ImageSaveResult::eNoFreeSpaceError);
    }
    // The second placeholder occurs twice, and one argument fills both places with the output
    // path.
    const QString reason =
        QString("Cannot save %1 as %2: Cannot write %2: No space left on device (eNoFreeSpaceError)");
    EXPECT_TRUE(log.contains(reason.arg(raw, output))) << log.lines().join('\n').toStdString();
    QStringList left = entriesOf(volume.root());
    // Ext4 creates this folder itself, so it is no remnant of the save.
    left.removeAll("lost+found");
    EXPECT_THAT(left, ElementsAre("filler"));
}

// Such a volume still has bytes to spare, but refuses every new file as full: the user is to free space there, not to
// look for a protection that is not there.
TEST(FullVolume, OneThatTakesNoMoreFilesIsReportedFullNotWriteProtected)
{
    const ScratchVolume volume(VolumeKind::FewFiles, newScratchDir());
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const QString raw = makeRaw(newScratchDir() + "/IMG.dng");
    int taken = 0;
    // An empty error code means that the file was created, so the loop ends at the first refusal
    // with the number of files that fitted.
    while (taken < 100 && !Platform::createNewFile(volume.root() + "/taken" + QString::number(taken)))
        ++taken;
    // Reaching 100 would mean that the volume never refused a file, and the rest would prove
    // nothing.
    ASSERT_LT(taken, 100);

    const LogCapture log;
    BackgroundProcessing::ImageSave save(saveRequest(raw, volume.root() + "/IMG.jpg", Arvo::ExportType::Jpeg));
    EXPECT_EQ(save.prepare(), ImageSaveResult::eNoFreeSpaceError);
    EXPECT_TRUE(log.contains("No space left on device (eNoFreeSpaceError)")) << log.lines().join('\n').toStdString();
    // The count is unchanged, so the refused save left no file of its own.
    EXPECT_EQ(entriesOf(volume.root()).size(), taken);
}

// The generated names show the kind of volume in the test's name.
INSTANTIATE_TEST_SUITE_P(Volumes, FullVolume, testing::Values(VolumeKind::Ext4, VolumeKind::ExFat),
                         [](const auto& info) { return nameOf(info.param).toStdString(); });

} // namespace
