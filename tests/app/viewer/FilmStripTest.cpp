/*
 * Shows the film strip on the model of a real lightbox and sends it clicks, a menu request and
 * pointer moves. The strip keeps a current photo of its own and reports clicks as signals, but the
 * selection belongs to the lightbox and reaches the strip when it is synchronised. `show` has to
 * run first in each test, since it fills the model and waits for the window that the mouse events
 * go to.
 */
#include "Input.h"

#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/LocalDriveController.h"
#include "app/viewer/FilmStripView.h"
#include "app/viewer/FilmStripViewDelegate.h"
#include "app/viewer/FilmStripWidget.h"
#include "support/Modal.h"
#include "support/Photos.h"

#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>

using namespace TestSupport;

namespace {

class FilmStrip : public testing::Test
{
protected:
    static void SetUpTestSuite() { startPhotoServices(); }

    void show(int count)
    {
        QStringList paths;
        // Numbers from 10 on have two digits, so sorting by name keeps the order of creation and
        // `items[i]` is the photo at row i.
        for (int i = 0; i < count; ++i)
            paths << makeRawFile(QString("%1.dng").arg(10 + i));
        lightbox.applyImageSorting(Utils::ImageSortingMode::Name, false);
        items = addToModel(*lightbox.fileModel(), paths);
        lightbox.selectAll(false);
        strip.setModel(lightbox.filmStripModel(), &lightbox);
        strip.resize(500, CFilmStripWidget::kHeight);
        strip.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    }

    /// In the strip's coordinates.
    QRect cell(int row) const
    {
        // visualRect answers in the viewport's coordinates. The viewport's position is added for
        // events sent to the window.
        return view->visualRect(view->model()->index(row, 0)).translated(view->viewport()->pos());
    }

    CLocalDriveController lightbox{nullptr};
    FileItemList items;
    // Declared after the lightbox, whose model it shows, and so destroyed before it.
    CFilmStripWidget strip;
    CFilmStripView* view = strip.findChild<CFilmStripView*>();
};

TEST_F(FilmStrip, CentresItsPhotosAndTellsAnAbsentOneFromTheFirst)
{
    show(3);
    // Three cells of 72 pixels take 216 of the 500, which leaves 142 on the left.
    EXPECT_EQ(cell(0).left(), (500 - 3 * 72) / 2);
    EXPECT_EQ(strip.firstItem(), items[0]);
    EXPECT_EQ(strip.rowOfItem(items[0]), 0);
    // An absent photo gives no value, because 0 would mean the first row.
    EXPECT_EQ(strip.rowOfItem(makeRawItem("stranger.dng")), std::nullopt);

    strip.setModel(nullptr, nullptr);
    EXPECT_TRUE(strip.firstItem().isNull());
}

TEST_F(FilmStrip, AClickMovesTheFrameUnlessItHitsTheSquareAndOnlyTheLightboxSelects)
{
    show(3);
    const QSignalSpy clicked(&strip, &CFilmStripWidget::itemClicked);
    QTest::mouseClick(strip.windowHandle(), Qt::LeftButton, {}, cell(1).center());
    // The square reports true and leaves the frame on row 1, where the first click has put it.
    QTest::mouseClick(strip.windowHandle(), Qt::LeftButton, {},
                      CFilmStripViewDelegate::selectionSquare(cell(2)).center());

    ASSERT_EQ(clicked.size(), 2);
    EXPECT_EQ(clicked[0], (QVariantList{QVariant::fromValue(items[1]), false}));
    EXPECT_EQ(clicked[1], (QVariantList{QVariant::fromValue(items[2]), true}));
    EXPECT_EQ(strip.getSelectedItemIndex().row(), 1);
    EXPECT_FALSE(view->selectionModel()->hasSelection());

    lightbox.select(true, lightbox.indexForItem(items[2]));
    // The lightbox's selection is copied here; until then the strip's own selection is empty.
    strip.syncSelection();
    EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{view->model()->index(2, 0)});
}

TEST_F(FilmStrip, ItsMenuActsOnThePhotoUnderThePointer)
{
    show(3);
    strip.setIsShowContextMenu(true);
    const QSignalSpy pasted(&strip, &CFilmStripWidget::pasteAllProcessingSettings);
    // Prepared before the request, which does not return while the menu is open. With no entry
    // active, Up goes to the last one and Return triggers it.
    onNextModal([](QWidget& menu) {
        QTest::keyClick(&menu, Qt::Key_Up);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    // Goes to the viewport directly, so the offset that `cell` adds is taken off again.
    QContextMenuEvent request(QContextMenuEvent::Mouse, cell(2).center() - view->viewport()->pos(), {});
    QApplication::sendEvent(view->viewport(), &request);

    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0][0].toModelIndex().row(), 2);
}

TEST_F(FilmStrip, ScrollsToShowNeighboursAndWhileThePointerRestsAtAnEnd)
{
    // Sixteen cells of 72 pixels are 1152 wide and do not fit into 500.
    show(16);
    strip.setCurrentItem(items[9]);
    EXPECT_TRUE(strip.rect().contains(cell(8).center()) && strip.rect().contains(cell(10).center()));

    const QScrollBar* bar = view->horizontalScrollBar();
    QTest::mouseMove(strip.windowHandle(), {250, 30});
    // Three pixels from the right edge. No further move follows, so the strip has to go on
    // scrolling by itself to its end.
    QTest::mouseMove(strip.windowHandle(), {497, 30});
    EXPECT_TRUE(eventually([&] { return bar->value() == bar->maximum(); }));
    QTest::mouseMove(strip.windowHandle(), {2, 30});
    EXPECT_TRUE(eventually([&] { return bar->value() == 0; }));
}

} // namespace
