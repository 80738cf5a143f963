/*
 * Runs a photo list model against real files: the tests write raws and outputs to disk, add their
 * paths and compare the rows, roles and links between items that result. Paths go in through
 * addToModel, which hands back the items taken, or through addFilesSource, whose scan works on
 * pool threads and has to be waited for or stopped before its rows are judged. A raw and the
 * outputs made from it are separate rows tied together as stack buddies, so many tests check both
 * the list of names and these links. Later tests cover removal, renaming, change signals and the
 * model's end during a scan.
 */
#include "ModelFixture.h"

#include "app/common/FilesListSource.h"
#include "app/photos/FileDataModelUtils.h"
#include "support/Files.h"

#include <QAbstractItemModelTester>
#include <QThreadPool>

#include <thread>

using namespace TestSupport;
using Arvo::ExportType;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

class FileDataModel : public ModelFixture
{
protected:
    // Gives file names in collection order, without folders, so a raw and an output of the same
    // name look alike: "a.dng" can rightly appear twice.
    QStringList shownNames() const
    {
        QStringList names;
        for (const CFileItemPtr& item : model.filesCollection().items())
            names.append(QFileInfo(item->sourcePath()).fileName());
        return names;
    }

    // Ends the process at the first inconsistent signal or index, so a wrong row range fails even
    // where a test compares only the final names. The model sits in the base class and therefore
    // outlives this tester.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

std::unique_ptr<IFilesSource> manyRaws(int count)
{
    const QString original = makeRawFile("original.dng");
    QFileInfoList files;
    for (int i = 0; i < count; ++i) {
        // The copies are named original.dng0.dng, original.dng1.dng and so on, which keeps the
        // paths distinct; the original itself is not part of the source.
        files.append(QFileInfo(original + QString::number(i) + ".dng"));
        QFile::copy(original, files.last().filePath());
    }
    return std::make_unique<CFilesListSource>(files);
}

} // namespace

TEST_F(FileDataModel, TakesEachRawOnceAndNothingElse)
{
    const QString raw = makeRawFile("a.dng");
    const QString folder = QFileInfo(raw).path();
    QImage(64, 64, QImage::Format_RGB32).save(folder + "/a.jpg");

    // Of these nine paths two become rows: a.dng and A.dng, which differ only in case. The /./
    // spelling counts as the first file again, and the jpg, the hidden raw, the empty file, the
    // text file, the folder and the missing path are passed over.
    addToModel(model, {raw, folder + "/./a.dng", makeRawFile("A.dng"), folder + "/a.jpg", makeRawFile(".hidden.dng"),
                       writeFile(folder + "/empty.dng"), writeFile(folder + "/text.dng", "no photo"), folder,
                       folder + "/missing.dng"});
    // A second call checks the path against rows already present, not just against others in the
    // same list.
    addToModel(model, {raw});

    EXPECT_THAT(shownNames(), ElementsAre("a.dng", "A.dng"));
}

TEST_F(FileDataModel, ReadsTheMetadataOfEachNewRawOnce)
{
    // Apart, since a search for outputs reads the other images in the folder, which may be raws still to come.
    const QStringList raws{makeRawFile("a.dng"), makeRawFile("b/b.dng")};
    // The counter is static and keeps running between tests, so only the difference counts. It is
    // taken after the raws are written, which keeps reads made while creating them out of the
    // result.
    const std::uint64_t before = Arvo::Metadata::Metadata::ReadCount();

    addToModel(model, raws);
    EXPECT_THAT(shownNames(), ElementsAre("a.dng", "b.dng"));
    EXPECT_EQ(Arvo::Metadata::Metadata::ReadCount() - before, 2U);
}

