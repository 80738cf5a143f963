/*
 * Drives the grid of the lightbox with real mouse, key and tooltip events and checks the layout,
 * the selection, the folding and the painted pixels. The Grid fixture lays out eight photos over
 * two days, so row 0 and row 6 of the model are headers and the photos fill rows 1 to 5 and 7 to
 * 9. Many expectations rest on the four columns that the window of the base fixture gives. Layout
 * and thumbnails may lag behind an event, so tests that depend on them wait for the state before
 * they measure.
 */
#include "LightboxFixture.h"

#include "app/browser/GridRows.h"
#include "resources/Palette.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

/// [17] a b c d
///      e
/// [18] f g h
class Grid : public LightboxFixture
{
protected:
    Grid()
    {
        QList<Shot> shots;
        // The offset from a is the last digit of the seconds, which keeps the photos in the order
        // of their letters: g becomes 18 10:00:06. One digit allows for ten names at most.
        for (char name = 'a'; name <= 'h'; ++name)
            shots.append({QString(name), (name < 'f' ? "17 10:00:0" : "18 10:00:0") + std::to_string(name - 'a')});
        add(shots);
    }

    // Hits the left end of the header, where it folds. A click on its centre selects the day
    // instead.
    void toggleFold(int header) { clickAt(view->visualRect(row(header)).topLeft() + QPoint(15, 12)); }
    // Looks at the timers that belong to the view: while one is active, delayed work may still
    // move the cells.
    bool hasSettled() const { return std::ranges::none_of(view->findChildren<QTimer*>(), &QTimer::isActive); }
    bool isGroupMarked(int header) const { return row(header).data(GroupSelectedRole).toBool(); }

    QString press(Qt::Key key, const QString& from)
    {
        // Sets the starting point directly, so every key press is independent of the one before.
        view->setCurrentIndex(index(from));
        QTest::keyClick(view, key);
        return nameOf(view->currentIndex());
    }

    QString tipAt(const QPoint& position)
    {
        // Sent straight to the viewport, which spares the test the hovering and its delay.
        QHelpEvent event(QEvent::ToolTip, position, view->viewport()->mapToGlobal(position));
        QApplication::sendEvent(view->viewport(), &event);
        return QToolTip::text();
    }
};

} // namespace

TEST(CellSide, FillsTheWidthWithAtLeastOneColumn)
{
    // These sides are the width less 2, divided by the columns and rounded down: 1000 gives 998 /
    // 4 = 249, 2070 gives 2068 / 9 = 229, and 2072 gives 2070 / 10 = 207. A width too small for
    // that, even a negative one, gives 1.
    const std::pair<int, int> cases[] = {{208, 206},  {414, 206}, {1000, 249}, {983, 245}, {2070, 229},
                                         {2072, 207}, {207, 205}, {2, 1},      {0, 1},     {-10, 1}};
    for (const auto& [width, side] : cases)
        EXPECT_EQ(GridRows::cellSide(width), side) << width;
}

TEST_F(Grid, ClicksToggleSinglePhotos)
{
    click(index("a"));
    click(index("g"));
    EXPECT_EQ(selection(), "a g");
    click(index("a"));
    EXPECT_EQ(selection(), "g");
    click(index("b"));
    // The range runs from b, the photo clicked last, and g stays selected outside it.
    click(index("e"), Qt::ShiftModifier);
    EXPECT_EQ(selection(), "b c d e g");

    const QSignalSpy drags(lightbox, &CLocalDriveController::startDragActionRequired);
    const QPoint start = view->visualRect(index("a")).center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, start);
    // Moving 50 pixels with the button down makes this a drag, and the release must then not
    // toggle the photo.
    QTest::mouseMove(view->viewport(), start + QPoint(50, 0));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, start + QPoint(50, 0));
    EXPECT_EQ(drags.size(), 1);
    EXPECT_EQ(selection(), "b c d e g");

    // The photo e is alone in its line, so 400 pixels to its right there is only empty space, and
    // a click there clears the selection.
    clickAt(view->visualRect(index("e")).center() + QPoint(400, 0));
    EXPECT_EQ(selection(), "");
}

TEST_F(Grid, DoubleClickAndEnlargeButtonAskForAPreviewAndKeepTheSelection)
{
    const QSignalSpy previews(lightbox, &CLocalDriveController::previewRequested);
    const QRect cell = view->visualRect(index("b"));
    clickAt(cell.bottomRight() - QPoint(10, 10));
    // The point is relative to the viewport but goes to the window, which works because the layout
    // has no margins.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(previews.size(), 2);
    EXPECT_EQ(nameOf(previews[1][0].toModelIndex()), "b");
    EXPECT_EQ(selection(), "");

    // Closer to the corner than the button reaches, so this counts as a plain click on the cell.
    clickAt(cell.bottomRight() - QPoint(3, 3));
    EXPECT_EQ(previews.size(), 2);
    EXPECT_EQ(selection(), "b");
}

TEST_F(Grid, HeaderSelectsItsDayAndLeavesQueuedPhotosSelected)
{
    click(index("a"));
    click(row(6));
    EXPECT_EQ(selection(), "a f g h");
    // A queued photo cannot be deselected through its header, so the second click drops f and h
    // and leaves g.
    item("g")->setProcessingStatus(psQueued, true);
    click(row(6));
    EXPECT_EQ(selection(), "a g");

    click(index("f"));
    click(index("h"));
    // The mark appears once f, g and h are all selected. It is awaited, as it need not be there as
    // soon as the click returns.
    EXPECT_TRUE(eventually([&] { return isGroupMarked(6); }));
    EXPECT_FALSE(isGroupMarked(0));
}

