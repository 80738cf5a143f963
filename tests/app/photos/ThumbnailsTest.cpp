/*
 * Drives thumbnails through the model's data roles, as a view would: reading the decoration
 * requests a picture, and the state role tells how far it has come. A request passes through the
 * engine's queue, its result is announced by dataChanged, and finished renderings are kept in the
 * disk cache. The tests read the sequence of states to tell a fresh load, which has a preview
 * stage and a rendering stage, from one out of that cache, which has the last stage alone. Where
 * the order of requests matters, the engine's thread is held up until they are all queued.
 */
#include "ModelFixture.h"

#include "app/photos/PebbleDiskCache.h"
#include "support/Files.h"
#include "utils/tasks/BaseTask.h"

#include <QSemaphore>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

/// Keeps the engine's thread busy while it exists, so that requests stay queued.
class BusyEngine
{
public:
    BusyEngine()
    {
        m_job.addTask(std::make_unique<Task>(*this), {});
        // Waits until the task is running, so whatever is queued after the constructor returns
        // stays behind it.
        m_entered.acquire();
    }

    ~BusyEngine() { m_released.release(); }

private:
    struct Task : CBaseTask
    {
        explicit Task(BusyEngine& owner)
            : CBaseTask("busy")
            , owner(owner)
        {}

        int priority() const override { return 0; }

        void run(CProcessEngineJob&, Arvo::Progress&) override
        {
            owner.m_entered.release();
            owner.m_released.acquire();
        }

        BusyEngine& owner;
    };

    QSemaphore m_entered;
    QSemaphore m_released;
    // Declared last and so destroyed first, while the semaphores that its task uses still exist.
    CProcessEngineJob m_job{nullptr, nullptr};
};

class Thumbnails : public ModelFixture
{
protected:
    int state(const CAbstractFileItemPtr& item) { return data(item, ThumbnailStateRole).toInt(); }
    QImage paint(const CAbstractFileItemPtr& item) { return data(item, Qt::DecorationRole).value<QPixmap>().toImage(); }

    void setOnScreen(const CAbstractFileItemPtr& item, bool onScreen)
    {
        model.setData(model.indexByItem(item.data()), onScreen, ThumbnailAnimationEnabledRole);
    }

