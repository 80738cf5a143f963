/*
 * Shows the queue page with a view, its controller, the proxy that puts a header row above each
 * batch, and the queue beneath. Letters go into the queue, clicks and menu choices go to the view
 * at rectangles that the delegate computes, and the outcome is read from the queue's letters, the
 * proxy's roles, the controller's signals or the painted pixels. Row numbers count headers in the
 * proxy and leave them out in the queue, so the two must not be mixed. The last tests need no
 * window and read the tool tip's HTML as plain text.
 */
#include "app/queue/ProcessingQueueItemDelegate.h"
#include "app/queue/ProcessingQueueItemToolTip.h"
#include "app/queue/ProcessingQueueItemToolTipGenerator.h"
#include "app/queue/ProcessingQueueModelController.h"
#include "app/queue/ProcessingQueueModelProxy.h"
#include "app/queue/ProcessingQueueView.h"
#include "resources/Palette.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Queueing.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocumentFragment>

using namespace TestSupport;
using namespace QueueRole;
using Delegate = ProcessingQueueItemDelegate;
using testing::ElementsAre;

namespace {

/// Two batches, in the rows: header, a, b, c, header, d, e.
class QueuePage : public testing::Test
{
protected:
    // The members exist by now, so the controller has already given the view its model. Clicks and
    // grabs need real geometry, hence the wait until the window is exposed.
    QueuePage()
    {
        applyApplicationLook();
        appendLetters(queue, "abc", one);
        appendLetters(queue, "de", quickConfig("/other", {Arvo::ExportType::Jpeg, Arvo::ExportType::Tiff}));
        // Answers in place of the question to the user. It reads the flag at each call, so a test
        // can change its mind between two clicks.
        controller.setCancelCallback([this] { return confirms; });
        view.resize(800, 600);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Takes a row of the proxy: row 0 is the first header and row 2 is b.
    QRect content(int row) const { return Delegate::contentRect(view, proxy.index(row)); }
    const Delegate& delegate() const { return *static_cast<Delegate*>(view.itemDelegate()); }

    void click(const QRect& rect, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, rect.center());
    }

    /// Answers the texts of the enabled entries.
    QStringList chooseFromMenu(int row, const QString& text)
    {
        QStringList enabled;
        // Set up before the request below, because the menu holds up that call until it is closed.
        // For the same reason the captured locals are still alive when this runs.
        onNextModal([&](QWidget& window) {
            auto& menu = static_cast<QMenu&>(window);
            for (QAction* action : menu.actions()) {
                if (action->isEnabled() && !action->isSeparator())
                    enabled << action->text();
                if (action->text() == text)
                    menu.setActiveAction(action);
            }
            // Without a text, Escape closes the menu and nothing is triggered, which leaves just
            // the list of enabled entries.
            QTest::keyClick(&menu, text.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        });
        emit view.customContextMenuRequested(content(row).center());
        return enabled;
    }

    const ProcessingConfig one = quickConfig("/one");
    bool confirms = true;
    ProcessingQueueView view;
    ProcessingQueueModelController controller{&view, {}};
    // The order of these members matters: the controller sets the view's model, so the proxy and
    // the queue can be reached only after it has been constructed.
    ProcessingQueueModelProxy& proxy = *static_cast<ProcessingQueueModelProxy*>(view.model());
    ProcessingQueueModel& queue = *static_cast<ProcessingQueueModel*>(proxy.sourceModel());
};

TEST_F(QueuePage, EveryBatchHasAHeaderWhateverHappensToTheQueue)
{
    const QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Writes a header as its batch number and a photo as its letter, so "1abc2de" stands for seven
    // rows.
    const auto rows = [this] {
        QString text;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row);
            text += index.data(IsHeaderRole).toBool() ? index.data(BatchNumberRole).toString()
                                                      : QFileInfo(index.data().toString()).baseName();
        }
        return text.toStdString();
    };
    EXPECT_EQ(rows(), "1abc2de");
    appendLetters(queue, "f", one);
    appendLetters(queue, "g", one);
    EXPECT_EQ(rows(), "1abc2de3fg");
    // The queue's row 3 is d. Behind a it cuts the first batch in two and leaves e alone, so five
    // headers are needed and the later batches are numbered anew.
    dragRows(queue, {3}, 0, ProcessingQueuePlaceholder::PlaceholderBelow);
    EXPECT_EQ(rows(), "1a2d3bc4e5fg");
    // Without d and e, the remaining rows have equal configurations and share one header.
    queue.removeItems(indexesOf(queue, {1, 4}));
    EXPECT_EQ(rows(), "1abcfg");
    // Rows leave through the queue alone; the proxy refuses to remove them itself.
    EXPECT_FALSE(proxy.removeRows(1, 1));
    queue.clear();
    EXPECT_EQ(rows(), "");
}

