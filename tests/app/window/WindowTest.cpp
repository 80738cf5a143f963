/*
 * Drives the main window with keys, clicks, menu actions, drops and dialogs, and reads the outcome
 * from its labels, buttons and view model. A test usually opens the window, imports raw files,
 * which are then selected, and checks what the window makes of them, using eventually() where the
 * window catches up later. The answer to a dialog is registered with onNextModal() before the step
 * that raises it, since a modal dialog may hold up the call that opened it. Settings that a window
 * should find are written before openWindow(), and a second openWindow() plays the part of a
 * restart.
 */
#include "WindowFixture.h"
#include "app/config/MetadataLoading.h"
#include "app/controls/ElidedWidgets.h"
#include "app/hosts/LightroomPluginInstaller.h"
#include "app/online/AbstractAppUpdateReply.h"
#include "app/online/OrbilineUpdateService.h"
#include "app/optics/CAFModulesManager.h"
#include "app/optics/CAFUserDecisionsStorage.h"
#include "app/photos/FileDataModelUtils.h"
#include "utils/core/Constants.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Settings.h"
#include "utils/platform/Folders.h"

#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QScreen>
#include <QStackedWidget>

#include <cstdio>

using namespace TestSupport;
using ARVO_Brisav4::CSettings;
using testing::ElementsAre;

namespace {

class Window : public WindowFixture
{
protected:
    // Reads the view model and not the file list, so the names come in the sorted order and
    // without the photos that a filter hides. Rows that yield no item are skipped. A photo "a.dng"
    // appears as "a".
    QStringList shownNames() const
    {
        QStringList names;
        const QAbstractItemModel* model = lightbox().viewModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(model->index(row, 0)))
                names.append(item->baseName());
        }
        return names;
    }

    QString selectionText() const { return child<QLabel>("lbActualSelection").text(); }
};

/// Counts how often it is shown, and does something meanwhile.
struct CountedReply : AbstractAppUpdateReply
{
    CountedReply(
        AbstractAppUpdateService* service, int& count, std::function<void()> whileOpen = [] {})
        : AbstractAppUpdateReply(service, {})
        , count(count)
        , whileOpen(std::move(whileOpen))
    {}

    Choice execImpl(QWidget*) override
    {
        // Counted before whileOpen() runs, so that a second showing from within the first would be
        // counted as well.
        ++count;
        whileOpen();
        return NoChoice;
    }

    // Refers to a counter of the test, which must outlive the reply: the test reads it after the
    // reply has been deleted.
    int& count;
    std::function<void()> whileOpen;
};

} // namespace

TEST_F(Window, ControlsFollowTheSelectionThroughCopyingRemovingAndClearing)
{
    openWindow();
    EXPECT_EQ(selectionText(), "");
    for (const char* name : {"pbProcessButton", "pbSelectAll", "pbClearTumbnails", "pbFilter"})
        EXPECT_FALSE(child(name).isEnabled()) << name;

    const FileItemList raws = import({makeRawFile("a.dng"), makeRawFile("b.dng"), makeRawFile("c.dng")});
    // The button is enabled some time after the import has finished, so its state is waited for,
    // while the labels are checked at once.
    EXPECT_TRUE(eventually([this] { return child("pbProcessButton").isEnabled(); }));
    EXPECT_EQ(child("pbSelectAll").text(), "Unselect all");
    child("pbSelectAll").click();
    EXPECT_EQ(selectionText(), "Select photo(s) in your Lightbox to create a Batch to process");
    EXPECT_TRUE(eventually([this] { return !child("pbProcessButton").isEnabled(); }));

    selectOnly({raws[1]});
    EXPECT_EQ(selectionText(), "1 of 3 selected");
    // Shortcuts reach an active window only, so the copy must not be sent before the window has
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kPatienceMs));
    QTest::keySequence(window.get(), QKeySequence::Copy);
    EXPECT_THAT(QGuiApplication::clipboard()->mimeData()->urls(),
                ElementsAre(QUrl::fromLocalFile(raws[1]->sourcePath())));

    onNextModal([](QWidget& question) { clickButton(question, "removeButton"); });
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_THAT(shownNames(), testing::UnorderedElementsAre("a", "c"));
    // Removing takes the photo out of the lightbox and leaves its file on the disk.
    EXPECT_TRUE(QFileInfo::exists(raws[1]->sourcePath()));

    child("pbClearTumbnails").click();
    EXPECT_EQ(selectionText(), "");
    EXPECT_FALSE(child("pbFilter").isEnabled());
}

