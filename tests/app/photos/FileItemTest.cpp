/*
 * Tests photo items by themselves, without a model: what they read from a file, which output a raw
 * shows and how its status follows from that output. Raws with real metadata come from
 * makeRawItem, while tests that need only links or lists use the path /a.dng. The age of an output
 * decides much here, so the helper below sets it by days.
 */
#include "app/photos/FileItemUtils.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/Photos.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

/// An output whose file was last changed that many days from now.
CFileItemPtr output(const QString& name, int days)
{
    QFile file(writeFile(newScratchDir() + '/' + name, "x"));
    file.open(QIODevice::ReadWrite);
    // A fixed time of day makes outputs with the same number of days exactly equal in age, however
    // long the test takes between them.
    file.setFileTime(QDateTime(QDate::currentDate().addDays(days), QTime(12, 0)), QFile::FileModificationTime);
    return CFileItemPtr::create(QFileInfo(file.fileName()), fkProcessedImage);
}

} // namespace

TEST(FileItem, KnowsWhatTheFileAndItsMetadataSay)
{
    const CFileItemPtr item = makeRawItem("day.one.dng", {.exposureBias = -1, .iso = 6400, .digitalZoom = 2});

    EXPECT_EQ(item->baseName(), "day.one");
    EXPECT_EQ(item->fileSize(), QFileInfo(item->sourcePath()).size());
    EXPECT_EQ(item->displayDate().date(), QDate(2024, 5, 17));
    EXPECT_EQ(item->isoLevel(), 6400);
    EXPECT_NEAR(item->exposureTime(), 0.008, 1e-6);
    EXPECT_DOUBLE_EQ(item->exposureBias(), -1);
    EXPECT_DOUBLE_EQ(item->aperture(), 4);
    EXPECT_EQ(item->cameraModel(), "Test Camera");
    EXPECT_EQ(item->imageSize(), QSize(192, 128));
    EXPECT_TRUE(item->hasEmbeddedDigitalZoom());
    EXPECT_DOUBLE_EQ(item->digitalZoom(), 2);
    EXPECT_TRUE(item->supportsDenoisingMethod(ProcessingOptions::Klar));

    // The opposite cases: an empty date leaves the shooting time invalid but still gives a date to
    // display, and a zoom factor of 1 counts as none and reads as 0.
    const CFileItemPtr plain = makeRawItem("plain.dng", {.sensor = Sensor::XTrans, .date = "", .digitalZoom = 1});
    EXPECT_FALSE(plain->shootDateTime().isValid());
    EXPECT_TRUE(plain->displayDate().isValid());
    EXPECT_EQ(plain->digitalZoom(), 0);
    EXPECT_FALSE(plain->supportsDenoisingMethod(ProcessingOptions::Klar));
}

TEST(FileItem, NeverGetsTheKeyOfAnItemThatIsGone)
{
    QSet<QString> keys;
    // Each item is destroyed before the next is made, so the next may get the same address. A key
    // taken from the address or the path would repeat, and the set would hold fewer than 20.
    for (int i = 0; i < 20; ++i)
        keys.insert(CFileItem(QFileInfo("/a.dng"), fkRawSource).key());
    EXPECT_EQ(keys.size(), 20);
}

TEST(FileItem, ShowsItsNewestOutputAndFallsBackOnTheFirstFormat)
{
    const auto raw = CFileItemPtr::create(QFileInfo("/a.dng"), fkRawSource);
    const CFileItemPtr dng = output("a.dng", 2);
    const CFileItemPtr jpeg = output("a.jpg", 3);
    CFileItemPtr tiff = output("a.tif", 3);

    const LogCapture log;
    raw->setStackBuddy(sbJpeg, jpeg, false);
    // The DNG is a day older than the JPEG, so the JPEG stays the one shown and the log says so.
    raw->setStackBuddy(sbDng, dng, false);
    EXPECT_EQ(raw->stackBuddyType(), sbJpeg);
    EXPECT_TRUE(log.contains("CFileItem::setStackBuddy: Keeping old buddy"));
    raw->setStackBuddy(sbTiff, tiff, false);
    EXPECT_EQ(raw->stackBuddyType(), sbTiff) << "of two equally old files the later link wins";

    // This was the last strong reference: the raw does not keep its outputs alive, and a vanished
    // one reads as no buddy at all.
    tiff.reset();
    EXPECT_FALSE(raw->hasStackBuddy());
    raw->setStackBuddy(sbTiff, nullptr, false);
    // After the explicit unlinking the choice goes by format and not by age, since the DNG is
    // shown although the JPEG is newer.
    EXPECT_EQ(raw->stackBuddy(), dng);
}

TEST(FileItem, CountsAsProcessedThroughItsBuddyUnlessItIsInWork)
{
    const CFileItemPtr raw = makeRawItem("a.dng");
    const CFileItemPtr jpeg = output("a.jpg", 1);
    // The attribute alone does not make the raw processed; it takes a linked output as well.
    raw->setAttribute(faOutputIsBuddy, true, false);
    EXPECT_EQ(raw->processingStatus(), psNone);

    raw->setStackBuddy(sbJpeg, jpeg, false);
    EXPECT_EQ(raw->processingStatus(), psProcessed);
    EXPECT_EQ(countProcessedItems({raw, jpeg, nullptr}), std::pair(1, 1));
    EXPECT_EQ(countItemsByKind({raw, jpeg, nullptr}).rawAndJpegCount, 1);
    // A status of work in progress takes precedence over the linked output, so a raw queued again
    // does not look finished.
    raw->setProcessingStatus(psQueued, false);
    EXPECT_EQ(raw->processingStatus(), psQueued);

    EXPECT_EQ(raw->firstExistingOutput(true).filePath(), jpeg->sourcePath());
    // With the output gone from disk, true falls back on the raw itself and false gives an empty
    // file.
    QFile::remove(jpeg->sourcePath());
    EXPECT_EQ(raw->firstExistingOutput(true).filePath(), raw->sourcePath());
    EXPECT_EQ(raw->firstExistingOutput(false).filePath(), "");
}

TEST(FileItem, ListsEachOutputOnceAndTheNewestFirst)
{
    CFileItem raw(QFileInfo("/a.dng"), fkRawSource);
    const QFileInfo older(output("a.jpg", 1)->sourcePath());
    const QFileInfo newer(output("a.tif", 2)->sourcePath());
    // Adding the older file again neither lists it twice nor moves it to the front.
    for (const QFileInfo& file : {older, newer, older})
        raw.addProcessedFile(file);
    EXPECT_THAT(raw.processedFiles(), ElementsAre(newer, older));
}