TEST_F(QueuePage, TheButtonsAreHitWhereTheyArePaintedAndRemoveOnlyWhenConfirmed)
{
    click(content(2));
    const QImage picture = view.viewport()->grab().toImage();
    // The two opposite corners have the selection's colour and the pixel to the right of the card
    // has not, so the rectangle used for hits is the painted one. QRect::bottomRight is still
    // inside, hence the step of one pixel.
    EXPECT_EQ(picture.pixelColor(content(2).topLeft()), QColor(Palette::accent));
    EXPECT_EQ(picture.pixelColor(content(2).bottomRight()), QColor(Palette::accent));
    EXPECT_NE(picture.pixelColor(content(2).bottomRight() + QPoint(1, 0)), QColor(Palette::accent));

    confirms = false;
    click(Delegate::removeButtonRect(content(2)));
    confirms = true;
    // With confirmation granted again, Ctrl alone keeps this click from removing. It adds c to the
    // selection, so the next plain click on the button takes both b and c.
    click(Delegate::removeButtonRect(content(3)), Qt::ControlModifier);
    EXPECT_EQ(lettersOf(queue), "abc|de");
    click(Delegate::removeButtonRect(content(3)));
    EXPECT_EQ(lettersOf(queue), "a|de");
    EXPECT_FALSE(view.selectionModel()->hasSelection());
    // The header's stop button removes what is left of its batch, here a.
    click(Delegate::stopButtonRect(content(0)));
    EXPECT_EQ(lettersOf(queue), "de");
}

TEST_F(QueuePage, ALongNameAndOutputEndShortOfTheRemoveButton)
{
    const FileItemList items{makeRawItem(QString(150, 'n') + ".dng")};
    const ProcessingConfig config = quickConfig('/' + QString(150, 'f'));
    queue.appendItems(items, config, outputNamesFor(items, config));
    const QModelIndex row = proxy.index(proxy.rowCount() - 1);
    view.scrollTo(row);
    // Lets the scrolling and the layout take effect before rectangles are computed and the picture
    // is taken.
    QCoreApplication::processEvents();

    // Neither selected nor under the pointer, the row shows no button: its place is the card's alone.
    const QRect button = Delegate::removeButtonRect(Delegate::contentRect(view, row));
    const QImage picture = view.viewport()->grab().toImage();
    // A single pixel of text in the button's place would break the equality, so both the name and
    // the output must be cut before it.
    for (int y = button.top(); y <= button.bottom(); ++y) {
        for (int x = button.left(); x <= button.right(); ++x)
            ASSERT_EQ(picture.pixelColor(x, y), QColor(Palette::panel)) << x << ", " << y;
    }
}

TEST_F(QueuePage, InANarrowRowTheHeaderAndItsSettingsIconEndShortOfTheStopButton)
{
    // Narrower than its header needs, as a row at twice the size on a screen 1600 pixels wide is for a batch of
    // hundreds of photos.
    view.resize(360, 600);
    QCoreApplication::processEvents();
    const QModelIndex header = proxy.index(0);
    const QRect icon = delegate().settingsIconRect(content(0), header);

    EXPECT_LT(icon.right(), Delegate::stopButtonRect(content(0)).left());
    // The text is shortened, as the next check shows, but its end with the position in the batch
    // has to survive.
    EXPECT_TRUE(delegate().shownHeaderText(content(0), header).endsWith("1/3)"));
    EXPECT_NE(delegate().shownHeaderText(content(0), header), Delegate::headerText(header));
}