    /// Paints until the thumbnail is final, and answers the states in which results arrived.
    QList<int> load(const CAbstractFileItemPtr& item)
    {
        QList<int> states;
        // The connection ends with this object, before the list that the lambda writes to is gone.
        const QObject context;
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context, [&] { states.append(state(item)); });
        // One paint is not enough: the rendering is requested by a paint that follows the arrival
        // of the preview.
        EXPECT_TRUE(waitFor([&] {
            paint(item);
            return state(item) == tsHiResDone || state(item) == tsFailed;
        }));
        // Lets the engine finish what is still queued, so that nothing of this load spills into
        // the next step of a test.
        drainEngine();
        return states;
    }

    static void drainEngine()
    {
        {
            // Its task runs once every task queued before it has.
            const BusyEngine reached;
        }
        // Results reach the model as events of this thread, so they are delivered after the engine
        // has been released.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(Thumbnails, ComeInTwoStagesUprightAndBounded)
{
    const CAbstractFileItemPtr item = add(makeRawFile("a.dng", {.width = 1200, .height = 800, .orientation = 6}));
    // Without HiResQuery the thumbnail rests at tsExifDone, which leaves time to look at the
    // preview alone.
    model.setThumbnailProcessingPermissions(CThumbnailsManager::ExifQuery);
    EXPECT_TRUE(paint(item).isNull());
    EXPECT_EQ(state(item), tsExifPending);
    ASSERT_TRUE(waitFor([&] { return state(item) == tsExifDone; }));
    const QImage preview = paint(item);

    model.setThumbnailProcessingPermissions(CThumbnailsManager::ExifQuery | CThumbnailsManager::HiResQuery);
    EXPECT_THAT(load(item), ElementsAre(tsHiResDone));
    const QImage rendering = paint(item);

    // Upright, the photo is 800 wide and 1200 high, so the height is the long side, on which the
    // bounds of 400 and 700 show.
    EXPECT_EQ(preview.height(), 400);
    EXPECT_EQ(rendering.height(), 700);
    EXPECT_EQ(data(item, PreviewSizeRole).toSize(), rendering.size());
    for (const QImage& image : {preview, rendering}) {
        const QColor topRight = image.pixelColor(image.width() - 20, 20);
        EXPECT_GT(topRight.red(), topRight.green() + 30) << "the red quadrant has been turned there";
    }
}

TEST_F(Thumbnails, AreDevelopedForAFileWithoutAPreview)
{
    const CAbstractFileItemPtr item = add(makeRawFile("a.dng", {.thumbnail = false}));
    EXPECT_THAT(load(item), ElementsAre(tsExifDone, tsHiResDone));
    EXPECT_FALSE(paint(item).isNull());
}

TEST_F(Thumbnails, ComeFromTheDiskCacheInOneStageUntilTheyAreErased)
{
    const QString path = makeRawFile("a.dng");
    load(add(path));
    // Empties the model but not the disk cache, so the next load has a kept rendering to find.
    model.clear();

    EXPECT_THAT(load(add(path)), ElementsAre(tsHiResDone));
    // With true the picture on disk goes as well, which is why both stages return below.
    model.removeEntryBySourcePath(QFileInfo(path), true);
    EXPECT_THAT(load(add(path)), ElementsAre(tsExifDone, tsHiResDone));
}

TEST_F(Thumbnails, MadeTheWayAnEarlierVersionMadeThemAreMadeAgain)
{
    // Such as the unmirrored pictures of mirrored photos.
    const QString path = makeRawFile("a.dng", {.orientation = 2});
    load(add(path));
    model.clear();
    CPebbleDiskCache& cache = CPebbleDiskCache::instance();
    auto info = cache.userData(QFileInfo(path)).value<CachedImageInfo>();
    ASSERT_EQ(info.making, CachedImageInfo::kMaking);
    info.making = 0;
    // The same picture goes back with nothing but `making` changed, so this number alone must
    // cause the new rendering.
    ASSERT_TRUE(cache.storeImage(cache.loadImage(QFileInfo(path)), QFileInfo(path), QVariant::fromValue(info)));

    EXPECT_THAT(load(add(path)), ElementsAre(tsExifDone, tsHiResDone));
    model.clear();
    EXPECT_THAT(load(add(path)), ElementsAre(tsHiResDone)) << "and then kept";
}

/// Photos of one burst, copied with their times, may differ in nothing that the cache compares but their names.
QString makePhoto(const QString& name, const QDateTime& modified, const DngSpec& spec = {})
{
    QFile photo(makeRawFile(name, spec));
    // The time is set once the contents are written, since a later write would change it again.
    // The file has to be open for this.
    EXPECT_TRUE(photo.open(QIODevice::ReadWrite) && photo.setFileTime(modified, QFileDevice::FileModificationTime));
    return photo.fileName();
}

TEST_F(Thumbnails, APhotoRenamedToTheNameOfAnotherShowsItsOwnPicture)
{
    const QDateTime modified = QDateTime::currentDateTime().addSecs(-60);
    const QString first = makePhoto("first.dng", modified);
    const QString second = makePhoto("second.dng", modified);
    const QString moved = QFileInfo(first).path() + "/moved.dng";
    // The file moves first and the model is told afterwards, as the entry has to follow a file
    // that is already at its new path.
    const auto rename = [&](const QString& from, const QString& to) {
        EXPECT_TRUE(QFile::rename(from, to));
        EXPECT_TRUE(model.renameEntryBySourcePath(from, to));
    };
    load(add(first));
    load(add(second));

    rename(first, moved);
    rename(second, first);
    // Now first.dng holds the second photo and second.dng a new one, both with the time under
    // which the cache knew other photos by these names.
    makePhoto("second.dng", modified);
    model.clear();

    // Neither takes over the picture that the cache kept under its name.
    for (const QString& path : {first, second})
        EXPECT_THAT(load(add(path)), ElementsAre(tsExifDone, tsHiResDone)) << path.toStdString();
}

TEST_F(Thumbnails, APhotoReplacedBehindTheProgramByAnotherOfItsTimeShowsItsOwnPicture)
{
    // As a tool that renumbers a shoot after culling leaves it, or a copy of another card's photo of that name.
    const QDateTime modified = QDateTime::currentDateTime().addSecs(-60);
    const std::pair<const char*, DngSpec> others[] = {
        {"another size", {.width = 256}},
        {"the same size", {.noise = 0.01, .seed = 2, .thumbnail = false}},
    };
    for (const auto& [name, other] : others) {
        SCOPED_TRACE(name);
        // Has the noise and the embedded preview, or lack of one, of its replacement. In the
        // second case just the seed differs, so the two files come out equally long.
        const QString path = makePhoto(QString(name) + ".dng", modified, {.noise = 0.01, .thumbnail = other.thumbnail});
        load(add(path));
        model.clear();

        const QString replacement = makePhoto(QString(name) + " replacement.dng", modified, other);
        // Checks the premise of each case. The std::string makes this a comparison of text, where
        // two char pointers would compare as addresses.
        ASSERT_EQ(QFileInfo(replacement).size() == QFileInfo(path).size(), name == std::string("the same size"));
        // Renaming keeps the modification time that makePhoto set. QFile::rename does not
        // overwrite, so the old file must go first.
        ASSERT_TRUE(QFile::remove(path) && QFile::rename(replacement, path));
        EXPECT_THAT(load(add(path)), ElementsAre(tsExifDone, tsHiResDone));
        model.clear();
    }
}

TEST_F(Thumbnails, AreNotLoadedForRowsThatLeaveTheScreenOrTheModel)
{
    const FileItemList items = addToModel(model, {makeRawFile("a.dng"), makeRawFile("b.dng"), makeRawFile("c.dng")});
    {
        // Holds all three requests in the queue, so that the first two are withdrawn before the
        // engine gets to them.
        const BusyEngine busy;
        for (const CAbstractFileItemPtr& item : items)
            paint(item);
        setOnScreen(items[0], false);
        model.removeRow(1);
    }
    load(items[2]);

    // The row falls back to tsExifDone instead of staying pending, which lets a later paint ask
    // again.
    EXPECT_EQ(state(items[0]), tsExifDone);
    // Outdated means that the disk cache has no valid picture for them, so neither was rendered.
    // The removed item is kept alive by the list.
    for (const CAbstractFileItemPtr& item : items.first(2))
        EXPECT_TRUE(CPebbleDiskCache::instance().isOutdated(QFileInfo(item->sourcePath())));

    // Back on screen, the row does not wait for a rendering.
    EXPECT_THAT(load(items[0]), ElementsAre(tsExifDone, tsHiResDone));
}

TEST_F(Thumbnails, RenderingsGiveWayToPreviewsAndStayOffWhenSwitchedOff)
{
    const FileItemList items = addToModel(model, {makeRawFile("a.dng"), makeRawFile("b.dng")});
    paint(items[0]);
    // Renderings are held off while previews load, so the permission has to be back before one can
    // be requested.
    ASSERT_TRUE(waitFor([&] {
        return state(items[0]) == tsExifDone
               && model.thumbnailProcessingPermissions().testFlag(CThumbnailsManager::HiResQuery);
    }));

    const BusyEngine busy;
    paint(items[0]);
    EXPECT_EQ(state(items[0]), tsHiResPending);
    // The request for a preview of the second row withdraws the queued rendering of the first,
    // which keeps showing its own preview.
    paint(items[1]);
    EXPECT_FALSE(paint(items[0]).isNull());
    EXPECT_EQ(state(items[0]), tsExifDone);

    model.setThumbnailProcessingPermissions({});
    // The spy is made after the change above, so a signal here would mean that the model had
    // switched renderings on again by itself.
    EXPECT_FALSE(QSignalSpy(&model, &CFileDataModel::thumbnailProcessingPermissionsHasChanged).wait(400));
}

TEST_F(Thumbnails, ShowTheOldPictureUntilThatOfANewOutputIsThere)
{
    const CAbstractFileItemPtr item = add(makeRawFile("a.dng"));
    load(item);
    // A flat blue scene, so that one pixel tells the new picture from the old one, which is red in
    // that corner.
    const QString blueRaw = makeRawFile("blue.dng", {.scene = flatScene({0.02f, 0.02f, 0.5f})});

    markProcessed(*item, makeOutputFile(blueRaw, Arvo::ExportType::Jpeg));
    EXPECT_EQ(state(item), tsOutOfDate);
    EXPECT_GT(paint(item).pixelColor(5, 5).red(), paint(item).pixelColor(5, 5).blue());

    load(item);
    EXPECT_LT(paint(item).pixelColor(5, 5).red(), paint(item).pixelColor(5, 5).blue());
}

TEST_F(Thumbnails, OfABrokenFileFailAndOfAMissingOneWaitForItsReturn)
{
    const FileItemList items = addToModel(model, {makeRawFile("broken.dng"), makeRawFile("missing.dng")});
    // Overwrites the photo before its first paint, so no valid thumbnail of it exists to fall back
    // on.
    writeFile(items[0]->sourcePath(), "no photo");
    load(items[0]);
    EXPECT_EQ(state(items[0]), tsFailed);

    QFile::remove(items[1]->sourcePath());
    paint(items[1]);
    // With renderings not yet permitted, the state checked after the next paint would stay the
    // same for any file and prove nothing.
    ASSERT_TRUE(waitFor([&] {
        return state(items[1]) == tsExifDone
               && model.thumbnailProcessingPermissions().testFlag(CThumbnailsManager::HiResQuery);
    }));
    paint(items[1]);
    EXPECT_EQ(state(items[1]), tsExifDone);

    makeRawFile("missing.dng");
    load(items[1]);
    EXPECT_EQ(state(items[1]), tsHiResDone);
}

TEST_F(Thumbnails, FadeInOnceAndOnlyOnScreen)
{
    const CAbstractFileItemPtr item = add(makeRawFile("a.dng"));
    // The paint starts the fade, so it has to come before the value is read. A value of 0 is the
    // start and 1 the finished picture.
    const auto fadeAfterPaint = [&] {
        paint(item);
        return data(item, ThumbnailAnimationValueRole).toDouble();
    };
    load(item);
    EXPECT_EQ(fadeAfterPaint(), 1);

    setOnScreen(item, true);
    EXPECT_EQ(fadeAfterPaint(), 0);
    // Leaving the screen cuts the fade short, and since it never reached its end, it begins anew
    // on return.
    setOnScreen(item, false);
    EXPECT_EQ(fadeAfterPaint(), 1);

    setOnScreen(item, true);
    EXPECT_EQ(fadeAfterPaint(), 0);
    // Once a fade has run to its end on screen, leaving and returning does not start another.
    ASSERT_TRUE(waitFor([&] { return fadeAfterPaint() == 1; }));
    setOnScreen(item, false);
    setOnScreen(item, true);
    EXPECT_EQ(fadeAfterPaint(), 1);
}
