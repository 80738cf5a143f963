/*
 * Runs real saves through the background queue and checks the files, the metadata, the result
 * codes and the order of signals that come out. The fixture makes a small raw photo, turns the
 * queue's signals into a list of events and a list of results, and lets each test add requests and
 * wait until the queue is empty. Signals arrive while the event loop runs, so results may be read
 * only after such a wait. Later tests bring about full or absent drives, leftovers of dead saves,
 * pauses and the destruction of a busy queue.
 */
#include "support/EngineLog.h"
#include "support/LogCapture.h"
#include "support/Saving.h"
#include "utils/saving/BaseBackgroundImageSaveTaskQueue.h"

#include <QScopeGuard>
#include <QStandardPaths>

#include <climits>
#include <filesystem>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace TestSupport;
using Arvo::ExportType;
using Arvo::Metadata::TagId;
using BackgroundProcessing::ImageProcessingData;
using testing::ElementsAre;
using testing::IsEmpty;
using Queue = BackgroundProcessing::CBaseBackgroundImageSaveTaskQueue;
using enum ImageSaveResult;

namespace {

// The status is dropped, so a caller that cannot go on without metadata has to check the pointer.
Arvo::MetadataPtr metadataOf(const QString& path)
{
    Arvo::ExifStatus status;
    return Arvo::Metadata::Metadata::LoadMetadata(path.toStdString(), status);
}

// Each event is a word and a file name or client id, such as "started a.jpg" or "empty two", so
// that one comparison covers both what happened and in which order.
class SaveQueue : public testing::Test
{
protected:
    SaveQueue()
    {
        QObject::connect(queue.get(), &Queue::processingStarted, [this](auto, auto, const QString& output) {
            events << "started " + QFileInfo(output).fileName();
        });
        QObject::connect(queue.get(), &Queue::fileProcessed,
                         [this](auto, auto, const QString& output, ImageSaveResult result, auto) {
                             events << "finished " + QFileInfo(output).fileName();
                             results.push_back(result);
                         });
        QObject::connect(queue.get(), &Queue::progressChanged,
                         [this](const QString& clientId, auto, qsizetype total, auto, auto, double totalMpx) {
                             // The two totals must be zero together. A request of unknown size
                             // therefore has to add something to the megapixels as well, or a
                             // reader of the signal would take a busy queue for an empty one.
                             EXPECT_EQ(total == 0, totalMpx == 0);
                             // A total of zero marks the end of a client's work. For the client
                             // without a name the event is trimmed to plain "empty".
                             if (total == 0)
                                 events << ("empty " + clientId).trimmed();
                         });
    }

    // The queue gets a copy of its own, so a test may go on changing its request or use it again.
    void add(const ImageProcessingData& request)
    {
        queue->addTask(QSharedPointer<ImageProcessingData>::create(request));
    }

    void add(const QString& outputName, const QString& clientId = {})
    {
        ImageProcessingData request = saveRequest(raw, out + '/' + outputName);
        request.clientId = clientId;
        // Several tests write to one name repeatedly or over an earlier file; overwriting keeps
        // the output at exactly the name asked for.
        request.namingConfig.behavior = NamingBehavior::Overwrite;
        add(request);
    }

    void drain()
    {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(eventually([this] { return queue->isEmpty(); }));
    }

    // Returns the last result that was reported. That is this request's own only if nothing else
    // is waiting in the queue, and the request must have been reported at all, failed or not, for
    // the list to have a last element.
    ImageSaveResult save(const ImageProcessingData& request)
    {
        add(request);
        drain();
        return results.back();
    }

    // The action runs once, inside the signal of the first start, while that request counts as
    // running. The queue is also the context of the connection, so the action cannot outlive it.
    template <typename Action>
    void onFirstStart(Action action)
    {
        QObject::connect(queue.get(), &Queue::processingStarted, queue.get(), action, Qt::SingleShotConnection);
    }

