/*
 * Runs the batch renaming on raw files in a scratch folder and compares what is left on disk, name
 * by name and content by content, with what the naming rules allow. The raw files are made on disk
 * first and then added to a file model, whose items go into doRenaming() with a name template.
 * Sidecars are written beside them afterwards, so the renaming has to find these on disk. A second
 * fixture repeats the sidecar case on mounted exFAT and FAT32 volumes, where the case of a name
 * does not tell files apart.
 */
#include "app/window/BatchRenaming.h"

#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "support/Files.h"
#include "support/Modal.h"
#include "support/Photos.h"
#include "support/Volumes.h"

#include <QDialog>
#include <QDir>

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::UnorderedElementsAre;

namespace {

class BatchRenaming : public testing::Test
{
protected:
    // The tests index the returned items by the order of the names given here, so raws[1] stands
    // for the second name.
    FileItemList add(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths.append(makeRawFile(folder.filePath(name)));
        return addToModel(*model, paths);
    }

    // Hidden and system files are listed too, so a helper file left behind by a renaming would
    // break the exact matches below.
    QStringList entries() const { return folder.entryList(QDir::Files | QDir::Hidden | QDir::System); }

    const QDir folder{newScratchDir()};
    // The photo services have to run before the model is built, and the lambda keeps that order
    // inside the initialiser of a const member.
    const std::unique_ptr<CFileDataModel> model = [] {
        startPhotoServices();
        return std::make_unique<CFileDataModel>(new CFileItemAttributesProvider);
    }();
};

} // namespace

TEST_F(BatchRenaming, NumbersConflictsAndTakesSidecarsAndTheModelAlong)
{
    // All four get the plain name x. The first becomes x.DNG and the others count up in order: c
    // to x_(1), d to x_(2), e to x_(3). The dot inside a.b belongs to the base name, so a.b.XMP is
    // the sidecar of a.b.DNG.
    const FileItemList raws = add({"a.b.DNG", "c.dng", "d.dng", "e.dng"});
    writeFile(folder.filePath("a.b.XMP"), "of a");
    writeFile(folder.filePath("c.xmp"), "of c");
    writeFile(folder.filePath("d.dng.xmp"), "of d");
    writeFile(folder.filePath("temp_file_for_write_check"), "mine");

    EXPECT_TRUE(doRenaming(nullptr, "x", raws, *model));

    // x.dng would read the sidecar of x.DNG, which any image named x reads.
    EXPECT_THAT(entries(), UnorderedElementsAre("x.DNG", "x.XMP", "x_(1).dng", "x_(1).xmp", "x_(2).dng",
                                                "x_(2).dng.xmp", "x_(3).dng", "temp_file_for_write_check"));
    EXPECT_EQ(readFile(folder.filePath("x.XMP")), "of a");
    EXPECT_EQ(readFile(folder.filePath("x_(1).xmp")), "of c");
    EXPECT_EQ(readFile(folder.filePath("temp_file_for_write_check")), "mine");
    // The item must follow its file, or the model would point to a path that no longer exists.
    EXPECT_EQ(raws.last()->sourcePath(), folder.filePath("x_(3).dng"));
}

TEST_F(BatchRenaming, NoPhotographTakesOverAnothersSidecarOrLendsItsOwn)
{
    writeFile(folder.filePath("y.xmp"), "of a photograph that has gone");
    writeFile(folder.filePath("x.jpg"), "a picture");
    const FileItemList raws = add({"with.dng", "without.dng", "other.dng"});
    writeFile(folder.filePath("with.xmp"), "of with");

    // Three separate runs, each meeting the names the former left on disk. The first photo has a
    // sidecar, and x.xmp would also belong to x.jpg, so it moves on to x_(1). The second has none
    // and may take x. The third would adopt the orphaned y.xmp, so it becomes y_(1).
    EXPECT_TRUE(doRenaming(nullptr, "x", {raws[0]}, *model));
    EXPECT_TRUE(doRenaming(nullptr, "x", {raws[1]}, *model));
    EXPECT_TRUE(doRenaming(nullptr, "y", {raws[2]}, *model));

    // The picture named x would read the sidecar of x.dng; a raw file without one may have that name.
    EXPECT_THAT(entries(), UnorderedElementsAre("x.jpg", "x_(1).dng", "x_(1).xmp", "x.dng", "y.xmp", "y_(1).dng"));
    EXPECT_EQ(readFile(folder.filePath("x_(1).xmp")), "of with");
    EXPECT_EQ(readFile(folder.filePath("y.xmp")), "of a photograph that has gone");
}

TEST_F(BatchRenaming, AFileThatHasItsNameKeepsItAndUsesUpItsNumber)
{
    const FileItemList raws = add({"001.dng", "b.dng"});

    // The first file is given 001, which it already has, and the second 002. Were the number not
    // used up, b.dng would be given 001 and run into the first file.
    EXPECT_TRUE(doRenaming(nullptr, "<tag_sequence001>", raws, *model));

    EXPECT_THAT(entries(), UnorderedElementsAre("001.dng", "002.dng"));
}

