/*
 * Kills a save at each of the listed system calls in turn and checks that the output is still a
 * whole picture, old or new. A small program does one save under strace, which sends SIGKILL at
 * the nth use of a chosen call. For each call the test raises nth until a save runs through to its
 * end, and after each kill an undisturbed save must leave nothing but the output in the folder.
 * Volumes that cannot be mounted, or a strace that cannot trace, lead to a skip.
 */
#include "support/Sandbox.h"
#include "support/Saving.h"
#include "support/Volumes.h"

#include <QProcess>
#include <QStandardPaths>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

/// The calls by which a save makes, fills, names and gives up its file.
const char* const kPublishingCalls[] = {"flock",    "fdatasync", "linkat", "link",   "rename",
                                        "renameat", "renameat2", "fsync",  "unlink", "unlinkat"};

QString saveProgram()
{
    return QString::fromStdString(programFolder() / "arvo_save_once");
}

class KilledSave : public testing::TestWithParam<VolumeKind>
{
protected:
    /// Whether the save was killed; otherwise it must have written the output.
    bool saveKilledAt(const char* call, int nth)
    {
        const QString trace = newScratchDir() + "/trace";
        QProcess strace;
        // The leak sanitizer cannot run under a tracer, and would fail a save that finished.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        strace.setProcessEnvironment(environment);
        strace.start(QStandardPaths::findExecutable("strace"),
                     {"-f", "-o", trace, "-e", QString("inject=%1:signal=KILL:when=%2").arg(call).arg(nth),
                      saveProgram(), raw, output});
        EXPECT_TRUE(strace.waitForFinished(120'000));
        // strace writes this line when the signal struck. Otherwise it hands on the exit code of
        // the save, so zero means that the nth call was not reached and the save finished.
        const bool killed = readFile(trace).contains("+++ killed by SIGKILL");
        EXPECT_TRUE(killed || strace.exitCode() == 0) << call << ' ' << nth << strace.readAllStandardError().data();
        return killed;
    }

    bool saveToTheEnd() { return QProcess::execute(saveProgram(), {raw, output}) == 0; }

    const QString raw = makeRaw(newScratchDir() + "/IMG.dng", {.width = 96, .height = 64});
    // Members are made in the order of their declaration, and the folder and the output take their
    // paths from this volume.
    const ScratchVolume volume{GetParam(), newScratchDir()};
    const QString out = volume.root() + "/card/Arvo";
    const QString output = out + "/IMG.jpg";
};

TEST_P(KilledSave, LeavesTheOldOrTheNewOutputAtEveryCallAndTheNextSaveClearsWhatItLeft)
{
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    if (QStandardPaths::findExecutable("strace").isEmpty()
        || QProcess::execute(QStandardPaths::findExecutable("strace"), {"-o", "/dev/null", "true"}) != 0)
        GTEST_SKIP() << "strace is not installed, or may not trace here";
    // The card is the custom folder, which a save does not make.
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(saveToTheEnd());
    const QSize size = decodedSize(output);
    ASSERT_TRUE(size.isValid());

    int kills = 0;
    for (const char* call : kPublishingCalls) {
        // A save that calls fsync twice, say, is killed at nth 1 and 2 and finishes at 3, which
        // adds 2 to the kills and ends this loop.
        for (int nth = 1;; ++nth) {
            // One FUSE driver of FAT ignores O_TRUNC.
            QFile::remove(output);
            writeFile(output, "earlier");
            const bool killed = saveKilledAt(call, nth);
            const QByteArray left = readFile(output);
            ASSERT_TRUE(left == "earlier" || decodedSize(output) == size) << call << ' ' << nth;
            if (!killed)
                break;
            ++kills;
            ASSERT_TRUE(saveToTheEnd()) << call << ' ' << nth;
            ASSERT_THAT(entriesOf(out), ElementsAre("IMG.jpg")) << call << ' ' << nth;
            ASSERT_EQ(decodedSize(output), size);
        }
    }
    // Guards against an empty success: if no injection struck, each call would end its loop at nth
    // 1 with nothing tested.
    EXPECT_GE(kills, 4);
}

INSTANTIATE_TEST_SUITE_P(Volumes, KilledSave, testing::Values(VolumeKind::Ext4, VolumeKind::ExFat, VolumeKind::Fat32),
                         [](const auto& info) { return nameOf(info.param).toStdString(); });

} // namespace