// A card copied again over its folder, or an editor that saves in place, replaces a photograph behind the program.
// Read again, it had lost the module of its lens, and a run developed it without the corrections that it named.
TEST_F(Window, APhotoReadAgainKeepsTheModuleOfItsLens)
{
    openWindow();
    const DngSpec kitLens{.maker = "Nikon", .model = "D5000", .lens = "18.0-55.0 mm f/3.5-5.6"};
    const QString photo = makeRawFile("a.dng", kitLens);
    const QStringList candidates = CAFModulesManager::instance().modulesForImage(*loadMetadata(QFileInfo(photo)));
    ASSERT_FALSE(candidates.isEmpty());
    // The decision is stored under the whole list of candidates, and before the import, because
    // the photo must already have its module when it is first read. Without one the comparison at
    // the end would prove nothing.
    CAFUserDecisionsStorage::instance().setDecisions({{candidates, candidates.first()}});
    ASSERT_TRUE(CAFUserDecisionsStorage::instance().hasAvailableDecision(candidates));
    const CAbstractFileItemPtr before = import({photo}).first();
    const std::optional<QString> module = before->opticalModulePath();
    ASSERT_TRUE(module.has_value() && !module->isEmpty());

    const QString replacement = makeRawFile("elsewhere/a.dng", kitLens);
    // QFile::rename() does not overwrite, so the old file is removed first. The new one has the
    // same path and the same lens, but is another file.
    ASSERT_TRUE(QFile::remove(photo) && QFile::rename(replacement, photo));

    // Looked up anew at each call, because the reading replaces the item in the list. It may be
    // null while there is none for the path.
    const auto successor = [&] { return lightbox().getFileList().itemBySourcePath(QFileInfo(photo)); };
    ASSERT_TRUE(eventually([&] { return successor() && successor() != before; }));
    // The module is waited for separately from the new item, as it need not be there as soon as
    // the item is.
    EXPECT_TRUE(eventually([&] { return successor()->opticalModulePath() == module; }));
}

// Photos handed over while the question is open join the selection; the answer was about those it counted.
TEST_F(Window, RemovalTakesOnlyThePhotosThatTheQuestionCounted)
{
    openWindow();
    const FileItemList raws = import({makeRawFile("a.dng"), makeRawFile("b.dng"), makeRawFile("c.dng")});
    selectOnly({raws[0], raws[1]});
    const QString handedOver = makeRawFile("d.dng");

    // The import runs its own wait inside the open question. The question counted a and b; d is
    // selected by the time it is answered. So a and b go, c and d stay, and d is still selected,
    // which gives "1 of 2 selected".
    onNextModal([&](QWidget& question) {
        EXPECT_EQ(question.findChild<QLabel*>("headerLabel")->text(), "Remove 2 photos");
        // value(0) gives a null pointer for an empty list, where first() would be invalid. A
        // failed ASSERT here leaves the lambda, not the test.
        const CAbstractFileItemPtr added = import({handedOver}).value(0);
        ASSERT_TRUE(added);
        selectOnly({raws[0], raws[1], added});
        clickButton(question, "removeButton");
    });
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_THAT(shownNames(), testing::UnorderedElementsAre("c", "d"));
    EXPECT_EQ(selectionText(), "1 of 2 selected");
}

