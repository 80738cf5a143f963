/*
 * Opens the photo viewer on raw files made for each test and reads from its pixels which picture
 * is on screen. Photos enter the lightbox's model through `addPhotos`, `process` gives one an
 * output of another colour, and `open` shows it and waits until nothing is being rendered. A test
 * that wants to act in the middle of a render calls `prepare` instead and settles later. Each
 * viewer has the lightbox's model, the film strip and a zoom level that outlives it. The last
 * tests use the preview render without a viewer.
 */
#include "Input.h"

#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/LocalDriveController.h"
#include "app/common/TextFormat.h"
#include "app/controls/ProgressPainter.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModel.h"
#include "app/viewer/DescriptionAfter.h"
#include "app/viewer/FilePreviewContainer.h"
#include "app/viewer/FilePreviewWidget.h"
#include "app/viewer/FilePreviewZoomLevel.h"
#include "app/viewer/FilmStripWidget.h"
#include "app/viewer/ImagePreviewLoader.h"
#include "app/viewer/NextPrevButton.h"
#include "app/viewer/SplittedPicture.h"
#include "app/viewer/ViewerBottomPanel.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Orientations.h"
#include "support/Photos.h"
#include "utils/core/LanguageManager.h"

#include <QAbstractButton>
#include <QGraphicsView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QThreadPool>

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

// Originals are red and outputs are not, so one pixel tells what is on screen.
constexpr SceneColor kRed{0.5f, 0.02f, 0.02f};
constexpr SceneColor kGreen{0.02f, 0.5f, 0.02f};
constexpr SceneColor kBlue{0.02f, 0.02f, 0.5f};

// Points in a viewer 1000 pixels wide. In a split view that is still divided in the middle, the
// first lies on the original and the second on the output.
constexpr QPoint kLeft(200, 200);
constexpr QPoint kRight(700, 200);

// Writes the comparisons down as text instead of passing them on. The methods appear as the
// numbers of their enumerators.
class Statistics : public TesmoMixpanelStatisticHandler
{
public:
    Statistics()
        : TesmoMixpanelStatisticHandler({}, qApp)
    {}

    void sendSlideComparison(SlideComparisonMethod method, quint64, quint64 moves, bool) override
    {
        events << QString("split %1, %2 moves").arg(static_cast<int>(method)).arg(moves);
    }
    void sendToggleComparison(ToggleComparisonMethod method, quint64) override
    {
        events << QString("toggle %1").arg(static_cast<int>(method));
    }

    QStringList events;
};

/// Before the members, which need the services of the test case.
struct PhotoServices
{
    PhotoServices()
    {
        startPhotoServices();
        applyApplicationLook();
    }
};

// The base class is constructed before the members, so the services run before the lightbox and
// the viewer are made.
class Viewer : public testing::Test, private PhotoServices
{
protected:
    Viewer()
    {
        lightbox.applyImageSorting(Utils::ImageSortingMode::Name, false);
        viewer->setFileController(&lightbox);
        viewer->filmStrip()->setModel(lightbox.filmStripModel(), &lightbox);
        viewer->resize(1000, 500);
        // The viewer merely asks to be shown or closed. Without these connections, preparing a
        // photo would open no window.
        QObject::connect(viewer.get(), &FilePreviewContainer::requestShow, viewer.get(), &QWidget::show);
        QObject::connect(viewer.get(), &FilePreviewContainer::requestClose, viewer.get(), &QWidget::hide);
    }

    // The zoom carries over from one viewer to the next, as from one photo to the next; closing it would end that.
    ~Viewer() override
    {
        // The viewer goes first, so nothing it still does can touch the shared zoom level after
        // its reset. A test may have destroyed it already, which does no harm here.
        viewer.reset();
        FilePreviewZoomLevel::instance().reset();
    }

    /// Taken a minute apart, in the order of their names.
    void addPhotos(int count, DngSpec spec = {})
    {
        QStringList paths;
        // Replaces whatever scene was passed, so that each original is red.
        spec.scene = flatScene(kRed);
        for (int i = 0; i < count; ++i) {
            // The minute is 10 + i, so 50 photos, up to 10:59, are the most that get valid times.
            spec.date = QString("2024:05:17 10:%1:00").arg(10 + i).toStdString();
            paths << makeRawFile(QString("photo_number_%1.dng").arg(10 + i), spec);
        }
        items = addToModel(*lightbox.fileModel(), paths);
        lightbox.selectAll(false);
    }

    QString process(int photo, SceneColor color = kBlue, Arvo::ExportType type = Arvo::ExportType::Jpeg)
    {
        const QString path = items[photo]->sourcePath() + (type == Arvo::ExportType::Jpeg ? ".jpg" : ".tif");
        // The output is rendered from another raw file with its own colour, not from the photo, so
        // original and output can be told apart. Its name is the photo's with a suffix, such as
        // photo_number_10.dng.jpg.
        makeOutputFile(makeRawFile("other/source.dng", {.scene = flatScene(color)}), type, path);
        markProcessed(*items[photo], path);
        return path;
    }