TEST_F(QueuePage, TheHeadersTellWhereEachBatchStandsAndAPauseStopsTheCurrentOne)
{
    const auto headers = [this] {
        // Row 4 is the second header, behind the first header and its three photos.
        return QStringList{Delegate::headerText(proxy.index(0)), Delegate::headerText(proxy.index(4))};
    };
    finishNextRow(queue);
    // While work goes on, the number is that of the photo in turn: one is finished, so it says
    // 2/3. During the pause below it is the number of finished photos, 1/3.
    EXPECT_THAT(headers(),
                ElementsAre("Batch #1 - 3 images (currently processing 2/3)", "Batch #2 - 2 images (pending process)"));
    emit controller.pauseTriggered();
    EXPECT_EQ(headers().first(), "Batch #1 - 3 images (processing paused 1/3)");
    emit controller.resumeTriggered();
    finishNextRow(queue);
    finishNextRow(queue);
    EXPECT_THAT(headers(),
                ElementsAre("Batch #1 - 3 images (processed 3/3)", "Batch #2 - 2 images (currently processing 1/2)"));
}

TEST_F(QueuePage, AFinishedBatchCollapsesAndItsWrittenOutputsCanBeOpened)
{
    const QSignalSpy opened(&controller, &ProcessingQueueModelController::openInFolderRequest);
    finishNextRow(queue);
    finishNextRow(queue, false);
    // Two of three rows are through, one of them failed, and the batch stays open until the last
    // has passed.
    EXPECT_TRUE(proxy.index(0).data(BatchExpandedRole).toBool());
    finishNextRow(queue);
    // The view keeps its spacing around each item, so two neighbours are twice that apart. The
    // second header thus follows the first directly, and the three rows between take no room.
    EXPECT_EQ(content(4).top(), content(0).bottom() + 1 + 2 * view.spacing());

    click(Delegate::arrowRect(content(0)));
    // The arrow has opened the batch again. b failed and has no output to open, so of these two
    // clicks only the one on c is reported.
    click(delegate().outputFileRect(content(2), 0));
    click(delegate().outputFileRect(content(3), 0));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_THAT(opened[0][0].toStringList(), ElementsAre("/one/c.jpg"));
}

TEST_F(QueuePage, TheMenuOffersWhatTheRowAllows)
{
    EXPECT_THAT(chooseFromMenu(0, {}), ElementsAre("Select all", "Deselect all"));
    queue.takeNextItem()->fileItem->setProcessingStatus(psProcessing, false);
    // Row 1 is a, now in work, which can't be put next.
    EXPECT_FALSE(chooseFromMenu(1, "Deselect all").contains("Process next"));
    // Row 6 is e. It goes behind a, the row in work, and splits the first batch there.
    chooseFromMenu(6, "Process next");
    EXPECT_EQ(lettersOf(queue), "a|e|bc|d");

    const QSignalSpy cancels(&controller, &ProcessingQueueModelController::cancelCurrentProcessingItem);
    // a is still at row 1. Removing the row in work has to reach the controller as a request to
    // cancel.
    chooseFromMenu(1, "Remove from Queue");
    EXPECT_EQ(cancels.size(), 1);
}

TEST_F(QueuePage, TheScrollButtonLeadsToTheRowInWorkEvenInACollapsedBatch)
{
    // Makes the list longer than the view, so that scrolling to the end takes the first batch out
    // of sight.
    appendLetters(queue, "fghijklmnopqrstuvw", one);
    // Collapses the first batch, which holds a, the next row to be processed. The button must open
    // the batch as well as scroll to it.
    click(Delegate::arrowRect(content(0)));
    auto* const button = view.findChild<QPushButton*>("autoScrollButton");
    view.scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }));
    EXPECT_EQ(button->y(), 8);

    button->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->isVisible(); }));
    EXPECT_TRUE(view.viewport()->rect().contains(content(1)));
}

TEST_F(QueuePage, TheSettingsIconOpensATipThatGoesWithThePointer)
{
    const QPoint icon = delegate().settingsIconRect(content(4), proxy.index(4)).center();
    // Sent straight to the viewport, so the tip does not depend on the pointer resting there for a
    // while.
    QHelpEvent help(QEvent::ToolTip, icon, view.viewport()->mapToGlobal(icon));
    QApplication::sendEvent(view.viewport(), &help);

    QPointer<QWidget> tip;
    // The tip is a window of its own and not a child of the view, so it is looked for among the
    // top-level widgets. The guarded pointer turns null once the tip is deleted, which the last
    // check waits for.
    for (QWidget* window : QApplication::topLevelWidgets())
        tip = qobject_cast<ProcessingQueueItemToolTip*>(window) ? window : tip.data();
    ASSERT_TRUE(tip);
    saveScreenshot(*tip, "queue-tool-tip");
    EXPECT_EQ(tip->findChild<QLabel*>("captionLabel")->text(), "<b>Processing settings for Batch #2</b>");
    QTest::mouseMove(view.viewport(), content(1).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isNull(); }));
}