TEST_F(BatchRenaming, ASidecarThatCannotFollowUndoesTheRenameAndStopsTheRun)
{
    const FileItemList raws = add({"a.dng", "b.dng", "c.dng"});
    writeFile(folder.filePath("b.dng.xmp"), "of b");
    // The raw file's new name fits the file system, its sidecar's is four bytes too long.
    const QString longName(255 - 8, 'n');

    // For b.dng the raw name takes 247 + 1 + 4 = 252 bytes and the sidecar's 247 + 1 + 8 = 256,
    // where the limit is 255. a.dng has no sidecar, so it gets through.
    EXPECT_FALSE(doRenaming(nullptr, longName + "<tag_sequence1>", raws, *model));

    // The finished rename of a.dng stays, b.dng is back beside its sidecar, and c.dng was never
    // reached.
    EXPECT_THAT(entries(), UnorderedElementsAre(longName + "1.dng", "b.dng", "b.dng.xmp", "c.dng"));
    EXPECT_EQ(readFile(folder.filePath("b.dng.xmp")), "of b");
    EXPECT_EQ(raws[1]->sourcePath(), folder.filePath("b.dng"));
}

TEST_F(BatchRenaming, TwoSpellingsOfASidecarAreTwoFilesWhereTheVolumeTellsThemApart)
{
    const FileItemList raws = add({"a.dng"});
    // Needs a scratch folder that tells upper from lower case; elsewhere the second write would
    // replace the first.
    writeFile(folder.filePath("a.xmp"), "lower");
    writeFile(folder.filePath("a.XMP"), "upper");

    EXPECT_TRUE(doRenaming(nullptr, "x", raws, *model));

    EXPECT_THAT(entries(), UnorderedElementsAre("x.dng", "x.xmp", "x.XMP"));
    EXPECT_EQ(readFile(folder.filePath("x.xmp")), "lower");
    EXPECT_EQ(readFile(folder.filePath("x.XMP")), "upper");
}

TEST_F(BatchRenaming, LeavesQueuedFilesAlone)
{
    const FileItemList raws = add({"queued.dng", "free.dng"});
    raws.first()->setProcessingStatus(psQueued, true);

    // Set before the call, because batchRenaming() shows its editor modally and waits for the
    // answer. Accepted untouched, the editor applies the composition it opened with.
    onNextModal([](QWidget& editor) { static_cast<QDialog&>(editor).accept(); });
    batchRenaming(nullptr, raws, *model);

    EXPECT_EQ(raws.first()->sourcePath(), folder.filePath("queued.dng"));
    EXPECT_EQ(raws.last()->baseName(), "20240517-free");
}

namespace {

class BatchRenamingOnACard : public testing::TestWithParam<VolumeKind>
{
protected:
    // Declared before the model, so it is destroyed after it and the volume outlasts the items
    // that refer to its files.
    const ScratchVolume volume{GetParam(), newScratchDir()};
    const std::unique_ptr<CFileDataModel> model = [] {
        startPhotoServices();
        return std::make_unique<CFileDataModel>(new CFileItemAttributesProvider);
    }();
};

} // namespace

// Such a volume takes every spelling of the sidecar's name for the one file, and one served in user space may still
// answer to a spelling for a moment after the file has been renamed.
TEST_P(BatchRenamingOnACard, TakesTheSidecarAlongOnceUnderWhicheverSpellingItHas)
{
    // Where the volume cannot be mounted the test is skipped with the reason, not failed.
    if (!volume.isMounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    const QDir folder(volume.root());
    QStringList paths;
    for (const QString name : {"a.dng", "b.dng"}) {
        // The driver of one of them cannot write a raw file as the maker does.
        paths.append(folder.filePath(name));
        QFile::copy(makeRawFile(name), paths.last());
    }
    const FileItemList raws = addToModel(*model, paths);
    writeFile(folder.filePath("a.XMP"), "of a");
    writeFile(folder.filePath("b.dng.xmp"), "of b");

    EXPECT_TRUE(doRenaming(nullptr, "x<tag_sequence1>", raws, *model));

    QStringList entries = folder.entryList(QDir::Files);
    // Either spelling of the first sidecar's extension is accepted, but a second entry for it
    // would still break the match.
    entries.replaceInStrings(".XMP", ".xmp");
    EXPECT_THAT(entries, UnorderedElementsAre("x1.dng", "x1.xmp", "x2.dng", "x2.dng.xmp"));
    EXPECT_EQ(readFile(folder.filePath("x1.xmp")), "of a");
    EXPECT_EQ(readFile(folder.filePath("x2.dng.xmp")), "of b");
    EXPECT_EQ(raws.last()->sourcePath(), folder.filePath("x2.dng"));
}

INSTANTIATE_TEST_SUITE_P(Volumes, BatchRenamingOnACard, testing::Values(VolumeKind::ExFat, VolumeKind::Fat32),
                         [](const auto& info) { return nameOf(info.param).toStdString(); });