    /// Returns with the render under way.
    void prepare(int photo, bool split = false)
    {
        // A failed assertion in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(viewer->prepare(lightbox.indexForItem(items[photo]),
                                    split ? IPreviewInterface::ptCompareMenu : IPreviewInterface::ptSelectedImage,
                                    split));
    }

    void open(int photo, bool split = false)
    {
        prepare(photo, split);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer.get(), 120'000));
        settle();
    }

    /// Until nothing is being rendered and every result has been delivered.
    static void settle()
    {
        ASSERT_TRUE(eventually([] {
            // Results come as posted events. Deletions have to be asked for by their type, as the
            // plain call leaves them for the event loop.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A loader is a descendant of the application object for as long as it lives, so when
            // none is found no render is left.
            return !qApp->findChild<ImagePreviewLoader*>();
        }));
    }

    std::string colorAt(QPoint position) const
    {
        const QColor pixel = viewer->grab().toImage().pixelColor(position);
        // Greyish and dark pixels count as no picture, such as the background or an empty side.
        if (pixel.hsvSaturation() < 100 || pixel.value() < 50)
            return "none";
        // Adding 60 puts each colour in the middle of a third of the circle: red at 0 gives 60 /
        // 120 = 0, green 180 / 120 = 1 and blue 300 / 120 = 2. A red of 350 also comes to 0.
        return std::array{"red", "green", "blue"}[(pixel.hsvHue() + 60) % 360 / 120];
    }

    template <typename Widget = QAbstractButton>
    Widget* find(const char* name = "") const
    {
        // The page on screen is searched before the whole viewer, since another page can hold a
        // widget of the same name. Without a name, the type alone decides. The result is null if
        // nothing fits.
        Widget* onPage = page().findChild<Widget*>(*name ? QString(name) : QString());
        return onPage ? onPage : viewer->findChild<Widget*>(*name ? QString(name) : QString());
    }

    CFilePreviewWidget& page() const { return *viewer->currentPage(); }
    QWindow* window() const { return viewer->windowHandle(); }
    qsizetype shownPhoto() const
    {
        // Answers -1 when the viewer shows no photo.
        return items.indexOf(viewer->currentIndex().data(FileItemRole).value<CAbstractFileItemPtr>());
    }
    bool isBusy() const { return find<ARVO_Brisav4::ProgressPainter>()->isVisible(); }
    /// Whether the viewer shows that photo's original, rendered in full.
    testing::AssertionResult showsTheOriginalOf(qsizetype photo) const
    {
        // The photo is checked first, then the state, then the colour, so the message names the
        // earliest thing that went wrong.
        if (shownPhoto() != photo)
            return testing::AssertionFailure() << "photo " << shownPhoto() << " is shown";
        if (page().previewState() != CFilePreviewWidget::psFullPreview)
            return testing::AssertionFailure() << "its page is in state " << page().previewState();
        if (const std::string colour = colorAt(kRight); colour != "red")
            return testing::AssertionFailure() << "its page shows " << colour;
        return testing::AssertionSuccess();
    }
    void press(Qt::Key key) const { QTest::keyClick(viewer.get(), key); }

    QPointF imagePointAt(QPoint position, const char* viewName) const
    {
        const auto* view = find<QGraphicsView>(viewName);
        // Scene coordinates are places in the picture. Equal values before and after an action
        // mean that the same detail lies at both positions.
        return view->mapToScene(view->mapFrom(viewer.get(), position));
    }

    Statistics statistics;
    CLocalDriveController lightbox{nullptr};
    FileItemList items;
    // Declared last, so it goes before the lightbox it uses. The pointer lets a test destroy it
    // earlier.
    std::unique_ptr<FilePreviewContainer> viewer = std::make_unique<FilePreviewContainer>();
};