TEST_F(Window, TakesDropsAsCopiesButNotDuringAScanNorFromSubfolders)
{
    openWindow();
    const QString card = newScratchDir();
    makeRawFile(card + "/DCIM/a.dng");
    // The card has its photo in DCIM, one level down, so dropping the card itself is refused, as
    // is a file that is no photo.
    EXPECT_EQ(drop(card), Qt::IgnoreAction);
    EXPECT_EQ(drop(writeFile(card + "/notes.txt")), Qt::IgnoreAction);

    // Stays empty if the scan never announces itself, and an empty optional differs from
    // IgnoreAction, so the last check also proves that the second drop was tried.
    std::optional<Qt::DropAction> duringScan;
    QObject::connect(&lightbox(), &CLocalDriveController::scanStarting, [&] { duringScan = drop(card + "/DCIM"); });
    EXPECT_EQ(drop(card + "/DCIM"), Qt::CopyAction);

    // One selected photo shows that the accepted drop was imported, and that the refused one added
    // nothing to it.
    EXPECT_TRUE(eventually([this] { return lightbox().selectedCount() == 1; }));
    EXPECT_EQ(duringScan, Qt::IgnoreAction);
}

TEST_F(Window, ADroppedFolderTellsOfThePhotosThatItLeavesOutForNamesThatAreNotUtf8)
{
    openWindow();
    const QString root = newScratchDir();
    const QString card = QFileInfo(makeRawFile(root + "/card/good.dng")).absolutePath();
    const QString only = QFileInfo(makeRawFile(root + "/only/plain.dng")).absolutePath();
    // Renamed to bytes that QFile cannot name.
    for (const auto& [folder, name] : {std::pair(card, "bad\xff.dng"), std::pair(only, "caf\xe9.dng")}) {
        // QFile can create the plain name only, so std::rename() then gives it the raw bytes. The
        // byte ff occurs nowhere in UTF-8, and e9 opens a sequence of three bytes that the dot
        // after it does not continue.
        const QString plain = makeRawFile(folder + "/renamed.dng");
        ASSERT_EQ(std::rename(QFile::encodeName(plain), QFile::encodeName(folder) + '/' + name), 0);
    }
    // The plain photo served to create the folder. Without it this folder holds nothing that can
    // be imported, hence "1 of 1", against "1 of 2" for the card, which keeps good.dng.
    QFile::remove(only + "/plain.dng");

    // In the list a byte that is not UTF-8 is written out as a backslash, an x and two hexadecimal
    // digits, so the expected texts contain a real backslash.
    const struct
    {
        QString folder;
        QString count;
        QStringList listed;
    } cases[] = {
        {card, "1 of 2 image(s) could not be imported.", {"bad\\xff.dng"}},
        {only, "1 of 1 image(s) could not be imported.", {"caf\\xe9.dng"}},
    };
    for (const auto& [folder, count, listed] : cases) {
        // Collects the two messages and then the listed names, in that order. It also tells that
        // the box has been answered, since it is empty until then.
        QStringList texts;
        onNextModal([&](QWidget& box) {
            for (const char* label : {"lbMainWarningMessage", "lbAdditionalWarningMessage"})
                texts.append(box.findChild<QLabel*>(label)->text());
            const QListWidget* list = box.findChild<QListWidget*>();
            for (int row = 0; row < list->count(); ++row)
                texts.append(list->item(row)->text());
            clickButton(box, "pbClose");
        });
        // The drop is taken even when none of its photos can be imported; the warning follows.
        EXPECT_EQ(drop(folder), Qt::CopyAction);
        ASSERT_TRUE(eventually([&] { return !texts.isEmpty(); }));
        EXPECT_EQ(texts,
                  QStringList({count, "The names of these files are not UTF-8: rename them to import them."}) + listed);
    }
    EXPECT_EQ(shownNames(), QStringList{"good"});
}

