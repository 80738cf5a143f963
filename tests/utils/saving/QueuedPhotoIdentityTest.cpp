#include "support/EngineLog.h"
#include "support/Saving.h"
#include "support/Volumes.h"
#include "utils/saving/ImageSave.h"

#include <QFile>

#include <filesystem>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace TestSupport;
using enum ImageSaveResult;

namespace {

// Burst shots of one size: the uncompressed mosaic takes as many bytes whatever it shows.
const DngSpec kShot{.noise = 0.02, .seed = 1, .thumbnail = false};
const DngSpec kNextShot{.noise = 0.02, .seed = 2, .thumbnail = false};

void setTimes(const QString& path, const struct timespec& accessed, const struct timespec& modified)
{
    const struct timespec times[] = {accessed, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, qPrintable(path), times, 0), 0);
}

void touchLater(const QString& photo)
{
    struct stat status = {};
    ASSERT_EQ(::stat(qPrintable(photo), &status), 0);
    status.st_mtim.tv_sec += 3600;
    setTimes(photo, status.st_atim, status.st_mtim);
}

// As a tagging program does that changes a value in its place, some time after the shot: a card's times may be whole
// seconds, two apart.
void writeDateInPlace(const QString& photo)
{
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qsizetype at = file.readAll().indexOf(kShot.date.c_str());
    ASSERT_GT(at, 0);
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write("2024:05:17 10:20:31"), qint64(kShot.date.size()));
    file.close();
    touchLater(photo);
}

// A FUSE driver of FAT cannot take every write that the making of a DNG does, so it is made elsewhere and copied.
QString makeShot(const QString& path, const DngSpec& spec)
{
    const QString made = makeRaw(newScratchDir() + "/shot.dng", spec);
    EXPECT_TRUE(QFile::copy(made, path)) << path.toStdString();
    return path;
}

// As `cp -p` of the next shot from the card, then renamed over the photo.
void moveNextShotOver(const QString& photo)
{
    const QString next = makeShot(QFileInfo(photo).path() + "/next.dng", kNextShot);
    ASSERT_EQ(QFileInfo(next).size(), QFileInfo(photo).size());
    struct stat status = {};
    ASSERT_EQ(::stat(qPrintable(photo), &status), 0);
    setTimes(next, status.st_atim, status.st_mtim);
    std::filesystem::rename(next.toStdString(), photo.toStdString());
}

/// As a batch mode queues it: with what was read of it then.
BackgroundProcessing::ImageProcessingData queued(const QString& photo, const QString& output)
{
    BackgroundProcessing::ImageProcessingData request = saveRequest(photo, output);
    Arvo::ExifStatus status;
    request.sourceMetadata = Arvo::Metadata::Metadata::LoadMetadata(photo.toStdString(), status);
    EXPECT_TRUE(request.sourceMetadata) << photo.toStdString();
    return request;
}

/// Where the photographs are: the test's own folder, or a volume of a memory card's kind.
class QueuedPhotoIdentity : public testing::TestWithParam<std::optional<VolumeKind>>
{
protected:
    QString folder() const { return volume ? volume->root() : newScratchDir(); }

    const std::optional<ScratchVolume> volume =
        GetParam() ? std::optional<ScratchVolume>(std::in_place, *GetParam(), newScratchDir()) : std::nullopt;
};

// A batch mode reads each photograph as it queues it, and its save asks whether the file under the name is still that
// photograph. FAT and exFAT number a file anew once the system forgets it, as in a long batch, so the photographer's
// own photo failed as another file once it was touched or tagged; and a shot of the same size and times renamed over
// it passed everywhere, to be developed under its name and with its lens module.
TEST_P(QueuedPhotoIdentity, TheSameFileIsThePhotoWhateverItsNumberAndAnotherIsNotWhateverItsTimes)
{
    if (volume && !volume->isMounted())
        GTEST_SKIP() << volume->whyNot().toStdString();
    if (volume && !forgetCachedFiles())
        GTEST_SKIP() << "Needs the right to have the system forget the files it keeps in memory";
    const std::tuple<const char*, std::function<void(const QString&)>, ImageSaveResult> changes[] = {
        {"left as it was", [](const QString&) {}, eNoError},
        {"touched", touchLater, eNoError},
        {"its date written in place", writeDateInPlace, eNoError},
        {"the next shot, of its size and times, moved over it", moveNextShotOver, eInputImageAccessError},
    };
    const QString out = newScratchDir();
    for (const auto& [change, make, expected] : changes) {
        const QString photo = makeShot(folder() + "/photo.dng", kShot);
        const BackgroundProcessing::ImageProcessingData request = queued(photo, out + "/photo.jpg");
        ASSERT_NO_FATAL_FAILURE(make(photo)) << change;
        // As in a long batch; the test's own folder, which keeps its numbers, is left alone.
        if (volume) {
            ASSERT_TRUE(forgetCachedFiles()) << change;
        }
        BackgroundProcessing::ImageSave save(request);
        EXPECT_EQ(save.prepare(), expected) << change;
        ASSERT_TRUE(QFile::remove(photo)) << change;
    }
}

// The load reads again a photograph that was written to since it was queued. A shot renamed over it after the check
// before the save was read then, and developed under its name.
TEST(QueuedPhoto, AShotRenamedOverThePhotoAfterTheCheckBeforeItsSaveFailsAsUnreadable)
{
    const QString photo = makeShot(newScratchDir() + "/photo.dng", kShot);
    const BackgroundProcessing::ImageProcessingData request = queued(photo, newScratchDir() + "/photo.jpg");
    ASSERT_NO_FATAL_FAILURE(touchLater(photo));
    BackgroundProcessing::ImageSave save(request);
    ASSERT_EQ(save.prepare(), eNoError);
    const ActionOnEngineLog renaming("changed after its metadata was read", [&photo] { moveNextShotOver(photo); });
    EXPECT_EQ(save.write(), eInputImageAccessError);
    EXPECT_TRUE(renaming.hasActed());
}

// Besides the cards: tmpfs, and ramfs (the sizeless kind), which tells no time of birth.
INSTANTIATE_TEST_SUITE_P(Places, QueuedPhotoIdentity,
                         testing::Values(std::nullopt, VolumeKind::ExFat, VolumeKind::Fat32, VolumeKind::FewFiles,
                                         VolumeKind::Sizeless),
                         [](const auto& info) {
                             return info.param ? nameOf(*info.param).remove('-').toStdString() : "folder";
                         });

} // namespace