// The choice outlives the rows, since a run is exported once its queue is empty.
TEST_F(QueuePage, EachBatchKeepsItsOwnExportChoice)
{
    using ExportToApplication::ExportData;
    const ExportData first{true, "/first", "first", false};
    const ExportData later{true, "/later", "later", false};
    FileItemList abc, de;
    // Sorts the files by batch, since the controller takes an export choice together with the
    // files it is for.
    for (const ProcessingQueueItemPtr& row : queue.items())
        (row->batchNumber == 1 ? abc : de).append(row->fileItem);
    controller.setExportData(first, abc);
    controller.setExportData(later, de);

    EXPECT_EQ(proxy.index(0).data(ExportDataRole).value<ExportData>(), first);
    // Row 5 is d and not a header: a photo's row answers with the choice of its batch too.
    EXPECT_EQ(proxy.index(5).data(ExportDataRole).value<ExportData>(), later);
    // Asked without a file, the controller answers the choice made last.
    EXPECT_EQ(controller.exportData(), later);
    queue.clear();
    EXPECT_EQ(controller.exportDataOf(abc.first()), first);
    EXPECT_EQ(controller.exportDataOf(de.first()), later);
}

TEST(QueueToolTip, ShowsNamesThatLookLikeMarkupAsTheyAre)
{
    ProcessingConfig config = quickConfig("/<i>shoot</i> & co", {Arvo::ExportType::Dng, Arvo::ExportType::Jpeg});
    config.lumivoIntensity.reset();
    const QString html = ProcessingQueueItemToolTipGenerator::generate(config, {true, "/app", "<img src=x>", false});
    // A name put into the HTML unescaped would be read as markup, and its tags would be missing
    // from the plain text.
    const std::string text = QTextDocumentFragment::fromHtml(html).toPlainText().toStdString();
    for (const char* line : {"Destination Folder: /<i>shoot</i> & co", "Export after processing: <img src=x>",
                             "Output Format(s): JPG(90), DNG", "Lumivo OFF"})
        EXPECT_THAT(text, testing::HasSubstr(line));
}

TEST(QueueToolTip, CallsLumivoOnOnlyForABatchThatWritesAJpeg)
{
    using Arvo::ExportType;
    // The intensity is 25 in both rounds, so the formats alone decide between ON and OFF.
    for (const auto& [formats, expected] : {std::pair(ExportTypes{ExportType::Jpeg, ExportType::Dng}, "Lumivo ON: 25"),
                                            std::pair(ExportTypes{ExportType::Tiff, ExportType::Dng}, "Lumivo OFF")}) {
        ProcessingConfig config = quickConfig("/shoot", formats);
        config.lumivoIntensity = 25;
        const QString html = ProcessingQueueItemToolTipGenerator::generate(config, {});
        EXPECT_THAT(QTextDocumentFragment::fromHtml(html).toPlainText().toStdString(), testing::HasSubstr(expected));
    }
}

TEST(QueueToolTip, NamesTheFolderThatTheOutputsGoTo)
{
    const std::pair<OutputDirType, QString> destinations[] = {{OutputDirType::Subfolder, ""},
                                                              {OutputDirType::Subfolder, "<b>Arvo</b>"},
                                                              {OutputDirType::CustomFolder, "/shoot"}};
    // The line break belongs to the text looked for. Without it, the first entry would also be
    // found in a line that goes on with a subfolder.
    const char* const expected[] = {"Destination Folder: Original folder\n",
                                    "Destination Folder: Original folder, Subfolder (<b>Arvo</b>)\n",
                                    "Destination Folder: /shoot\n"};
    for (int destination = 0; destination < 3; ++destination) {
        ProcessingConfig config = quickConfig({});
        // Assigns both halves of the pair to the configuration at once, replacing what quickConfig
        // had set.
        std::tie(config.outputDirType, config.outputDir) = destinations[destination];
        const QString html = ProcessingQueueItemToolTipGenerator::generate(config, {});
        EXPECT_THAT(QTextDocumentFragment::fromHtml(html).toPlainText().toStdString(),
                    testing::HasSubstr(expected[destination]));
    }
}

} // namespace