// A card that is opened shows the dialog there, which cannot list such names either.
TEST_F(Window, PhotosChosenInTheDialogBringTheNamesInTheirFolderThatAreNotUtf8)
{
    openWindow();
    const QString card = QFileInfo(makeRawFile(newScratchDir() + "/card/DCIM/good.dng")).absolutePath();
    const QString plain = makeRawFile(card + "/renamed.dng");
    ASSERT_EQ(std::rename(QFile::encodeName(plain), QFile::encodeName(card) + "/bad\xff.dng"), 0);

    QStringList texts;
    onNextModal([&](QWidget& dialog) {
        // The cast throws if the next dialog is not a file dialog, instead of going on with the
        // wrong widget.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(card + "/good.dng");
        // Registered before the file dialog is accepted, because the warning may open as soon as
        // it is.
        onNextModal([&](QWidget& box) {
            texts.append(box.findChild<QLabel*>("lbAdditionalWarningMessage")->text());
            const QListWidget* list = box.findChild<QListWidget*>();
            for (int row = 0; row < list->count(); ++row)
                texts.append(list->item(row)->text());
            clickButton(box, "pbClose");
        });
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&files, "accept");
    });
    window->onOpenDirectoryRequest(card);
    ASSERT_TRUE(eventually([&] { return !texts.isEmpty(); }));
    // Only good.dng was chosen, yet the other file of the same folder is reported.
    EXPECT_EQ(texts,
              QStringList({"The names of these files are not UTF-8: rename them to import them.", "bad\\xff.dng"}));
    EXPECT_EQ(shownNames(), QStringList{"good"});
}

// The page processes the lightbox's selection, which the photos handed over join.
TEST_F(Window, TheProcessingPreviewCountsThePhotosHandedOverWhileItIsOpen)
{
    openWindow();
    import({makeRawFile("a.dng")});
    ASSERT_TRUE(eventually([this] { return child("pbProcessWithPreview").isEnabled(); }));
    child("pbProcessWithPreview").click();
    const auto& count = child<QLabel>("lbNumSelectedImages");
    // On a narrow window the count gives way to the photo's name, but keeps its text.
    ASSERT_TRUE(eventually([this] { return child<QWidget>("bottomBar").isVisible(); }));
    EXPECT_EQ(count.text(), "1 of 1 selected");

    import({makeRawFile("b.dng")});
    // The label is the one found before the second import: the open page updates it, and the new
    // photo counts both as selected and in the total.
    EXPECT_EQ(count.text(), "2 of 2 selected");
}

TEST_F(Window, TheProcessingPreviewMovesOnFromRemovedPhotosAndClosesWhenNoneIsLeft)
{
    openWindow();
    const FileItemList raws =
        import({makeRawFile("a.dng"), makeRawFile("b.dng"), makeRawFile("c.dng"), makeRawFile("d.dng")});
    // Fixes the order a, b, c, d, on which the meaning of "the photo after" depends in the steps
    // below.
    lightbox().applyImageSorting(Utils::ImageSortingMode::Name, false);
    selectOnly({raws[1], raws[2]});
    ASSERT_TRUE(eventually([this] { return child("pbProcessWithPreview").isEnabled(); }));
    child("pbProcessWithPreview").click();
    const QWidget* page = nullptr;
    // The page is looked up at each try, since findChild() gives null as long as it does not
    // exist.
    ASSERT_TRUE(eventually([this, &page] {
        page = window->findChild<QWidget*>("processingPreviewContainer");
        return page && page->isVisible();
    }));
    const auto& shown = child<ElidedTextWidget>("elFileName");
    ASSERT_EQ(shown.text(), "b.dng");

    // Each removal asks its own question, so the answer is registered anew for each.
    const auto remove = [this] {
        onNextModal([](QWidget& question) { clickButton(question, "removeButton"); });
        QTest::keyClick(window.get(), Qt::Key_Delete);
    };
    // The photo after the last of those removed, as in the strip.
    remove();
    EXPECT_EQ(shown.text(), "d.dng");
    // The page shows d without selecting it: both selected photos are gone, and a and d remain.
    EXPECT_EQ(child<QLabel>("lbNumSelectedImages").text(), "0 of 2 selected");

    selectOnly({raws[3]});
    remove();
    // Nothing follows d, so the page falls back to a, the one photo left.
    EXPECT_EQ(shown.text(), "a.dng");

    selectOnly({raws[0]});
    remove();
    // With no photo left the page closes and the lightbox page is shown again.
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(child<QWidget>("wQBrowserPage").isVisible());
}