TEST_F(FileDataModel, AnswersRolesForARawAndForItsOutput)
{
    const QString path = makeRawFile("a.dng", {.iso = 800});
    const CAbstractFileItemPtr raw = add(path);
    EXPECT_EQ(data(raw, Qt::DisplayRole).toString(), "a - RAW");
    EXPECT_EQ(data(raw, IsoTextRole).toString(), "ISO 800");
    EXPECT_EQ(data(raw, ExistingOutputPathRole).toString(), path);
    // Without an output there is no separate raw to point to, so the role is empty; once the JPEG
    // is linked it gives the raw's path while ImagePathRole moves on to the JPEG.
    EXPECT_FALSE(data(raw, RawSourcePathRole).isValid());
    EXPECT_EQ(CFileDataModelUtils::itemFromIndex(model.indexByKey(raw->key())), raw);

    const QString jpeg = makeOutputFile(path, ExportType::Jpeg);
    markProcessed(*raw, jpeg);
    EXPECT_EQ(data(raw, Qt::DisplayRole).toString(), "a - RAW JPG");
    EXPECT_EQ(data(raw, ImagePathRole).toString(), jpeg);
    EXPECT_EQ(data(raw, RawSourcePathRole).toString(), path);
    // The raw's size comes first and the output's second, so the order matters to whoever reads
    // this list.
    EXPECT_THAT(data(raw, FileSizesRole).value<QList<qint64>>(),
                ElementsAre(QFileInfo(path).size(), QFileInfo(jpeg).size()));

    // With an output linked, the tooltip names a.jpg and not the raw, followed by the text of the
    // error.
    raw->setLastError(ImageSaveResult::eNoFreeSpaceError);
    EXPECT_EQ(data(raw, Qt::ToolTipRole).toString(),
              "a.jpg " + imageSaveResultErrorSrtring(ImageSaveResult::eNoFreeSpaceError));
}

TEST_F(FileDataModel, FindsOutputsOfEveryFormatByTheirMetadata)
{
    const QString path = makeRawFile("a.dng");
    const QString outputs = QFileInfo(makeOutputFile(path, ExportType::Dng)).path();
    makeOutputFile(path, ExportType::Jpeg, outputs + "/renamed.jpg");
    makeOutputFile(path, ExportType::Tiff);
    // This file has the name an output of a.dng would have, but was made from b.dng. It must stay
    // out, while renamed.jpg, whose name says nothing, must come in.
    makeOutputFile(makeRawFile("b.dng"), ExportType::Jpeg, outputs + "/a.jpg");

    add(path);

    // One a.dng is the raw and the other its DNG output, which share a name in different folders.
    EXPECT_THAT(shownNames(), UnorderedElementsAre("a.dng", "a.dng", "renamed.jpg", "a.tif"));
    const CFileItemPtr raw = model.filesCollection().itemAt(0);
    EXPECT_EQ(raw->stackBuddies().size(), 3);
    for (const CFileItemPtr& output : raw->stackBuddies())
        EXPECT_EQ(output->stackBuddy(), raw);
}

TEST_F(FileDataModel, FindsOutputsUnderAnyNameInALargeFolderAndShowsTheNewest)
{
    const QString path = makeRawFile("shot.dng");
    const QString newest = makeOutputFile(path, ExportType::Jpeg);
    const QString folder = QFileInfo(newest).path();
    QFile older(makeOutputFile(path, ExportType::Jpeg, folder + "/holiday.jpg"));
    // Changing a file's time through QFile needs an open file, and Append opens it without cutting
    // off its content, which must still be readable as an output.
    ASSERT_TRUE(older.open(QIODevice::Append));
    older.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime);
    const QString stranger = makeOutputFile(makeRawFile("other.dng"), ExportType::Jpeg);
    // The 200 copies carry the metadata of other.dng under names that match no raw, so the two
    // real outputs have to be found among them by content.
    for (int copy = 0; copy < 200; ++copy)
        QFile::copy(stranger, folder + '/' + QString::number(copy) + ".jpg");

    const CAbstractFileItemPtr raw = add(path);

    EXPECT_THAT(shownNames(), UnorderedElementsAre("shot.dng", "shot.jpg", "holiday.jpg"));
    // shot.jpg has just been written and holiday.jpg was set back by a day, so the raw shows
    // shot.jpg.
    EXPECT_EQ(raw->buddySourcePath(), newest);
}