TEST_F(Viewer, ShowsAnUnprocessedPhotoWithItsFactsAndNoComparison)
{
    addPhotos(1);
    open(0);
    EXPECT_EQ(colorAt(kRight), "red");
    EXPECT_FALSE(isBusy());
    // photo_number_10 is cut after twelve characters.
    EXPECT_EQ(find<QLabel>("lbFileName")->text(), "photo_number...");
    EXPECT_EQ(find<QLabel>("lbISOLevel")->text(), "ISO 200");
    EXPECT_FALSE(find("splitViewButton")->isEnabled());
    EXPECT_EQ(find("compareButton")->toolTip(), "Toggle view is only available for processed images");

    press(Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(viewer->currentIndex().isValid());
}

// The bar counts the characters as they are read: a cut between the two halves of an emoji, or between a letter and its
// accent or a flag's two letters, leaves a sign of no character.
TEST(ViewerBottomPanel, ShortensALongNameAfterItsTwelfthCharacter)
{
    const QString sunrise = QString::fromUtf8("\U0001F305");
    const QString accented = QString::fromUtf8("e\u0301");
    const QString flag = QString::fromUtf8("\U0001F1EF\U0001F1F5");
    // The seven suns make 8 characters but 15 UTF-16 units, so counting units would cut a name
    // that fits. After the eleven letters up to k, the accented letter or the flag is the twelfth
    // character and has to stay whole.
    const std::vector<std::pair<QString, QString>> cases{
        {"photo_number", "photo_number"},
        {"photo_number1", "photo_number..."},
        {"a" + sunrise.repeated(7), "a" + sunrise.repeated(7)},
        {"a" + sunrise.repeated(12), "a" + sunrise.repeated(11) + "..."},
        {"abcdefghijk" + accented + "z", "abcdefghijk" + accented + "..."},
        {"abcdefghijk" + flag + "z", "abcdefghijk" + flag + "..."},
    };
    QStandardItemModel model(1, 1);
    ViewerBottomPanel panel(nullptr);
    for (const auto& [name, shown] : cases) {
        // The panel takes the name from the path alone and leaves out folder and suffix, so one
        // cell with that role is enough.
        model.setData(model.index(0, 0), "/photos/" + name + ".dng", ImagePathRole);
        panel.updateImageInfo(model.index(0, 0), {});
        EXPECT_EQ(panel.findChild<QLabel*>("lbFileName")->text(), shown) << name.toStdString();
    }
}

TEST_F(Viewer, WritesTheShootingDateInTheLanguageOfTheMoment)
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguages();
    addPhotos(1);
    open(0);
    EXPECT_EQ(find<QLabel>("lbShootDate")->text(), "17 May 2024 10:10:00");
    for (const auto& [language, date] : {std::pair(LanguageId::German, "17. Mai 2024 10:10:00"),
                                         std::pair(LanguageId::Japanese, "2024年5月17日 10:10:00")}) {
        languages.changeLanguage(languages.getLanguageIndexFromId(int(language)));
        // Delivers the change of language to the widgets. The label must then be rewritten without
        // the photo being opened again.
        QCoreApplication::processEvents();
        EXPECT_EQ(find<QLabel>("lbShootDate")->text(), QString(date));
    }
}

// The main window gives way to a small screen, as at twice the size on one 1600 pixels wide, and so the viewer to less
// than the width of its bar, where the gaps between the facts took the room of the shooting date's day and seconds.
TEST_F(Viewer, ANarrowBarGivesUpItsGapsBeforeAnyOfItsTexts)
{
    addPhotos(1);
    process(0);
    open(0);
    // Otherwise the viewer's own minimum would stop the resize below.
    viewer->setMinimumSize(1, 1);
    viewer->resize(700, 500);
    // Lays the bar out at once, so the widths below are those for 700 pixels.
    viewer->layout()->activate();
    for (const char* name : {"lbFileName", "lbShootDate", "lbFileSizeInfo", "lbISOLevel", "lbExposureTime",
                             "lbAperture", "filePreviewSelectionLabel"}) {
        const auto* label = find<QLabel>(name);
        // A label narrower than its size hint would have its text cut.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << ": " << label->text().toStdString();
    }
}

TEST_F(Viewer, ShowsTheResultWhenThePhotoOnScreenHasBeenProcessed)
{
    addPhotos(1);
    open(0);
    process(0);
    // The photo has been opened without an output before, so what was loaded then must not be
    // shown again. The line is at 500, with the original at 400 and the output at 600.
    open(0, true);
    EXPECT_EQ(colorAt({400, 200}), "red");
    EXPECT_EQ(colorAt({600, 200}), "blue");
    EXPECT_THAT(find<QLabel>("lbFileSizeInfo")->toolTip().toStdString(),
                testing::MatchesRegex("RAW [0-9.]+ KB \\+ JPEG [0-9.]+ KB"));
}

TEST_F(Viewer, TheSplitLineFollowsItsGripAndCarriesOverToTheNextPhoto)
{
    addPhotos(3);
    process(0);
    process(1, kGreen);
    open(0, true);
    EXPECT_EQ(find("compareButton")->toolTip(), "Exit split view to access toggle view");

    const auto grip = [this] {
        // The name is on more than one button of the page, and the last found is the grip that is
        // dragged here.
        const QList<QAbstractButton*> grips = page().findChildren<QAbstractButton*>("SplitViewRotateButton");
        return grips.last()->mapTo(viewer.get(), QPoint(17, 17));
    };
    const QPoint start = grip();
    // A press and release on the spot must not shift the line.
    QTest::mouseClick(window(), Qt::LeftButton, {}, start);
    EXPECT_EQ(grip(), start);
    drag(*viewer, start, {400, start.y()});
    EXPECT_EQ(grip().x(), 400);
    // Measured closely on either side of the line at 400, and at a height away from the grip.
    EXPECT_EQ(colorAt({397, 100}), "red");
    EXPECT_EQ(colorAt({402, 100}), "blue");

    press(Qt::Key_Right);
    settle();
    EXPECT_EQ(colorAt({397, 100}), "red");
    EXPECT_EQ(colorAt({402, 100}), "green");

    press(Qt::Key_Right);
    // The third photo has no output, so there is nothing to compare and the split view ends.
    EXPECT_FALSE(page().isSplittedMode());
    // The click without a move counts as a release too.
    EXPECT_THAT(statistics.events, ElementsAre("split 2, 2 moves", "split 5, 0 moves"));
}