TEST_F(Window, AFilterThatHidesEverythingStaysInReachAndWarnsOfHiddenImports)
{
    openWindow();
    import({makeRawFile("a.dng")});

    child<QAction>("processedAction").trigger();
    EXPECT_THAT(shownNames(), testing::IsEmpty());
    // The button stays enabled with no photo in view, or there would be no way back from the
    // filter.
    EXPECT_TRUE(child("pbFilter").isEnabled());
    EXPECT_TRUE(child("pbFilter").property("filterActive").toBool());

    // Remains false if no notice appears, so the check below fails for a missing notice as well as
    // for a wrong text.
    bool warned = false;
    onNextModal([&](QWidget& notice) {
        warned = notice.findChild<QLabel*>("textLabel")->text().contains("will not be visible");
        notice.close();
    });
    import({makeRawFile("b.dng")});
    EXPECT_TRUE(warned);

    // Neither photo has been processed, so this filter shows both, including the one imported out
    // of sight.
    child<QAction>("unprocessedAction").trigger();
    EXPECT_EQ(shownNames().size(), 2);
    ASSERT_TRUE(eventually([this] { return child("pbClearTumbnails").isEnabled(); }));
    child("pbClearTumbnails").click();
    // Clearing the lightbox also resets the filter, so that it cannot hide the photos of a later
    // import.
    EXPECT_FALSE(child("pbFilter").property("filterActive").toBool());
}