TEST_F(FileDataModel, TakesNoOutputOfAnotherPhotographOfTheSameName)
{
    const QString path = makeRawFile("a.dng");
    const QString folder = QFileInfo(makeOutputFile(path, ExportType::Tiff)).path();
    // Both raws are called a.dng and differ in their date, so a.jpg fits by name only. The TIFF
    // made from the first raw is still found beside it.
    makeOutputFile(makeRawFile("last year/a.dng", {.date = "2023:01:02 03:04:05"}), ExportType::Jpeg,
                   folder + "/a.jpg");

    add(path);

    EXPECT_THAT(shownNames(), ElementsAre("a.dng", "a.tif"));
}

TEST_F(FileDataModel, APhotoPutInThePlaceOfAShownOneIsTakenAsItselfWhenAddedAgain)
{
    // As a second card from a camera of the same numbering brings it, mounted where the first one was. The row went on
    // showing the first card's photo: its picture, its date and camera, and the optics module chosen for its lens,
    // which processing then applied to the new file.
    const QString path = makeRawFile("card/IMG_0001.dng", {.model = "First Camera", .iso = 100});
    makeOutputFile(path, ExportType::Jpeg);
    const CAbstractFileItemPtr first = add(path);
    // Adding an unchanged file again returns the item already there; the two rows are the raw and
    // its JPEG.
    ASSERT_EQ(add(path), first);
    ASSERT_EQ(model.rowCount(), 2);

    const QString other =
        makeRawFile("second card/IMG_0001.dng", {.model = "Second Camera", .iso = 3200, .date = "2024:06:01 08:00:00"});
    // QFile::copy does not overwrite, so the first photo has to be removed before the other can
    // take its path.
    ASSERT_TRUE(QFile::remove(path) && QFile::copy(other, path));
    const CAbstractFileItemPtr second = add(path);

    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The first photo's JPEG row goes too, although that file is still on disk: it belongs to
    // another photo now, and the new item must not be linked to it.
    EXPECT_THAT(shownNames(), ElementsAre("IMG_0001.dng"));
    EXPECT_EQ(data(second, IsoRole).toInt(), 3200);
    EXPECT_EQ(second->cameraModel(), "Second Camera");
    EXPECT_FALSE(second->hasStackBuddy());

    // A file that is no photograph, as a card's damaged one, is not taken: the row of the one before it goes.
    ASSERT_TRUE(QFile::remove(path));
    writeFile(path, "no photo");
    EXPECT_THAT(addToModel(model, {path}), testing::IsEmpty());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(FileDataModel, ReprocessingReplacesOneOutputAndKeepsTheOthers)
{
    const QString path = makeRawFile("a.dng");
    makeOutputFile(path, ExportType::Tiff);
    const QString jpeg = makeOutputFile(path, ExportType::Jpeg);
    const CAbstractFileItemPtr raw = add(path);
    // Held from before the reprocessing, so that the replaced item can still be examined once the
    // model has let go of it.
    const CFileItemPtr oldJpeg = model.filesCollection().itemBySourcePath(QFileInfo(jpeg));

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    markProcessed(*raw, makeOutputFile(path, ExportType::Jpeg));

    // Three rows remain, because the new JPEG takes over from the old one and does not join it.
    // Its item is a new object: the old one loses its link, and the raw points to the item in row
    // 2.
    EXPECT_THAT(shownNames(), ElementsAre("a.dng", "a.tif", "a.jpg"));
    EXPECT_EQ(model.filesCollection().itemAt(0)->stackBuddies().size(), 2);
    EXPECT_EQ(raw->stackBuddy(), model.filesCollection().itemAt(2));
    EXPECT_EQ(raw->processedFiles().size(), 2);
    EXPECT_FALSE(oldJpeg->hasStackBuddy());
    // The third argument of dataChanged is the list of roles; without ImagePathRole in it, a view
    // would have no notice that the picture's path must be read again.
    EXPECT_TRUE(std::ranges::any_of(
        changes, [](const QVariantList& change) { return change[2].value<QList<int>>().contains(ImagePathRole); }));
}

TEST_F(FileDataModel, RemovingARawTakesAllItsOutputsAlong)
{
    const QString path = makeRawFile("a.dng");
    const QString first = makeOutputFile(path, ExportType::Jpeg);
    // A second JPEG of the same raw, so the removal has to follow all links and not just one for
    // each format.
    makeOutputFile(path, ExportType::Jpeg, first + "_1.jpg");
    const FileItemList raws = addToModel(model, {path, makeRawFile("b.dng")});

    EXPECT_TRUE(model.removeEntryBySourcePath(QFileInfo(path), false));

    EXPECT_THAT(shownNames(), ElementsAre("b.dng"));
    EXPECT_EQ(model.indexByItem(raws[1].data()).row(), 0);
    EXPECT_FALSE(model.indexByItem(raws[0].data()).isValid());
    // The path is unknown by now, which is reported as false. The next call asks for two rows
    // where one is left and is refused as a whole.
    EXPECT_FALSE(model.removeEntryBySourcePath(QFileInfo(path), false));
    EXPECT_FALSE(model.removeRows(0, 2));
}

// Scattered rows go in one removal for each run of neighbours, from the last run up; a file named twice, or with the
// raw whose output it is, goes once.
TEST_F(FileDataModel, RemovesManyEntriesInOneRemovalForEachRun)
{
    QStringList paths;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        paths << makeRawFile(QString(name) + ".dng");
    const QString output = makeOutputFile(paths[1], ExportType::Jpeg);
    const FileItemList items = addToModel(model, paths);
    ASSERT_THAT(shownNames(), ElementsAre("a.dng", "b.dng", "b.jpg", "c.dng", "d.dng", "e.dng", "f.dng"));
    QList<std::pair<int, int>> removals;
    // Records the ranges as views receive them. The final names alone would not tell one removal
    // of rows 0 to 2 from three single ones.
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &model,
                     [&](const QModelIndex&, int first, int last) {
                         removals.append({first, last});
                     });

    // In rows this is 6, 1, 2, 0, 4 and 6 again, with row 2 also implied by its raw in row 1.
    // Sorted and merged, that leaves the runs 6 to 6, 4 to 4 and 0 to 2; going from the last up
    // keeps the lower numbers valid.
    const QFileInfoList files{QFileInfo(paths[5]), QFileInfo(paths[1]), QFileInfo(output),
                              QFileInfo(paths[0]), QFileInfo(paths[3]), QFileInfo(paths[5])};
    EXPECT_TRUE(model.removeEntriesBySourcePath(files, false));

    EXPECT_THAT(removals, ElementsAre(std::pair(6, 6), std::pair(4, 4), std::pair(0, 2)));
    EXPECT_THAT(shownNames(), ElementsAre("c.dng", "e.dng"));
    EXPECT_EQ(model.indexByItem(items[2].data()).row(), 0);
    EXPECT_EQ(model.indexByItem(items[4].data()).row(), 1);
    // False means that not every path was found, not that nothing happened: a.dng is long gone,
    // yet c.dng is removed.
    EXPECT_FALSE(model.removeEntriesBySourcePath({QFileInfo(paths[2]), QFileInfo(paths[0])}, false));
    EXPECT_THAT(shownNames(), ElementsAre("e.dng"));
}