    // The space and the accent take the name through each path and tag that carries it.
    // Orientation 6 is a quarter turn: 192 by 128 pixels on the sensor are 128 by 192 upright.
    const QString raw = makeRaw(newScratchDir() + "/IMG 1é.dng", {.orientation = 6});
    const QString photos = QFileInfo(raw).path();
    const QString out = newScratchDir();
    QStringList events;
    std::vector<ImageSaveResult> results;
    // Declared last and so destroyed first, while the lists that its signal handlers write to
    // still exist.
    std::unique_ptr<Queue> queue = std::make_unique<Queue>();
};

TEST_F(SaveQueue, EveryFormatIsWrittenUprightAndCanBeTracedToItsSource)
{
    const std::tuple<ExportType, QString, QSize> cases[] = {{ExportType::Jpeg, "jpg", {128, 192}},
                                                            {ExportType::Tiff, "tif", {128, 192}},
                                                            {ExportType::Dng, "dng", {192, 128}}};
    for (const auto& [type, extension, size] : cases) {
        ImageProcessingData request = saveRequest(raw, photos + "/new/folder/a." + extension, type);
        // Title is the user's to set and must appear in the output. Software is not: the program's
        // own name has to win over the value given here.
        request.customMetadata = {{TagId::Title, "Dawn"}, {TagId::Software, "Other"}};
        ASSERT_EQ(save(request), eNoError);

        EXPECT_EQ(decodedSize(request.outputPath), size);
        const Arvo::MetadataPtr metadata = metadataOf(request.outputPath);
        ASSERT_TRUE(metadata);
        EXPECT_EQ(metadata->Get<std::string>(TagId::PreservedFileName), "IMG 1é.dng");
        EXPECT_EQ(metadata->Get<std::string>(TagId::Software), "Arvo Brisa 4");
        EXPECT_EQ(metadata->Get<std::string>(TagId::Title), "Dawn");
    }
    EXPECT_THAT(entriesOf(photos + "/new/folder"), ElementsAre("a.dng", "a.jpg", "a.tif"));
}

// A photo turned in an editor keeps the camera's orientation in the raw file and the editor's in its sidecar.
TEST_F(SaveQueue, EveryFormatIsTurnedAsTheSidecarSays)
{
    const QString turned = makeRaw(newScratchDir() + "/turned.dng");
    writeFile(QFileInfo(turned).path() + "/turned.xmp", R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">
        <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
        <rdf:Description xmlns:tiff="http://ns.adobe.com/tiff/1.0/" tiff:Orientation="6"/>
        </rdf:RDF></x:xmpmeta>)");
    // A DNG keeps the sensor's rows, and the orientation that they are to be shown in.
    const std::tuple<ExportType, QString, QSize, unsigned> cases[] = {{ExportType::Jpeg, "jpg", {128, 192}, 1},
                                                                      {ExportType::Tiff, "tif", {128, 192}, 1},
                                                                      {ExportType::Dng, "dng", {192, 128}, 6}};
    for (const auto& [type, extension, size, orientation] : cases) {
        SCOPED_TRACE(extension.toStdString());
        const ImageProcessingData request = saveRequest(turned, out + "/turned." + extension, type);
        ASSERT_EQ(save(request), eNoError);
        EXPECT_EQ(decodedSize(request.outputPath), size);
        const Arvo::MetadataPtr metadata = metadataOf(request.outputPath);
        ASSERT_TRUE(metadata);
        // The pixels of a JPEG and a TIFF are turned already, so their tag must say 1, or a viewer
        // would turn them a second time. The DNG keeps its rows and needs the 6.
        EXPECT_EQ(metadata->GetExifRepresentation()->GetValue(Arvo::Exif::kMetaDataOrientationKey).AsUnsignedInt(),
                  orientation);
    }
}

// The camera's owner, caption and rating in the raw file's EXIF, and the photographer's and the place on the map in the
// sidecar: a reader that shows EXIF saw the camera's in every output, and no place, though its XMP said otherwise.
TEST_F(SaveQueue, EveryFormatsExifSaysWhatTheSidecarSays)
{
    const QString edited = makeRaw(newScratchDir() + "/edited.dng", {.artist = "Camera Owner",
                                                                     .description = "Camera caption",
                                                                     .copyright = "Owner 2024",
                                                                     .rating = 1,
                                                                     .iptcCaption = "Camera IPTC caption"});
    writeFile(QFileInfo(edited).path() + "/edited.xmp", R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">
        <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
        <rdf:Description xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/"
            xmlns:exif="http://ns.adobe.com/exif/1.0/" xmp:Rating="4" xmp:Label="Red"
            exif:GPSLatitude="48,51.4S" exif:GPSLongitude="2,21.3E">
        <dc:creator><rdf:Seq><rdf:li>Ann Lee</rdf:li><rdf:li>Bo Park</rdf:li></rdf:Seq></dc:creator>
        <dc:description><rdf:Alt><rdf:li xml:lang="x-default">Harbour at dawn</rdf:li></rdf:Alt></dc:description>
        </rdf:Description></rdf:RDF></x:xmpmeta>)");
    Arvo::ExifStatus status;
    // Without the sidecar the IPTC caption wins over the EXIF one. Left in the output, it could
    // hide the new description, hence the check below that it is gone.
    ASSERT_EQ(Arvo::Metadata::Metadata::LoadMetadata(edited.toStdString(), status, Arvo::Metadata::Sidecar::Ignore)
                  ->Get<std::string>(TagId::Description),
              "Camera IPTC caption");
    for (const auto& [type, extension] :
         {std::pair{ExportType::Jpeg, "jpg"}, {ExportType::Tiff, "tif"}, {ExportType::Dng, "dng"}}) {
        SCOPED_TRACE(extension);
        const ImageProcessingData request = saveRequest(edited, out + "/edited." + extension, type);
        ASSERT_EQ(save(request), eNoError);
        const Arvo::MetadataPtr metadata = metadataOf(request.outputPath);
        ASSERT_TRUE(metadata);
        const Arvo::Exif& exif = *metadata->GetExifRepresentation();
        // EXIF has a single artist field, so the two creators of the sidecar are joined with a
        // semicolon.
        EXPECT_EQ(exif.GetValue("Exif.Image.Artist").StringRepr(), "Ann Lee; Bo Park");
        EXPECT_EQ(exif.GetValue("Exif.Image.ImageDescription").StringRepr(), "Harbour at dawn");
        EXPECT_FALSE(exif.GetValue("Iptc.Application2.Caption").IsValid()) << "cleared, as XMP holds over IPTC";
        EXPECT_EQ(exif.GetValue("Exif.Image.Copyright").StringRepr(), "Owner 2024");
        EXPECT_EQ(exif.GetValue("Exif.Image.Rating").AsUnsignedInt(), 4);
        // Percentages go with the stars in the steps that Windows uses, 1, 25, 50, 75 and 99, so
        // four stars make 75 and not 80.
        EXPECT_EQ(exif.GetValue("Exif.Image.RatingPercent").AsUnsignedInt(), 75);
        EXPECT_EQ(metadata->Get<int>(TagId::Rating), 4);
        const auto position = metadata->Get<Arvo::Metadata::GPSLatitudeAndLongitude>(TagId::GpsPosition);
        ASSERT_TRUE(position);
        // 51.4 minutes are 51.4 / 60 = 0.8567 of a degree, and south is negative, which gives
        // -48.8567. In the same way 2 degrees and 21.3 minutes east are 2.355.
        EXPECT_NEAR(position->latitude, -48.8567, 1e-4);
        EXPECT_NEAR(position->longitude, 2.355, 1e-4);
    }
}

TEST_F(SaveQueue, ARenamedSourcePassesOnItsRecordedName)
{
    const QString renamed = makeRaw(out + "/renamed.dng", {.xmp = R"(<x:xmpmeta xmlns:x="adobe:ns:meta/">
        <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
        <rdf:Description xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/" xmpMM:PreservedFileName="DSC_7.NEF"/>
        </rdf:RDF></x:xmpmeta>)"});
    ASSERT_EQ(save(saveRequest(renamed, out + "/a.jpg")), eNoError);
    // The name recorded in the source's XMP goes on, not "renamed.dng", so a photo can be traced
    // through more than one renaming.
    EXPECT_EQ(metadataOf(out + "/a.jpg")->Get<std::string>(TagId::PreservedFileName), "DSC_7.NEF");
}

TEST_F(SaveQueue, QualitiesReachTheWriters)
{
    // Noise gives the encoders detail to keep or discard; a flat picture would come out nearly as
    // small at any quality.
    const QString noisy = makeRaw(out + "/noisy.dng", {.noise = 0.05});
    const auto sizeWith = [&](ExportType type, int jpegQuality, TiffQuality tiffQuality) {
        ImageProcessingData request = saveRequest(noisy, out + "/result", type);
        request.namingConfig.behavior = NamingBehavior::Overwrite;
        request.jpegQuality = jpegQuality;
        request.tiffQuality = tiffQuality;
        EXPECT_EQ(save(request), eNoError);
        // The size is read before the next call overwrites the same file, so two calls may stand
        // in one comparison in either order.
        return QFileInfo(request.outputPath).size();
    };
    EXPECT_LT(sizeWith(ExportType::Jpeg, 10, {}), sizeWith(ExportType::Jpeg, 100, {}));
    const qint64 plain = sizeWith(ExportType::Tiff, 0, TiffQuality::Bits8);
    EXPECT_LT(sizeWith(ExportType::Tiff, 0, TiffQuality::Bits8Compressed), plain);
    // Twice the bits in a sample come to about twice the file. Asking for only half as much again
    // leaves room for the headers and tags, which do not grow.
    EXPECT_GT(sizeWith(ExportType::Tiff, 0, TiffQuality::Bits16), plain * 3 / 2);
}

TEST_F(SaveQueue, ProgressCountsRequestsAndEndsAfterTheLastResultEvenIfAllFail)
{
    QSignalSpy progress(queue.get(), &Queue::progressChanged);
    ImageProcessingData unknownSize = saveRequest(raw, out + "/a.jpg");
    // Zero stands for a size that is not known. The handler in the fixture checks that the total
    // in megapixels is above zero even so.
    unknownSize.megapixels = 0;
    ASSERT_EQ(save(unknownSize), eNoError);

    progress.clear();
    add(saveRequest(out + "/missing.dng", out + "/b.jpg"));
    add("c.jpg");
    drain();
    // Both requests are in the totals from the first report on, though one of them fails: 1 of 2,
    // and 0.025 of 0.05 megapixels.
    EXPECT_EQ(progress.first(), (QVariantList{QString(), 1, 2, 0.0, 0.025, 0.05}));

    save(saveRequest(out + "/missing.dng", out + "/d.jpg"));
    // A request whose input is missing is not started at all. It is reported as finished with an
    // empty output name, and "empty" still follows the last result, even where that was the only
    // request.
    EXPECT_THAT(events, ElementsAre("started a.jpg", "finished a.jpg", "empty", "finished ", "started c.jpg",
                                    "finished c.jpg", "empty", "finished ", "empty"));
}

TEST_F(SaveQueue, EachFailureHasItsCodeAndLosesNothing)
{
    const QString earlier = writeFile(out + "/a.jpg", "earlier");
    const QByteArray source = readFile(raw);
    const QString aside = newScratchDir();
    // One link leads to a folder that does not exist, as when a drive is unplugged, the other to
    // the folder of the raw photo, which gives the input a second path.
    QFile::link(aside + "/unplugged", aside + "/broken");
    QFile::link(QFileInfo(raw).path(), aside + "/alias");
    ImageProcessingData huge = saveRequest(raw, earlier, ExportType::Tiff);
    // A million million megapixels fit on no disk, so the lack of room can be told from the size
    // alone.
    huge.megapixels = 1e12;
    // A folder whose files' paths the system refuses, as a deep copy of nested shoots can have.
    QString deep = aside;
    // With a PATH_MAX of 4096 this stops at 4076 or 4077 characters: from 4000, say, it adds a
    // slash and 76 letters. The folder can still be made, and "/IMG 1.jpg" ends at 4087 at most,
    // but a temporary name of 27 characters such as .arvo-00000000000000b1.part would go over the
    // limit.
    while (deep.size() < PATH_MAX - 20)
        deep += '/' + QString(std::min<qsizetype>(200, PATH_MAX - 20 - deep.size()), 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    ImageProcessingData badModule = saveRequest(raw, earlier);
    badModule.opticsModulePath = writeFile(aside + "/1.caf", "no module");

    const std::tuple<const char*, ImageProcessingData, ImageSaveResult> cases[] = {
        {"missing input", saveRequest(aside + "/missing.dng", earlier), eInputImageAccessError},
        {"no room", huge, eNoFreeSpaceError},
        {"folder that not even root can write to", saveRequest(raw, "/sys/a.jpg"), eOutputFolderWriteProtected},
        {"no output path", saveRequest(raw, {}), eOutputFolderNotExist},
        {"link to an absent drive", saveRequest(raw, aside + "/broken/a.jpg"), eOutputFolderNotExist},
        {"damaged input", saveRequest(writeFile(aside + "/cut.dng", source.left(900)), earlier),
         eGeneralProcessingError},
        {"damaged module", badModule, eGeneralProcessingError},
        {"output is the input", saveRequest(raw, raw), eGeneralProcessingError},
        {"... by another path", saveRequest(raw, aside + "/alias/IMG 1é.dng"), eGeneralProcessingError},
        {"output is a folder", saveRequest(raw, aside), eGeneralProcessingError},
        {"a file in the folder's place", saveRequest(raw, earlier + "/a.jpg"), eOutputFolderNotCreated},
        {"a path longer than the system allows", saveRequest(raw, deep + "/IMG 1.jpg"), eGeneralProcessingError},
    };
    // Taken by value, as the table is constant and the request is changed below.
    for (auto [name, request, expected] : cases) {
        // Most of the cases aim at a file that exists. With overwriting allowed, its survival is
        // owed to the failure and not to the choice of another name.
        request.namingConfig.behavior = NamingBehavior::Overwrite;
        EXPECT_EQ(save(request), expected) << name;
    }
    // One look after all the cases is enough: anything that one of them had left behind or damaged
    // would still show here.
    EXPECT_THAT(entriesOf(out), ElementsAre("a.jpg"));
    EXPECT_EQ(readFile(earlier), "earlier");
    EXPECT_EQ(readFile(raw), source);
}

TEST_F(SaveQueue, APhotoCutShortOrReplacedWhileItIsReadFailsAsUnreadableAndTheNextIsSaved)
{
    const std::pair<const char*, std::function<void(const QString&)>> changes[] = {
        {"cut short", [](const QString& photo) { QFile::resize(photo, QFileInfo(photo).size() / 2); }},
        // Its tags are read by then, its pixels not yet.
        {"replaced",
         [](const QString& photo) {
             std::filesystem::rename(makeRaw(newScratchDir() + "/other.dng").toStdString(), photo.toStdString());
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        // Each round compares the whole list, so the results of the round before have to go.
        results.clear();
        const QString photo =
            makeRaw(newScratchDir() + "/photo.dng", {.width = 1024, .height = 768, .nextDirectoryBeyondEnd = true});
        // The photo is made with a directory pointer beyond its end, which has the engine log this
        // message while it reads the tags. The change is made at that moment, so it falls in the
        // middle of the load without any timing.
        const ActionOnEngineLog changing("Next pointer is out of bounds", [&, &make = make] { make(photo); });
        add(saveRequest(photo, out + "/photo.jpg"));
        // A second, sound request shows that the failure does not stop the queue or spill over
        // into the next save.
        add("a.jpg");
        drain();
        EXPECT_TRUE(changing.hasActed());
        EXPECT_THAT(results, ElementsAre(eInputImageAccessError, eNoError));
        EXPECT_THAT(entriesOf(out), ElementsAre("a.jpg"));
    }
}

// The batch modes read each photograph once, as they queue it, and name it and choose its lens module by that. A file
// that took its name since was developed as that photograph, under its name and with its module, and reported saved.
TEST_F(SaveQueue, APhotoWhoseNameAnotherFileTookSinceItWasQueuedFailsAsUnreadable)
{
    const auto other = [] { return makeRaw(newScratchDir() + "/other.dng", {.width = 96, .height = 64}); };
    const std::tuple<const char*, std::function<void(const QString&)>, ImageSaveResult> changes[] = {
        {"moved over it",
         [&](const QString& photo) { std::filesystem::rename(other().toStdString(), photo.toStdString()); },
         eInputImageAccessError},
        // The same photograph, whose tags are read again.
        {"its sidecar written", [](const QString& photo) { writeFile(photo + ".xmp", "<x:xmpmeta/>"); }, eNoError},
    };
    for (const auto& [change, make, expected] : changes) {
        const QString photo = makeRaw(newScratchDir() + "/photo.dng");
        ImageProcessingData request = saveRequest(photo, out + "/photo.jpg");
        // Read before the change, as a batch mode does it, so the request carries the tags of the
        // photo that was there when it was queued.
        request.sourceMetadata = metadataOf(photo);
        make(photo);
        EXPECT_EQ(save(request), expected) << change;
        // Removing succeeds only if there is a file, so this also checks that an output exists
        // exactly when the save succeeded. It clears the name for the next round too.
        EXPECT_EQ(QFile::remove(request.outputPath), expected == eNoError) << change;
    }
}

TEST_F(SaveQueue, ADiskThatFillsDuringTheWriteKeepsTheEarlierOutput)
{
    // The mounts are made in a namespace of the test's own and marked private, so that none of
    // them reaches the rest of the system.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", qPrintable(out), "tmpfs", 0, "size=8k") != 0)
        GTEST_SKIP() << "Needs the right to mount a small volume";
    // Nothing goes back to the old namespace, so the small volume must be taken off here,
    // whichever way the test ends. A lazy unmount works even if a file on it is still open.
    const auto unmount = qScopeGuard([this] { ::umount2(qPrintable(out), MNT_DETACH); });

    // 192 by 128 pixels of strong noise compress badly, and in none of the three formats do they
    // fit into 8 KiB.
    const QString noisy = makeRaw(newScratchDir() + "/noisy.dng", {.noise = 0.1});
    const QString earlier = writeFile(out + "/a", "earlier");
    for (const ExportType type : {ExportType::Jpeg, ExportType::Tiff, ExportType::Dng}) {
        ImageProcessingData request = saveRequest(noisy, earlier, type);
        // With the size unknown, the lack of room has to show in the writing itself, unlike the
        // request of 1e12 megapixels above.
        request.megapixels = 0;
        request.jpegQuality = 100;
        EXPECT_EQ(save(request), eNoFreeSpaceError) << type;
    }
    EXPECT_THAT(entriesOf(out), ElementsAre("a"));
    EXPECT_EQ(readFile(earlier), "earlier");
}

// A drive's mount point is an empty folder of the system's volume while the drive is not mounted.
TEST_F(SaveQueue, WritesNothingWhereADriveThatIsNotMountedBelongs)
{
    const QString card = QDir(newScratchDir()).canonicalPath();
    // The table lists the folder as a mount point that is not mounted at startup. That entry is
    // all that sets it apart from any other empty folder.
    const QString table =
        writeFile(newScratchDir() + "/fstab", ("UUID=1 " + card + " exfat noauto,user 0 0\n").toUtf8());
    // The table is laid over /etc/fstab by a bind mount in a private namespace; the system's own
    // file is not written to.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount(qPrintable(table), "/etc/fstab", nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "Needs the right to mount a table of file systems of its own";
    const auto unmount = qScopeGuard([&card] {
        ::umount2(qPrintable(card), MNT_DETACH);
        ::umount2("/etc/fstab", MNT_DETACH);
    });

    EXPECT_EQ(save(saveRequest(raw, card + "/a.jpg")), eOutputFolderNotExist);
    // The missing subfolder must not be made either, or the output would end up hidden below the
    // drive once it is mounted.
    EXPECT_EQ(save(saveRequest(raw, card + "/Shoots/a.jpg")), eOutputFolderNotExist);
    EXPECT_THAT(entriesOf(card), IsEmpty());
    // With a volume in place the same path is accepted, so it was the missing mount that stood in
    // the way and not the folder.
    ASSERT_EQ(::mount("tmpfs", qPrintable(card), "tmpfs", 0, "size=1m"), 0);
    EXPECT_EQ(save(saveRequest(raw, card + "/a.jpg")), eNoError);
}

TEST_F(SaveQueue, OverwritingLeavesNoBackupAndSparesAFileOfThatName)
{
    writeFile(out + "/a.jpg", "earlier");
    writeFile(out + "/b.jpg", "earlier");
    writeFile(out + "/b.jpg.backup", "the user's");
    add("a.jpg");
    add("b.jpg");
    drain();

    // There is no a.jpg.backup, while the one beside b.jpg was there before and keeps its content.
    EXPECT_THAT(entriesOf(out), ElementsAre("a.jpg", "b.jpg", "b.jpg.backup"));
    EXPECT_TRUE(decodedSize(out + "/a.jpg").isValid() && decodedSize(out + "/b.jpg").isValid());
    EXPECT_EQ(readFile(out + "/b.jpg.backup"), "the user's");
}

TEST_F(SaveQueue, ClearsWhatDeadSavesLeftAndNothingElse)
{
    const QString held = writeFile(out + "/.arvo-00000000000000b1.part", "being written");
    const int holder = ::open(qPrintable(held), O_RDONLY | O_CLOEXEC);
    // A lock marks a file that a living save still writes to. flock ties it to this opening of the
    // file, so the queue meets it as foreign although it runs in the same process.
    ASSERT_TRUE(holder >= 0 && ::flock(holder, LOCK_EX) == 0);
    const auto release = qScopeGuard([holder] { ::close(holder); });
    writeFile(out + "/.arvo-00000000000000a1.part", "left by a dead save");
    // Near misses of a temporary name: a capital in the number, too few digits, and one more
    // extension. None of them may be removed.
    for (const char* name : {".arvo-00000000000000A1.part", ".arvo-a1.part", ".arvo-00000000000000a1.part.jpg"})
        writeFile(out + '/' + name, "the user's");
    writeFile(out + "/a.jpg", "earlier");
    ASSERT_TRUE(QFile::link(out + "/a.jpg", out + "/.link.part"));
    // This backup is a second name of a.jpg's own file, which is how an interrupted overwrite
    // leaves it, and it has to go. The one beside b.jpg is a file of its own and stays.
    ASSERT_EQ(::link(qPrintable(out + "/a.jpg"), qPrintable(out + "/a.jpg.backup")), 0);
    writeFile(out + "/b.jpg.backup", "the user's");
    // Case probes that a dead save left, in either spelling, and files of the user's that only look like them.
    writeFile(out + "/arvo case sensitivity test file");
    writeFile(out + "/ARVO CASE SENSITIVITY TEST FILE 0123456789abcdef0123456789abcdef");
    // A probe is spelled all in small letters or all in capitals, with nothing or 32 hex digits
    // after it. Mixed case and a plain 2 at the end fit neither form.
    writeFile(out + "/Arvo Case Sensitivity Test File", "the user's");
    writeFile(out + "/arvo case sensitivity test file 2");

    add("a.jpg");
    add("b.jpg");
    drain();
    EXPECT_THAT(entriesOf(out), ElementsAre(".arvo-00000000000000A1.part", ".arvo-00000000000000a1.part.jpg",
                                            ".arvo-00000000000000b1.part", ".arvo-a1.part", ".link.part", "a.jpg",
                                            "Arvo Case Sensitivity Test File", "arvo case sensitivity test file 2",
                                            "b.jpg", "b.jpg.backup"));
    EXPECT_TRUE(decodedSize(out + "/a.jpg").isValid());
}

TEST_F(SaveQueue, ProbesTheFolderAndTakesBackTheFoldersOfAFailedSave)
{
    const LogCapture log;
    // The first 900 bytes are not enough to develop, so the save fails only after its folder has
    // been made and tried.
    const QString cut = writeFile(photos + "/cut.dng", readFile(raw).left(900));
    EXPECT_EQ(save(saveRequest(cut, photos + "/Arvo/deeper/a.jpg")), eGeneralProcessingError);
    // Both new folders are gone again, the inner one and its parent.
    EXPECT_THAT(entriesOf(photos), ElementsAre("cut.dng", "IMG 1é.dng"));
    EXPECT_TRUE(log.contains("Attempt 1: Folder " + photos + "/Arvo/deeper is writable"));

    // With a file of somebody else's in it, the folder must outlast the failed save.
    writeFile(photos + "/Arvo/kept");
    EXPECT_EQ(save(saveRequest(cut, photos + "/Arvo/a.jpg")), eGeneralProcessingError);
    EXPECT_EQ(save(saveRequest(raw, photos + "/Arvo/deeper/a.jpg")), eNoError);
    EXPECT_THAT(entriesOf(photos + "/Arvo"), ElementsAre("deeper", "kept"));
}

// A custom folder is chosen as one that exists. One on a drive that is not mounted was made on the volume below its
// mount point, an empty folder, where the user does not look for the outputs.
TEST_F(SaveQueue, MakesTheFoldersOfASubfolderOfThePhotosAndOfTheUsersPicturesButNoOtherMissingFolder)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The folder has to be missing at first, or the second case would not show that a save makes
    // it.
    ASSERT_FALSE(QFileInfo::exists(pictures));
    const QString mountPoint = newScratchDir();
    const std::tuple<const char*, QString, ImageSaveResult> cases[] = {
        {"a subfolder of the photo's folder", photos + "/Arvo/a.jpg", eNoError},
        {"the pictures folder, the custom folder that nobody chose", pictures + "/a.jpg", eNoError},
        {"a custom folder on a drive that is not mounted", mountPoint + "/Shoots/a.jpg", eOutputFolderNotExist},
        {"a folder in the pictures folder", pictures + "/gone/a.jpg", eOutputFolderNotExist},
    };
    // The order matters: the second case makes the pictures folder, so the last one fails although
    // the parent of its folder exists by then.
    for (const auto& [name, output, expected] : cases)
        EXPECT_EQ(save(saveRequest(raw, output)), expected) << name;
    EXPECT_THAT(entriesOf(mountPoint), IsEmpty());
    EXPECT_THAT(entriesOf(pictures), ElementsAre("a.jpg"));
    EXPECT_THAT(entriesOf(photos + "/Arvo"), ElementsAre("a.jpg"));
}

TEST_F(SaveQueue, APauseRequeuesTheRunningRequestAndHoldsUpNoOtherClient)
{
    onFirstStart([this] { queue->pause("one"); });
    add("a.jpg", "one");
    add("b.jpg", "one");
    add("c.jpg", "two");
    // Waits for the second client only. The first one's requests stay in the queue while it is
    // paused, so waiting for an empty queue would not end.
    ASSERT_TRUE(eventually([this] { return events.contains("empty two"); }));
    EXPECT_THAT(entriesOf(out), ElementsAre("c.jpg"));

    queue->resume("one");
    drain();
    // a.jpg starts twice but finishes once: the pause discards the work begun and puts the request
    // back ahead of b.jpg. Only then is the first client reported empty.
    EXPECT_THAT(events, ElementsAre("started a.jpg", "started c.jpg", "finished c.jpg", "empty two", "started a.jpg",
                                    "finished a.jpg", "started b.jpg", "finished b.jpg", "empty one"));
}

TEST_F(SaveQueue, ClearDropsEvenAFullyRenderedRequestAndLiftsAPause)
{
    writeFile(out + "/a.jpg", "earlier");
    onFirstStart([this] {
        // Blocks until the work on a.jpg has come to its end, so that clear meets a finished
        // result that has not been delivered yet. It must be thrown away all the same, with no
        // "finished" event.
        queue->waitForStop(QDeadlineTimer::Forever);
        queue->clear();
    });
    add("a.jpg");
    add("b.jpg");
    drain();

    queue->pause({});
    add("c.jpg");
    // Drops c.jpg and ends the pause with it. If the pause held on, d.jpg would not start and the
    // wait below would fail.
    queue->clear();
    add("d.jpg");
    drain();

    EXPECT_THAT(events, ElementsAre("started a.jpg", "empty", "started d.jpg", "finished d.jpg", "empty"));
    EXPECT_THAT(entriesOf(out), ElementsAre("a.jpg", "d.jpg"));
    EXPECT_EQ(readFile(out + "/a.jpg"), "earlier");
}

TEST_F(SaveQueue, CanBeDestroyedRightAfterAStop)
{
    onFirstStart([this] {
        queue->clear();
        // The queue is in the middle of sending a signal, so it may be deleted only once control
        // is back in the event loop. Releasing it first keeps the fixture from deleting it a
        // second time.
        queue.release()->deleteLater();
    });
    // Becomes null when the queue is destroyed, which is the only sign of it left once the fixture
    // has given up its pointer.
    const QPointer<Queue> watched = queue.get();
    // A larger photo keeps the work going for longer, so that the queue is destroyed soon after
    // stopping something that was really under way.
    add(saveRequest(makeRaw(newScratchDir() + "/big.dng", {.width = 1500, .height = 1000}), out + "/a.jpg"));
    ASSERT_TRUE(eventually([&] { return watched.isNull(); }));
    EXPECT_THAT(entriesOf(out), IsEmpty());
}

} // namespace