TEST_F(Viewer, FetchesTheOriginalOfAPhotoThatWasRenderedWhileTheUserWasElsewhere)
{
    addPhotos(2);
    process(0);
    process(1);
    open(1, true);
    // Left and right follow without a pause, so photo 0 is left while its pictures are still being
    // made. On the return its original must be there as well as its output.
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    settle();
    press(Qt::Key_Left);
    settle();
    EXPECT_EQ(shownPhoto(), 0);
    EXPECT_EQ(colorAt({400, 200}), "red");
    EXPECT_FALSE(isBusy());
}

TEST_F(Viewer, ShowsTheOriginalWhileAButtonOrBothKeysAreHeld)
{
    addPhotos(1);
    process(0);
    open(0);
    // Original while held, output again after release. The colour is read at once, so neither
    // change may wait for a render.
    const auto expectHeld = [this](const auto& hold, const auto& release) {
        hold();
        EXPECT_EQ(colorAt(kRight), "red");
        release();
        EXPECT_EQ(colorAt(kRight), "blue");
    };
    const auto holdKeys = [this] { QTest::keyPress(window(), Qt::Key_D, Qt::ControlModifier); };

    expectHeld([this] { QTest::mousePress(find("compareButton"), Qt::LeftButton); },
               [this] { QTest::mouseRelease(find("compareButton"), Qt::LeftButton); });
    expectHeld(holdKeys, [this] { QTest::keyRelease(window(), Qt::Key_D, Qt::ControlModifier); });
    expectHeld([this] { QTest::mousePress(window(), Qt::MiddleButton, {}, kRight); },
               [this] { QTest::mouseRelease(window(), Qt::MiddleButton, {}, kRight); });

    // Ctrl let go first: the original stays until Ctrl+D is let go together.
    holdKeys();
    QTest::keyRelease(window(), Qt::Key_Control, Qt::ControlModifier);
    QTest::keyRelease(window(), Qt::Key_D);
    EXPECT_EQ(colorAt(kRight), "red");
    // A new press of both keys and a proper release end the state. The two presses count as one
    // comparison, hence a single second "toggle 2" below.
    expectHeld(holdKeys, [this] { QTest::keyRelease(window(), Qt::Key_D, Qt::ControlModifier); });
    EXPECT_THAT(statistics.events, ElementsAre("toggle 1", "toggle 2", "toggle 3", "toggle 2"));
}