// Removing many rows from the last up renumbers those after them once, when a row is next asked for.
TEST_F(FileDataModel, EveryItemKeepsItsRowThroughRemovalsAndAdditions)
{
    QStringList paths;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        paths << makeRawFile(QString(name) + ".dng");
    FileItemList items = addToModel(model, paths);
    const auto remove = [&](int item) { EXPECT_TRUE(model.removeEntryBySourcePath(QFileInfo(paths[item]), false)); };
    const auto rowsOf = [&](const QList<int>& kept) {
        QList<int> rows;
        for (const int item : kept)
            rows << model.indexByItem(items[item].data()).row();
        return rows;
    };

    // Takes out e, b and a without asking for a row in between, so c, d and f must then answer 0,
    // 1 and 2, and the removed items -1.
    for (const int item : {4, 1, 0})
        remove(item);
    EXPECT_THAT(rowsOf({2, 3, 5}), ElementsAre(0, 1, 2));
    EXPECT_THAT(rowsOf({0, 1, 4}), ElementsAre(-1, -1, -1));

    // Mixes the operations before rows are asked for again: f goes, g is appended as item 6, and c
    // goes from the front, which moves d to 0 and g to 1.
    remove(5);
    paths << makeRawFile("g.dng");
    items += addToModel(model, {paths.last()});
    remove(2);
    EXPECT_THAT(rowsOf({3, 6}), ElementsAre(0, 1));
    EXPECT_THAT(shownNames(), ElementsAre("d.dng", "g.dng"));
}