TEST_F(Grid, FoldingLeavesOnlyTheHeader)
{
    const QRect unfolded = view->visualRect(row(6));
    toggleFold(0);
    // With its photos hidden, the first header takes 25 pixels and the second follows directly
    // below.
    EXPECT_EQ(view->visualRect(row(6)), QRect(0, 25, unfolded.width(), 25));
    EXPECT_EQ(nameOf(view->indexAt({unfolded.right() - 2, 12})), "[17]");
    // No visible photo comes before f now, so the current one stays instead of moving to a header
    // or a hidden photo.
    EXPECT_EQ(press(Qt::Key_Left, "f"), "f");
    EXPECT_EQ(press(Qt::Key_Up, "f"), "f");

    toggleFold(0);
    EXPECT_EQ(view->visualRect(row(6)).top(), unfolded.top());
}

TEST_F(Grid, ArrowKeysSkipHeadersAndKeepTheirColumn)
{
    // Down from c passes the line that holds only e and lands on h, the third column of the next
    // day; Up from g reaches b in the same way. Left and Right run on across lines and days, and
    // at the ends the current photo stays.
    const std::tuple<QString, Qt::Key, QString> cases[] = {
        {"d", Qt::Key_Right, "e"}, {"e", Qt::Key_Right, "f"}, {"h", Qt::Key_Right, "h"}, {"f", Qt::Key_Left, "e"},
        {"a", Qt::Key_Left, "a"},  {"a", Qt::Key_Down, "e"},  {"c", Qt::Key_Down, "h"},  {"g", Qt::Key_Up, "b"},
        {"f", Qt::Key_Up, "e"},    {"b", Qt::Key_Up, "b"},    {"g", Qt::Key_Down, "g"},  {"h", Qt::Key_Home, "a"},
    };
    for (const auto& [from, key, to] : cases)
        EXPECT_EQ(press(key, from), to) << qPrintable(from + ' ' + QKeySequence(key).toString());
}

TEST_F(Grid, CellsFitBesideTheScrollBarOfANarrowGrid)
{
    EXPECT_EQ(view->visualRect(index("a")).size(), QSize(249, 249));
    window.resize(150, 300);
    // A viewport narrower than the window tells that the scroll bar has appeared, and the cells
    // must be measured after that.
    ASSERT_TRUE(eventually([&] { return view->viewport()->width() < 150; }));
    EXPECT_EQ(view->visualRect(row(0)).width(), view->viewport()->width());
    EXPECT_EQ(view->visualRect(index("a")).width(), view->viewport()->width() - 2);
}

TEST_F(Grid, ResizingKeepsTheTopPhotoAtTheTop)
{
    window.resize(500, 300);
    ASSERT_TRUE(eventually([&] { return view->viewport()->width() < 500 && hasSettled(); }));
    view->scrollTo(index("e"), QAbstractItemView::PositionAtTop);
    window.resize(300, 300);
    // Follows without a wait, so the photo at the top has to survive a second resize that comes
    // before the first has settled.
    window.resize(250, 300);
    ASSERT_TRUE(eventually([&] { return view->viewport()->width() < 250 && hasSettled(); }));
    EXPECT_EQ(view->visualRect(index("e")).topLeft(), QPoint(0, 0));
}

TEST_F(Grid, CellsShowSelectionProgressAndErrors)
{
    lightbox->setActive(true);
    const auto isShown = [&](const QString& name) {
        // A thumbnail still fading in would blend with the background and spoil the colours, so
        // the animation must have reached 1.
        return !index(name).data(Qt::DecorationRole).value<QPixmap>().isNull()
               && index(name).data(ThumbnailAnimationValueRole).toDouble() == 1;
    };
    ASSERT_TRUE(eventually([&] { return isShown("b") && isShown("c") && isShown("d"); }));
    lightbox->select(true, index("b"));
    item("c")->setProcessingStatus(psProcessing, true);
    item("c")->setAttribute(faProgress, 0.4, true);
    item("d")->setLastError(ImageSaveResult(1));
    TestSupport::saveScreenshot(window, "grid");

    // The pictures are 173 x 115, at (38, 67) of their cells.
    const QImage picture = view->viewport()->grab().toImage();
    const auto colorAt = [&](const QString& name, int x, int y) {
        return picture.pixelColor(view->visualRect(index(name)).topLeft() + QPoint(x, y));
    };
    EXPECT_EQ(colorAt("b", 10, 10).name(), "#525254");
    // One pixel left of the picture, on the frame of a selected photo.
    EXPECT_EQ(colorAt("b", 37, 120), Palette::accent);
    EXPECT_EQ(colorAt("c", 10, 10).name(), "#2f2f30");
    // At 0.4 the bar covers 0.4 x 173, or about 69 pixels. So 66 pixels in it is filled and 72
    // pixels in it is not.
    EXPECT_EQ(colorAt("c", 38 + 66, 179), Palette::accent);
    EXPECT_EQ(colorAt("c", 38 + 72, 179).name(), "#1b1b1b");
    // The picture of a failed photo is dimmed to about half the brightness of its neighbour's.
    EXPECT_NEAR(colorAt("d", 60, 90).red(), colorAt("c", 60, 90).red() / 2.0, 20);
}

TEST_F(Grid, TipsNameTheIconsAndShowFileNamesAsTheyAre)
{
    process("a");
    add({{"<b>bold", "17 10:00:01"}});
    const QRect cell = view->visualRect(index("a"));
    EXPECT_EQ(tipAt(cell.bottomRight() - QPoint(3, 3)), "Processed");
    EXPECT_EQ(tipAt(cell.bottomRight() - QPoint(30, 30)), "Enlarge");
    // Qt would render the name as rich text and swallow the tag, so it has to arrive escaped.
    EXPECT_TRUE(tipAt(view->visualRect(index("<b>bold")).center()).contains("&lt;b&gt;bold.dng"));
}