TEST_F(Viewer, InTheSplitViewTheKeysChangeNothing)
{
    addPhotos(1);
    process(0);
    open(0, true);
    const auto* caption = find<QWidget>("comparisonModeWidget");
    ASSERT_FALSE(caption->isVisible());
    // The whole picture is compared, since a change anywhere during the hold would be one too
    // many.
    const QImage before = viewer->grab().toImage();

    QTest::keyPress(window(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(caption->isVisible());
    EXPECT_EQ(viewer->grab().toImage(), before);
    QTest::keyRelease(window(), Qt::Key_D, Qt::ControlModifier);

    EXPECT_FALSE(caption->isVisible());
    EXPECT_TRUE(page().isSplittedMode());
    EXPECT_EQ(colorAt(kRight), "blue");
    EXPECT_EQ(find("compareButton")->toolTip(), "Exit split view to access toggle view");
    EXPECT_TRUE(statistics.events.filter("toggle").isEmpty());
}

TEST_F(Viewer, AnOriginalThatCannotBeLoadedLeavesNoBusyOverlayAndNothingInItsPlace)
{
    addPhotos(1);
    process(0);
    // The thumbnail, which the page shows until the pictures arrive, is the output's.
    lightbox.setActive(true);
    const QModelIndex cell = lightbox.indexForItem(items[0]);
    // Each round asks for the decoration, as a view that paints the cell does, and drops it. The
    // state role tells when the large thumbnail is there.
    ASSERT_TRUE(eventually([&] {
        cell.data(Qt::DecorationRole);
        return cell.data(ThumbnailStateRole).toInt() == tsHiResDone;
    }));
    // A new file in its place: a reader that still has the photo mapped would end the process on a file cut short.
    ASSERT_TRUE(QFile::remove(items[0]->sourcePath()));
    writeFile(items[0]->sourcePath(), "damaged");
    open(0);
    find("splitViewButton")->click();
    settle();
    EXPECT_FALSE(isBusy());
    // The place of the original stays empty: the thumbnail shows the output and would pass for the
    // original here.
    EXPECT_EQ(colorAt({300, 200}), "none");
    EXPECT_EQ(colorAt({700, 200}), "blue");

    find("splitViewButton")->click();
    // The same must hold for the single picture while the button is held.
    QTest::mousePress(find("compareButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(colorAt(kRight), "none");
    QTest::mouseRelease(find("compareButton"), Qt::LeftButton);
}

TEST_F(Viewer, LaysTheThumbnailOutAtThePhotosSizeUntilTheRenderArrives)
{
    // Larger than the thumbnails' bound, which a render for the cache is scaled to; turned upright by the viewer.
    addPhotos(1, {.width = 1500, .height = 1000, .orientation = 6});
    lightbox.setActive(true);
    const QModelIndex cell = lightbox.indexForItem(items[0]);
    ASSERT_TRUE(eventually([&] {
        cell.data(Qt::DecorationRole);
        return cell.data(ThumbnailStateRole).toInt() == tsHiResDone;
    }));
    // With a thumbnail of full height the checks below would prove nothing.
    ASSERT_LT(cell.data(Qt::DecorationRole).value<QPixmap>().height(), 1500);

    // The render is still under way, so the scene holds the thumbnail, laid out at 1000 by 1500
    // because orientation 6 swaps the sides. The size must not change when the render takes its
    // place, or the picture would jump.
    prepare(0);
    const QGraphicsScene* scene = find<QGraphicsView>("graphicsView")->scene();
    EXPECT_EQ(scene->sceneRect().size().toSize(), QSize(1000, 1500));
    settle();
    EXPECT_EQ(page().previewState(), CFilePreviewWidget::psFullPreview);
    EXPECT_EQ(scene->sceneRect().size().toSize(), QSize(1000, 1500));
}

TEST_F(Viewer, SaysSoWhenThePictureCannotBeRendered)
{
    addPhotos(1);
    // The photo is marked as processed first and its output spoilt afterwards, so the viewer tries
    // to show it and fails.
    writeFile(process(0), "damaged");
    open(0, true);
    EXPECT_EQ(page().previewState(), CFilePreviewWidget::psUnavailable);
    EXPECT_FALSE(find("splitViewButton")->isEnabled());
    EXPECT_FALSE(isBusy());
}

TEST_F(Viewer, ShowsOnlyTheFileThatTheCaptionNames)
{
    addPhotos(1);
    const QString tiff = process(0, kGreen, Arvo::ExportType::Tiff);
    process(0);
    open(0);
    auto* caption = find<DescriptionAfter>("singlePictureDescriptionAfter");
    // The original, the TIFF and the JPEG. The JPEG was recorded last and is the one shown at
    // first.
    ASSERT_EQ(caption->count(), 3);
    EXPECT_EQ(colorAt(kRight), "blue");

    // The first choice has been rendered, but not delivered, when the second is made.
    caption->selectFile(QFileInfo(tiff));
    // Waits for the worker threads without running the event loop, so the result for the TIFF is
    // finished but still undelivered.
    QThreadPool::globalInstance()->waitForDone();
    caption->setCurrentIndex(0);
    QStringList shown;
    // Notes the colour at each change of state. A late TIFF would add an entry or make one green.
    QObject::connect(&page(), &CFilePreviewWidget::previewStateChanged, caption,
                     [&] { shown << QString::fromStdString(colorAt(kRight)); });
    settle();
    EXPECT_THAT(shown, ElementsAre("red"));
    // The lambda would go on writing to the list during the steps below.
    page().disconnect(caption);

    // The split view's caption does not list the original.
    find("splitViewButton")->click();
    settle();
    // Either output may be the one on the right, but the picture has to agree with the path that
    // the page names.
    EXPECT_EQ(colorAt(kRight), page().afterImagePath() == tiff ? "green" : "blue");
}

TEST_F(Viewer, FinishesARenderThatWasInterruptedByHidingTheWindow)
{
    addPhotos(1);
    prepare(0);
    // Hiding breaks the render off, and settling then finds nothing more to wait for. Showing the
    // viewer again has to start it anew, which the busy overlay tells.
    viewer->hide();
    settle();
    viewer->show();
    EXPECT_TRUE(isBusy());
    settle();
    EXPECT_TRUE(page().isFullPreviewShown());
}

TEST_F(Viewer, ZoomsAboutThePointerPansAndKeepsThePlaceOnTheNextPhoto)
{
    addPhotos(2, {.width = 1500, .height = 560});
    for (const CAbstractFileItemPtr& item : std::as_const(items))
        markProcessed(*item, makeOutputFile(item->sourcePath(), Arvo::ExportType::Jpeg));

    // The same steps for the single picture and for the split view, where two views have to move
    // together.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        const char* view = split ? "afterGraphicsView" : "graphicsView";
        open(0, split);
        EXPECT_FALSE(find("fitToViewButton")->isEnabled());

        const QPointF anchor = imagePointAt(kRight, view);
        for (int notch = 0; notch < 6; ++notch)
            turnWheel(*viewer, kRight, {0, 120});
        EXPECT_EQ(page().zoomController().zoom(), 140);
        // The detail under the pointer stays there but for a few units of rounding.
        EXPECT_LT((imagePointAt(kRight, view) - anchor).manhattanLength(), 4);

        const QPointF grabbed = imagePointAt(kLeft, view);
        drag(*viewer, kLeft, kLeft + QPoint(70, -30));
        // The detail that was grabbed has moved with the pointer, 70 to the right and 30 up.
        EXPECT_EQ(imagePointAt(kLeft + QPoint(70, -30), view), grabbed);

        press(Qt::Key_Right);
        settle();
        // The next photo has the same size, so zoom and place carry over to the very same point.
        EXPECT_EQ(imagePointAt(kLeft + QPoint(70, -30), view), grabbed);
        viewer->resize(viewer->size() + QSize(40, 0));
        if (split) {
            // After a change of width, both halves must still show the same detail at one place.
            EXPECT_EQ(imagePointAt(kLeft, "beforeGraphicsView"), imagePointAt(kLeft, view));
        }
        viewer->resize(viewer->size() - QSize(40, 0));
        // Closing resets the zoom, so the second round starts fitted to the view as well.
        viewer->returnToFB();
    }
    // Dragging starts with a press and ends with a release, but must not count as a click that
    // selects.
    EXPECT_FALSE(lightbox.hasSelection());
}

TEST_F(Viewer, AClickSelectsAndADoubleClickZoomsToThatPoint)
{
    addPhotos(1, {.width = 2000, .height = 760});
    open(0);
    const QPoint spot(600, 170);
    const QPointF clicked = imagePointAt(spot, "graphicsView");
    // Sent to the widget, so that no timer can run between the two clicks.
    QWidget* picture = viewer->childAt(spot);
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->mapFrom(viewer.get(), spot));
    QTest::mouseDClick(picture, Qt::LeftButton, {}, picture->mapFrom(viewer.get(), spot));
    // At 100 percent the button for it has nothing left to do and is disabled.
    ASSERT_TRUE(eventually([this] { return !find("zoom100Button")->isEnabled(); }));
    // The point that was clicked is now in the middle of the page.
    EXPECT_LT((imagePointAt(page().rect().center(), "graphicsView") - clicked).manhattanLength(), 4);
    // The first click of the pair must not have selected the photo.
    EXPECT_FALSE(lightbox.hasSelection());

    QTest::mouseClick(window(), Qt::LeftButton, {}, kLeft);
    // A single click takes effect only after the time in which a second one could follow, so the
    // result is waited for.
    ASSERT_TRUE(eventually([this] { return lightbox.hasSelection(); }));
    EXPECT_TRUE(page().isSelected());
}

// The menu opens a moment after the click, by when the arrow keys may have moved on: it would then select another
// photo and offer to remove or rename that one.
TEST_F(Viewer, OpensItsMenuOnlyOnThePhotoThatWasRightClicked)
{
    using namespace std::chrono_literals;
    addPhotos(2);
    open(0);
    bool menuOpened = false;
    // Stays in place through both right clicks, since the first must open no menu. The second one
    // then uses it.
    onNextModal([&menuOpened](QWidget& menu) {
        menuOpened = true;
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QWidget* picture = viewer->childAt(kLeft);
    QTest::mouseClick(picture, Qt::RightButton, {}, picture->mapFrom(viewer.get(), kLeft));
    // Turns the page at once, before the menu's delay is over.
    press(Qt::Key_Right);
    ASSERT_EQ(shownPhoto(), 1);
    // Started after the menu's delay, and so ending after it.
    QEventLoop afterTheDelay;
    QTimer::singleShot(300ms, &afterTheDelay, &QEventLoop::quit);
    afterTheDelay.exec();
    EXPECT_FALSE(menuOpened);
    EXPECT_FALSE(lightbox.hasSelection());

    // Another page is on screen now, so the widget under the point is looked up again.
    picture = viewer->childAt(kLeft);
    QTest::mouseClick(picture, Qt::RightButton, {}, picture->mapFrom(viewer.get(), kLeft));
    ASSERT_TRUE(eventually([&menuOpened] { return menuOpened; }));
    EXPECT_TRUE(page().isSelected());
}

TEST_F(Viewer, SwipesAndEdgeButtonsTurnThePagesWhileThereIsANeighbour)
{
    addPhotos(3);
    open(0);
    const auto swipeToNext = [this] {
        for (int notch = 0; notch < 3; ++notch)
            turnWheel(*viewer, kRight, {-120, 0});
    };
    swipeToNext();
    EXPECT_EQ(shownPhoto(), 1);
    // The page has come to rest at the left edge and isn't left partly swiped.
    EXPECT_EQ(page().x(), 0);

    settle();
    // Enlarged, the picture takes sideways scrolling for itself, and the page stays.
    page().onZoomPlus();
    swipeToNext();
    EXPECT_EQ(shownPhoto(), 1);

    const QPoint edge(960, 200);
    QCursor::setPos(viewer->mapToGlobal(edge));
    QTest::mouseMove(window(), edge);
    // The point hits a child of the edge button, so its parent is the button to check.
    const QWidget* band = viewer->childAt(edge)->parentWidget();
    ASSERT_TRUE(qobject_cast<const CNextPrevButton*>(band));
    QTest::mouseClick(window(), Qt::LeftButton, {}, edge);
    EXPECT_EQ(shownPhoto(), 2);
    // Photo 2 is the last, so the button for the next one goes.
    EXPECT_FALSE(band->isVisible());
}

TEST_F(Viewer, OffersNoWayTowardsPhotosWhoseFilesAreGone)
{
    addPhotos(3);
    // Only the file is gone; the photo is still in the lightbox's model, so the viewer has to look
    // at the disk.
    QFile::remove(items[2]->sourcePath());
    open(1);

    const auto bandShownAt = [this](QPoint edge) {
        QCursor::setPos(viewer->mapToGlobal(edge));
        QTest::mouseMove(window(), edge);
        const QWidget* band = viewer->childAt(edge);
        // No child at the point counts as no button.
        return band && qobject_cast<const CNextPrevButton*>(band->parentWidget());
    };
    EXPECT_TRUE(bandShownAt({40, 200}));
    EXPECT_FALSE(bandShownAt({960, 200}));
    press(Qt::Key_Right);
    EXPECT_EQ(shownPhoto(), 1);
}

TEST_F(Viewer, LeavesSidewaysScrollingToOtherWindowsWhileItIsAway)
{
    addPhotos(2);
    open(0);
    viewer->hide();
    QScrollBar other(Qt::Horizontal);
    other.setRange(0, 1000);
    other.resize(200, 20);
    other.show();
    // The hidden viewer must let the event through to the scroll bar.
    turnWheel(other, {100, 10}, {-120, 0});
    EXPECT_GT(other.value(), 0);

    viewer->show();
    // Shown again, it must take up swiping again.
    for (int notch = 0; notch < 3; ++notch)
        turnWheel(*viewer, kRight, {-120, 0});
    EXPECT_EQ(shownPhoto(), 1);
}

TEST_F(Viewer, FollowsDeletionsAndClosesAfterTheLast)
{
    addPhotos(4);
    open(0);
    QFile::remove(items[1]->sourcePath());
    press(Qt::Key_Right);
    // The file of photo 1 is missing, so one key press goes straight on to photo 2.
    EXPECT_EQ(shownPhoto(), 2);

    const auto remove = [this](const QList<int>& photos) {
        for (const int photo : photos)
            lightbox.select(true, lightbox.indexForItem(items[photo]));
        lightbox.removeSelectedItems();
        // The viewer has to be told after the lightbox has changed. `items` keeps the removed
        // photos, so their numbers stay valid.
        viewer->invalidate();
    };
    remove({1});
    // Removing a photo that is not on screen turns no page.
    EXPECT_EQ(shownPhoto(), 2);
    remove({2});
    // Without photo 2 the viewer goes back to photo 0 and not on to photo 3.
    EXPECT_EQ(shownPhoto(), 0);
    settle();
    remove({0, 3});
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(page().hasAfterImage());
}

TEST_F(Viewer, ShowsPhotosThatWereRenamedWhileItWasOpen)
{
    addPhotos(2);
    open(0);
    for (const CAbstractFileItemPtr& item : std::as_const(items)) {
        const QFileInfo from(item->sourcePath());
        // The old path is kept in `from`, since both the file and the model's entry are looked up
        // by it.
        const QString to = from.absolutePath() + "/renamed_" + from.fileName();
        ASSERT_TRUE(QFile::rename(from.filePath(), to));
        lightbox.fileModel()->renameEntryBySourcePath(from.filePath(), to);
    }
    EXPECT_EQ(find<QLabel>("lbFileName")->toolTip(), "renamed_photo_number_10");
    press(Qt::Key_Right);
    settle();
    // The picture can only come from the new name, as the old file no longer exists.
    EXPECT_TRUE(showsTheOriginalOf(1));
}

TEST_F(Viewer, TurnsToTheResultOfANeighbourProcessedWhileItWaitedBeside)
{
    addPhotos(3);
    open(1);
    // Both neighbours get an output after photo 1 is open, so whatever their pages hold by now is
    // out of date.
    process(0, kGreen);
    process(2);
    press(Qt::Key_Right);
    settle();
    EXPECT_EQ(colorAt(kRight), "blue");
    EXPECT_EQ(page().afterDescriptionText(), "photo_number_12.dng.jpg");

    // Its output gone, the photo is shown as the raw file that it still is.
    press(Qt::Key_Left);
    settle();
    QFile::remove(items[0]->processedPath());
    press(Qt::Key_Left);
    settle();
    // Photo 0 is still marked as processed, but its output is missing, so the original is shown in
    // full.
    EXPECT_TRUE(showsTheOriginalOf(0));
}

TEST_F(Viewer, ShowsTheResultThatWasWrittenAgainWhileThePhotoWaitedBeside)
{
    addPhotos(2);
    const QString output = process(0);
    open(0);
    EXPECT_EQ(colorAt(kRight), "blue");
    press(Qt::Key_Right);
    settle();

    // Processed again with overwriting: the same file holds another picture.
    makeOutputFile(makeRawFile("other/again.dng", {.scene = flatScene(kGreen)}), Arvo::ExportType::Jpeg, output);
    // The path is the same as before, so a picture kept by path alone would still be blue.
    markProcessed(*items[0], output);
    press(Qt::Key_Left);
    settle();
    EXPECT_EQ(colorAt(kRight), "green");
}

TEST_F(Viewer, LeavesItsKeysToAnOpenList)
{
    addPhotos(1);
    open(0);
    find<QComboBox>("zoomCombobox")->showPopup();
    // Without the open list, Down would fold the film strip and Escape would close the viewer.
    QTest::keyClick(window(), Qt::Key_Down);
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_TRUE(viewer->filmStrip()->isVisible());
}

TEST_F(Viewer, RemembersThatTheFilmStripIsFolded)
{
    addPhotos(1);
    open(0);
    const double zoom = page().zoomController().zoom();
    press(Qt::Key_Down);
    // The page gains the strip's height, so a picture fitted to it grows.
    EXPECT_GT(page().zoomController().zoom(), zoom);
    // A second viewer shows that the choice is kept outside the first one.
    EXPECT_TRUE(FilePreviewContainer().filmStrip()->isHidden());
    press(Qt::Key_Up);
    EXPECT_FALSE(FilePreviewContainer().filmStrip()->isHidden());
}

TEST_F(Viewer, SurvivesFastPagingAndBeingClosedOrDestroyedInMidRender)
{
    constexpr int kCount = 50;
    addPhotos(kCount);
    const QString output = process(0);
    for (int photo = 1; photo < kCount; ++photo) {
        const QString copy = items[photo]->sourcePath() + ".jpg";
        // Each photo needs an output file of its own, but the content may be the same.
        QFile::copy(output, copy);
        markProcessed(*items[photo], copy);
    }
    lightbox.setActive(true);
    open(0, true);
    for (int photo = 1; photo < kCount; ++photo) {
        press(Qt::Key_Right);
        // One short turn of the event loop per page starts work without waiting for it, so the
        // renders overlap.
        QCoreApplication::processEvents();
    }
    settle();
    // Late results of the pages passed by must not replace those of the last photo.
    EXPECT_EQ(shownPhoto(), kCount - 1);
    EXPECT_EQ(colorAt({400, 200}), "red");
    EXPECT_EQ(colorAt({600, 200}), "blue");

    prepare(10, true);
    viewer->returnToFB();
    settle();
    // Closed in mid-render, the page must not take the picture that arrives afterwards.
    EXPECT_FALSE(page().hasAfterImage());

    prepare(20, true);
    viewer.reset();
    // Needs no viewer. A render that still ended in the destroyed one would crash here.
    settle();
}

TEST(ImagePreviewLoader, ShowsEachOrientationUpright)
{
    for (const auto& [orientation, upright] : kUprightQuadrantScenes) {
        SCOPED_TRACE(orientation);
        PreviewRender render;
        // Connected before the start, so the signal can't be missed.
        QSignalSpy created(&render, &PreviewRender::previewCreated);
        render.start(makeRawFile(QString("%1.dng").arg(orientation), {.orientation = orientation}),
                     Arvo::CorrectionMode::Corrected);
        ASSERT_TRUE(created.wait(120'000));
        // Compares the four quadrants, which tells turned and mirrored pictures apart.
        EXPECT_EQ(quadrantsOf(created[0][0].value<QPixmap>().toImage()), upright);
    }
}

TEST(ImagePreviewLoader, ScalesADigitallyZoomedOriginalToItsOutput)
{
    const QString zoomed = makeRawFile("zoomed.dng", {.orientation = 6, .digitalZoom = 2});
    const QString output = makeRawFile("output.dng", {.width = 300, .height = 200, .orientation = 6});
    PreviewRender render;
    QSignalSpy created(&render, &PreviewRender::previewCreated);
    render.start(zoomed, Arvo::CorrectionMode::Corrected, output);
    ASSERT_TRUE(created.wait(120'000));
    // The output is 300 by 200 and stands upright at 200 by 300. The original takes that size, so
    // the two cover each other in a comparison.
    EXPECT_EQ(created[0][0].value<QPixmap>().size(), QSize(200, 300));
}

} // namespace