TEST_F(FileDataModel, AScanReplacesAnOutputThatWasLeftBehindWithoutTheGuiThread)
{
    const QString path = makeRawFile("a.dng");
    makeOutputFile(path, ExportType::Jpeg);
    add(path);
    model.removeRow(0);

    model.addFilesSource(std::make_unique<CFilesListSource>(QFileInfoList{QFileInfo(path)}));
    // Blocks the GUI thread without running its event loop. A scan that had to wait for that
    // thread to replace the output would hang here.
    QThreadPool::globalInstance()->waitForDone();
    model.stopScanning();

    EXPECT_THAT(shownNames(), ElementsAre("a.dng", "a.jpg"));
    EXPECT_EQ(model.filesCollection().itemAt(0)->stackBuddy(), model.filesCollection().itemAt(1));
}

TEST_F(FileDataModel, FollowsARenameAlsoWhenTheItemIsRemovedLater)
{
    const QString oldPath = makeRawFile("old.dng");
    const QString newPath = QFileInfo(oldPath).path() + "/new.dng";
    const CAbstractFileItemPtr renamed = add(oldPath);
    QFile::rename(oldPath, newPath);

    EXPECT_TRUE(model.renameEntryBySourcePath(oldPath, newPath));
    EXPECT_EQ(data(renamed, Qt::DisplayRole).toString(), "new - RAW");
    // A new file takes the name the renamed item had. If the model still knew that item by its old
    // path, the removal below could hit this one instead.
    const CAbstractFileItemPtr namesake = add(makeRawFile("old.dng"));
    model.removeEntryBySourcePath(QFileInfo(newPath), false);

    EXPECT_EQ(model.filesCollection().itemBySourcePath(QFileInfo(oldPath)), namesake);
    // The removed item must not come back for its path; adding the file makes a fresh one.
    EXPECT_NE(add(newPath), renamed);
    EXPECT_THAT(shownNames(), ElementsAre("old.dng", "new.dng"));
}

TEST_F(FileDataModel, APhotoRenamedToTheNameOfOneDeletedMeanwhileTakesItsRow)
{
    // As renumbering a shoot that was culled outside the program does. The row of the deleted photo stood for the
    // renamed one's file: removing it removed the renamed photo, and processing it processed that file twice. The
    // deleted photo's output goes with its row, as it would with any removal of the photo.
    const QString deleted = makeRawFile("shoot-2.dng");
    const QString kept = makeRawFile("shoot-3.dng");
    makeOutputFile(deleted, ExportType::Jpeg);
    add(deleted);
    ASSERT_EQ(model.rowCount(), 2);
    const CAbstractFileItemPtr renamed = add(kept);
    ASSERT_TRUE(QFile::remove(deleted) && QFile::rename(kept, deleted));

    EXPECT_TRUE(model.renameEntryBySourcePath(kept, deleted));
    // Three rows shrink to one: the deleted photo and its JPEG go, and the remaining row is the
    // very item that was added as shoot-3.dng.
    EXPECT_THAT(shownNames(), ElementsAre("shoot-2.dng"));
    EXPECT_EQ(model.filesCollection().itemAt(0), renamed);
}

