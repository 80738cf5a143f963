/*
 * Checks the state behind the main preview: the geometry of zoom and pan, and the life of the
 * loaders that render the picture. A loader is created for a target of the agent, started on a
 * pool of one thread, and reports through previewCreated to the thread that runs the events.
 * Loaders are children of the info object, so an empty child list shows that they have been
 * deleted.
 */
#include "app/preview/MainPreviewInfo.h"

#include "support/Orientations.h"
#include "support/Photos.h"
#include "support/Saving.h"

#include <arvo/Agent.h>

#include <QSemaphore>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

TEST(MainPreviewInfo, FitsZoomsAboutAPointAndKeepsThePanInsideTheImage)
{
    MainPreviewInfo info;
    info.setFitToView();
    EXPECT_EQ(info.zoomFactor(), 1);

    info.setViewSize({200, 100});
    info.setFileInfo(makeRawFile("portrait.dng", {.width = 400, .height = 320, .orientation = 6}), {});
    info.setFitToView();
    // Upright the photo is 320 by 400, so the height decides: 100 / 400 = 0.25. The picture is
    // then 80 wide in a view of 200, and (80 - 200) / 2 = -60 centres it.
    EXPECT_EQ(info.zoomFactor(), 0.25);
    EXPECT_EQ(info.position(), QPointF(-60, 0));
    info.setMove({10, 10});
    EXPECT_FALSE(info.applyMove());

    // Image point (160, 120) lies under the anchor.
    info.setCustomZoom(2, {100, 30});
    // At a zoom of 2 that point is at (320, 240) in the picture; less the anchor (100, 30), this
    // leaves (220, 210).
    EXPECT_EQ(info.position(), QPointF(220, 210));
    info.setMove({-1000, 1000});
    EXPECT_TRUE(info.applyMove());
    // The picture measures 640 by 800 now, so y ends at 800 - 100 = 700 and x at 0.
    EXPECT_EQ(info.position(), QPointF(0, 700));
}

TEST(MainPreviewInfo, DeliversNothingOfAStoppedLoaderAndDeletesEveryLoader)
{
    MainPreviewInfo info;
    info.setViewSize({100, 80});
    info.setFileInfo(makeRawFile("a.dng"), {});
    Arvo::Target* target = info.agent()->AddTarget(Arvo::CorrectionMode::Corrected, {});

    QList<QSize> pictures;
    const auto create = [&] {
        ProcessingPreviewLoader* loader = info.createPreviewLoader(target, {}, {});
        QObject::connect(loader, &ProcessingPreviewLoader::previewCreated,
                         [&](const QPixmap& picture) { pictures << picture.size(); });
        return loader;
    };
    // The first is stopped before it starts, the second is cancelled after its run, and the third
    // is cancelled with true. One picture is expected from the three.
    ProcessingPreviewLoader *early = create(), *late = create(), *wanted = create();
    early->stop();
    info.startLoader(early);
    late->run();
    late->onCancelProcessingRequested(false);
    info.startLoader(late);
    wanted->onCancelProcessingRequested(true);
    info.startLoader(wanted);
    info.releaseImage();

    ASSERT_TRUE(eventually([&] { return info.findChildren<ProcessingPreviewLoader*>().isEmpty(); }));
    EXPECT_EQ(pictures, QList{QSize(100, 80)});
}

TEST(MainPreviewInfo, ShowsEachOrientationUpright)
{
    for (const auto& [orientation, upright] : kUprightQuadrantScenes) {
        SCOPED_TRACE(orientation);
        MainPreviewInfo info;
        // Orientations from 5 on exchange width and height, so the view is turned with them.
        info.setViewSize(orientation >= 5 ? QSize(128, 192) : QSize(192, 128));
        info.setFileInfo(makeRawFile(QString("%1.dng").arg(orientation), {.orientation = orientation}), {});
        Arvo::Target* target = info.agent()->AddTarget(Arvo::CorrectionMode::Corrected, {});

        ProcessingPreviewLoader* loader = info.createPreviewLoader(target, {}, {});
        QPixmap picture;
        QObject::connect(loader, &ProcessingPreviewLoader::previewCreated,
                         [&](const QPixmap& created) { picture = created; });
        info.startLoader(loader);
        ASSERT_TRUE(eventually([&] { return !picture.isNull(); }));
        EXPECT_EQ(quadrantsOf(picture.toImage()), upright);
    }
}

// A wait that sends only deferred deletions, as QTest::qWaitFor does, must not cost a finished loader its picture.
TEST(MainPreviewInfo, DeliversAPictureWhoseLoaderWasDueForDeletion)
{
    MainPreviewInfo info;
    info.setViewSize({100, 80});
    info.setFileInfo(makeRawFile("a.dng"), {});
    Arvo::Target* target = info.agent()->AddTarget(Arvo::CorrectionMode::Corrected, {});

    ProcessingPreviewLoader* loader = info.createPreviewLoader(target, {}, {});
    QList<QSize> pictures;
    QObject::connect(loader, &ProcessingPreviewLoader::previewCreated,
                     [&](const QPixmap& picture) { pictures << picture.size(); });
    info.startLoader(loader);

    // The pool has one thread, so the next loader starts once the first one's turn is over.
    ProcessingPreviewLoader* next = info.createPreviewLoader(target, {}, {});
    QSemaphore firstIsOver;
    // The slot must run directly in the pool's thread, because this thread is blocked in acquire
    // and would not handle a queued call.
    QObject::connect(
        next, &CQRunnableItem::started, next, [&] { firstIsOver.release(); }, Qt::DirectConnection);
    info.startLoader(next);
    firstIsOver.acquire();

    // No events have been handled since the first loader was started, so its picture is still
    // undelivered at this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(eventually([&] { return info.findChildren<ProcessingPreviewLoader*>().isEmpty(); }));
    EXPECT_EQ(pictures, QList{QSize(100, 80)});
}

} // namespace