// A run changes which photos a filter shows, with no selection changed; the label counts them as they come into view.
TEST_F(Window, TheSelectionLabelCountsThePhotosThatARunBringsIntoView)
{
    openWindow();
    const FileItemList raws = import({makeRawFile("a.dng"), makeRawFile("b.dng")});
    child<QAction>("processedAction").trigger();
    // With every photo hidden the label is as empty as for an empty lightbox.
    EXPECT_EQ(selectionText(), "");

    const auto process = [this](const CAbstractFileItemPtr& raw) {
        markProcessed(*raw, makeOutputFile(raw->sourcePath(), Arvo::ExportType::Jpeg));
        // Delivers the queued signals of the change at once, so that the label can be checked
        // without a wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    };
    process(raws[0]);
    EXPECT_THAT(shownNames(), ElementsAre("a"));
    // The import had selected this photo, but it comes back into view unselected, so the label
    // asks for a selection.
    EXPECT_EQ(selectionText(), "Select photo(s) in your Lightbox to create a Batch to process");

    selectOnly({raws[0]});
    process(raws[1]);
    EXPECT_EQ(shownNames().size(), 2);
    // The second photo raises the total from 1 to 2 and leaves the selection at the first.
    EXPECT_EQ(selectionText(), "1 of 2 selected");
}

// As the window's own label, the page's count follows the photos that a run brings into a filtered view.
TEST_F(Window, TheProcessingPreviewCountsThePhotosThatARunBringsIntoView)
{
    openWindow();
    const FileItemList raws = import({makeRawFile("a.dng"), makeRawFile("b.dng")});
    const auto process = [](const CAbstractFileItemPtr& raw) {
        markProcessed(*raw, makeOutputFile(raw->sourcePath(), Arvo::ExportType::Jpeg));
    };
    // Processed before the filter is set, so this photo stays in view and keeps its selection,
    // while the other is hidden.
    process(raws[0]);
    child<QAction>("processedAction").trigger();
    ASSERT_THAT(shownNames(), ElementsAre("a"));
    ASSERT_TRUE(eventually([this] { return child("pbProcessWithPreview").isEnabled(); }));
    child("pbProcessWithPreview").click();
    const auto& count = child<QLabel>("lbNumSelectedImages");
    // On a narrow window the count gives way to the photo's name, but keeps its text.
    ASSERT_TRUE(eventually([this] { return child<QWidget>("bottomBar").isVisible(); }));
    EXPECT_EQ(count.text(), "1 of 1 selected");

    process(raws[1]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(shownNames().size(), 2);
    // The photo that comes into view is not selected, so only the total grows, from "1 of 1" to "1
    // of 2".
    EXPECT_EQ(count.text(), "1 of 2 selected");
}

TEST_F(Window, EverySortClickReversesTheOrderWhichSurvivesARestart)
{
    // By date the photos run c, a, b, which is neither their order by name nor its reverse, so the
    // names shown tell which sorting is in force.
    const QStringList paths{makeRawFile("a.dng", {.date = "2024:01:02 10:00:00"}),
                            makeRawFile("b.dng", {.date = "2024:01:03 10:00:00"}),
                            makeRawFile("c.dng", {.date = "2024:01:01 10:00:00"})};
    CSettings().setValue("ImageSortingType", 7);
    openWindow();
    import(paths);
    EXPECT_THAT(shownNames(), ElementsAre("c", "a", "b"));

    child<QAction>("nameAction").trigger();
    // The first click on the name already reverses: the dates ran upwards, so the names run
    // downwards.
    EXPECT_THAT(shownNames(), ElementsAre("c", "b", "a"));
    // The entry of the sorting that was left loses its icon.
    EXPECT_TRUE(child<QAction>("dateAction").icon().isNull());

    openWindow();
    import(paths);
    // The new window shows the descending names without a click, so both the kind of sorting and
    // its direction were kept.
    EXPECT_THAT(shownNames(), ElementsAre("c", "b", "a"));
    child<QAction>("nameAction").trigger();
    EXPECT_THAT(shownNames(), ElementsAre("a", "b", "c"));
}

TEST_F(Window, OpensTallEnoughForTwoRowsAndComesBackMaximisedOrOnThePrimaryScreenAndOutOfFullScreenAsItWas)
{
    // A stored screen number of 5 must not carry the window away from the primary screen.
    CSettings().setValue(kMainWindowSettingsGroup + '/' + kAppScreenNumberKey, 5);
    openWindow();
    // The test's screen is narrower than the window's contents.
    EXPECT_EQ(window->height(), 718);
    EXPECT_LT(window->width(), 1274);
    const QPoint offCentre = window->geometry().center() - QGuiApplication::primaryScreen()->geometry().center();
    // The horizontal and vertical distances between the two centres are added, and a few pixels
    // are allowed for rounding.
    EXPECT_LT(offCentre.manhattanLength(), 10);

    window->showMaximized();
    window->setFullScreenMode(true);
    // Asking for full screen a second time must not replace the remembered maximised state, to
    // which the next change of mode returns.
    window->setFullScreenMode(true);
    window->onChangeScreenMode();
    EXPECT_EQ(window->windowState(), Qt::WindowMaximized);

    // Closed explicitly, because openWindow() merely destroys the old window, and that sends it no
    // close event.
    window->close();
    openWindow();
    EXPECT_TRUE(window->isMaximized());
}

namespace {

/// Keeps the texts that the full-screen command is given.
class WindowWithFullScreenCommand : public CQueueBrowserWindow
{
public:
    QStringList texts;

protected:
    // Does not pass the text on to the base class; the list is the record of it.
    void setFullScreenActionText(const QString& text) override { texts.append(text); }
};

} // namespace

TEST_F(Window, TheFullScreenTextFollowsTheWindowStateAndNormalGeometryComesBack)
{
    startPhotoServices();
    // openWindow() would create the plain window, so the test starts the services and builds its
    // own kind.
    window = std::make_unique<WindowWithFullScreenCommand>();
    QStringList& texts = static_cast<WindowWithFullScreenCommand&>(*window).texts;
    window->activateToTopmost();
    window->setGeometry(100, 80, 1100, 700);
    // Read back instead of assumed, as the window may not take exactly the size that was asked
    // for.
    const QRect normal = window->geometry();
    texts.clear();

    window->onChangeScreenMode();
    EXPECT_EQ(window->fullScreenActionText(), "Exit full screen mode");
    // value() gives an empty string for a list without entries, so a text that was never set fails
    // the check instead of reading out of range.
    EXPECT_EQ(texts.value(texts.size() - 1), "Exit full screen mode");
    EXPECT_TRUE(window->property("normalModeGeometry").toByteArray().size() > 0);

    // The desktop may take the window out of full screen on its own.
    window->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(texts.last(), "Full Screen");
    window->setFullScreenMode(true);
    EXPECT_EQ(texts.last(), "Exit full screen mode");
    window->setFullScreenMode(false);
    EXPECT_EQ(texts.last(), "Full Screen");
    EXPECT_EQ(window->geometry(), normal);
    // The two properties hold the normal state during full screen and must be gone after it, and a
    // property that is not set reads as an invalid variant.
    EXPECT_FALSE(window->property("normalModeGeometry").isValid());
    EXPECT_FALSE(window->property("isMaximizedInNormalMode").isValid());

    texts.clear();
    window->retranslate();
    // A new translation sets the text once, and for the state that the window is in.
    EXPECT_THAT(texts, ElementsAre("Full Screen"));
}

TEST_F(Window, AnUpdateWaitsForTheWindowAndIsShownOnce)
{
    openWindow();
    window->hide();
    OrbilineUpdateService* service = window->appUpdateService();
    int shown = 0;
    int others = 0;
    // The pointers become null when the replies are deleted, which is how the test sees that the
    // window has finished with them.
    const QPointer replaced = new CountedReply(service, others);
    QPointer<CountedReply> latecomer;
    const QPointer reply = new CountedReply(service, shown, [&] {
        // While the reply is open the window is hidden and shown again and another reply arrives.
        // Neither may open a second dialog, and the wait gives a wrong one the time to appear.
        window->hide();
        window->show();
        emit service->ready(latecomer = new CountedReply(service, others));
        QTest::qWait(20);
    });

    emit service->ready(replaced);
    emit service->ready(reply);
    QTest::qWait(20);
    // The second reply takes the place of the first, which is deleted unshown; the second waits as
    // long as the window is hidden.
    EXPECT_FALSE(replaced);
    EXPECT_EQ(shown, 0);

    window->show();
    EXPECT_TRUE(eventually([&] { return !reply && !latecomer; }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(others, 0);
}

TEST_F(Window, TheLightroomEntriesLeaveTheMenuOnceTheyHaveDoneTheirWork)
{
    const QString lightroom = writeFile(newScratchDir() + "/lightroom", "#!/bin/sh\n");
    // Makes the script executable, so that the entry written below names a program that can be
    // run.
    QFile::setPermissions(lightroom, QFile::ReadOwner | QFile::ExeOwner);
    writeFile(Platform::userDataFolder() + "/applications/lr.desktop",
              "[Desktop Entry]\nType=Application\nName=Adobe Lightroom Classic\nX-AppVersion=13.1\nExec="
                  + lightroom.toUtf8());
    // The entry for the dialog is in the menu while this setting is true. Triggering it sets the
    // value back to false, which takes the entry out.
    CSettings().setValue("dontShowLRFinalDialog", true);
    // Another case may have had the installer look before there was a Lightroom.
    LightroomPluginInstaller::instance().detect();
    openWindow();
    auto& install = child<QAction>("actionInstall_LrC_plug_in");
    auto& showDialog = child<QAction>("actionShow_LrC_dialog");
    EXPECT_TRUE(install.isVisible());
    EXPECT_TRUE(showDialog.isVisible());

    // The installation reports its result in a dialog, which has to be closed before trigger() can
    // return.
    onNextModal([](QWidget& result) { result.close(); });
    install.trigger();
    showDialog.trigger();
    EXPECT_FALSE(install.isVisible());
    EXPECT_FALSE(showDialog.isVisible());
    EXPECT_FALSE(CSettings().value("dontShowLRFinalDialog").toBool());

    openWindow();
    // A new window has to reach the same state by itself, from what the installation and the
    // setting left behind.
    EXPECT_FALSE(child<QAction>("actionInstall_LrC_plug_in").isVisible());
    EXPECT_FALSE(child<QAction>("actionShow_LrC_dialog").isVisible());
}

// As wide as the window on a screen 1600 pixels wide at twice the size, where the French texts do not all fit.
TEST_F(Window, TheLightboxBarKeepsItsButtonsWholeOnANarrowWindow)
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguages();
    openWindow();
    import({makeRawFile("a.dng")});
    QPushButton& add = child("pbBrowseLocalDisk");
    // The middle case shows that the text comes back once there is room. English is last, so that
    // the application is left in the language whose texts the other tests expect.
    for (const auto& [width, language] : {std::pair(800, LanguageId::French), std::pair(1400, LanguageId::French),
                                          std::pair(800, LanguageId::English)}) {
        languages.changeLanguage(languages.getLanguageIndexFromId(int(language)));
        window->resize(width, 600);
        QCoreApplication::processEvents();
        // The change of language and the resizing post layout requests; they are delivered here,
        // so that the widths read below are final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QWidget& bar = child<QWidget>("wLocalDriveToolBar");
        for (const QPushButton* button : bar.findChildren<QPushButton*>()) {
            // A button narrower than its size hint would cut its text.
            EXPECT_GE(button->width(), button->sizeHint().width())
                << button->objectName().toStdString() << " in " << language << " at " << width;
        }
        // The button that gives way keeps its text as a tool tip.
        EXPECT_EQ(add.text().isEmpty(), width == 800 && language == LanguageId::French) << width;
        // The text stands either on the button or in the tool tip, with the other empty, so the
        // two joined give it exactly once. tr() answers in the language just chosen.
        EXPECT_EQ(add.text() + add.toolTip(), CQueueBrowserWindow::tr("Add photos to Lightbox"));
    }
}

// Its margins leave the list room on a window as wide as a screen 1600 pixels wide at twice the size, and keep it in
// the middle of a wide one.
TEST_F(Window, TheQueueListKeepsRoomForItsNamesOnANarrowWindow)
{
    openWindow();
    auto& pages = child<QStackedWidget>("swFileModeStackedWidget");
    pages.setCurrentWidget(&child<QWidget>("wProcessingQueuePage"));
    const QWidget& list = child<QWidget>("vProcessingQueueView");
    for (const int width : {800, 1400}) {
        window->resize(width, 600);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The list gets 600 pixels, or the full width of the pages if they are narrower than that.
        EXPECT_GE(list.width(), std::min(600, pages.width())) << width;
        // Compares the margins on both sides. right() is x plus width less one, hence the further
        // 1: on pages 1400 wide, a list at 215 with a width of 970 has its right edge at 1184, and
        // 1400 - 1184 - 1 is 215 again.
        EXPECT_EQ(list.x(), pages.width() - list.geometry().right() - 1) << width;
        if (width == 1400) {
            EXPECT_EQ(list.x(), 215);
        }
    }
}