TEST_F(FileDataModel, AnnouncesRealChangesFromAnyThreadWithTheirRoles)
{
    const CAbstractFileItemPtr item = add(makeRawFile("a.dng"));
    model.setThumbnailProcessingPermissions({}, true);
    QList<QList<int>> announced;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &tester,
                     [&](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                         // Thumbnail updates may come at any moment and would make the list of
                         // announcements unpredictable.
                         if (roles != QList<int>{Qt::DecorationRole})
                             announced.append(roles);
                     });

    // Of the next four calls the first alone is announced: the second repeats the value, the third
    // passes false for the notification, and the fourth clears an attribute this test has not set.
    item->setAttribute(faProgress, 0.5, true);
    item->setAttribute(faProgress, 0.5, true);
    item->setAttribute(faProgress, 0.7, false);
    item->clearAttribute(faProcessedPath, true);
    // The change is complete after join, but its announcement reaches the model's thread as an
    // event, so it is missing until processEvents runs.
    std::thread([&] { item->setProcessingStatus(psQueued, true); }).join();
    EXPECT_THAT(announced, ElementsAre(ElementsAre(ProgressRole)));

    QCoreApplication::processEvents();
    EXPECT_THAT(announced, ElementsAre(ElementsAre(ProgressRole), ElementsAre(ProcessingStatusRole)));
}

TEST_F(FileDataModel, ClearingInMidScanEndsItAndAllowsTheNext)
{
    QSignalSpy started(&model, &CFileDataModel::scanningWasStarted);
    QSignalSpy finished(&model, &CFileDataModel::scanningWasFinished);
    model.addFilesSource(manyRaws(300));
    // Waiting for the first row makes sure that clear meets a scan under way.
    ASSERT_TRUE(waitFor([&] { return model.rowCount() > 0; }));

    EXPECT_TRUE(model.clear());
    // The end of the scan is reported before clear returns, with no event loop needed. The second
    // clear finds nothing to do and returns false.
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(model.clear());

    add(makeRawFile("a.dng"));
    EXPECT_THAT(shownNames(), ElementsAre("a.dng"));
    // add runs a scan of its own, so two starts and two ends show that the cleared scan left no
    // late report behind.
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(finished.size(), 2);
}

TEST(FileDataModelLifetime, ItemsOutliveAModelThatIsDestroyedAtWork)
{
    // There is no fixture here, because the model has to be destroyed in the middle of the test;
    // the services must therefore be started by hand.
    startPhotoServices();
    auto model = std::make_unique<CFileDataModel>(new CFileItemAttributesProvider);
    FileItemList kept = addToModel(*model, {makeRawFile("removed.dng"), makeRawFile("cleared.dng")});
    model->removeRow(0);
    model->clear();
    FileItemList shown = addToModel(*model, {makeRawFile("a.dng"), makeRawFile("b.dng")});
    model->addFilesSource(manyRaws(200));
    model->index(0).data(Qt::DecorationRole);
    model->index(1).data(Qt::DecorationRole);
    ASSERT_TRUE(model->isScanning());

    // At this point two items have left the model by different ways, two are still shown and the
    // scan is running. The destructor has to cope with all of them.
    model.reset();

    QList<QWeakPointer<CAbstractFileItem>> watched;
    const QStringList names{"removed.dng", "cleared.dng", "a.dng", "b.dng"};
    for (qsizetype i = 0; const CAbstractFileItemPtr& item : kept + shown) {
        EXPECT_EQ(QFileInfo(item->sourcePath()).fileName(), names[i++]);
        // Asks for a notification although the model that would receive it is gone; the item must
        // still take the new status.
        item->setProcessingStatus(psFailed, true);
        EXPECT_EQ(item->processingStatus(), psFailed);
        watched.append(item);
    }
    QCoreApplication::processEvents();

    // Order matters: first the test's own references go, then pool work that may hold items ends,
    // then pending deferred deletions are carried out by hand. Only after that must the weak
    // pointers be null.
    kept.clear();
    shown.clear();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWeakPointer<CAbstractFileItem>& item : watched)
        EXPECT_TRUE(item.isNull()) << "an item is still held after the model and its users are gone";
}
