/*
 * Drives the panel that decides where outputs go: a custom folder, with its balloon of recent and
 * favourite folders, or a named subfolder beside the photo. Tests change the panel through its
 * controls or write raw settings and open a new dialog, then compare the configuration, the stored
 * lists and what the panel shows. The fixture starts each test on the output page of an open
 * dialog. Clicks in the balloon may be real ones on an X display, so many steps wait for the event
 * loop before they check a result.
 */
#include "app/panels/DestinationWidget.h"
#include "app/panels/DialogFixture.h"
#include "app/panels/RecentFavoritesListItem.h"
#include "utils/core/Settings.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace TestSupport;
using ARVO_Brisav4::CSettings;

namespace {

class Destination : public DialogFixture
{
protected:
    // The output page has to be open before a test starts, because set() expects visible controls.
    // A test that calls open() again gets a new dialog, which is why panel() looks the widget up
    // on each call.
    Destination()
    {
        open();
        click(kOutput);
    }

    DestinationWidget& panel() const { return child<DestinationWidget>("destinationWidget"); }
    QString chosenFolder() const { return panel().customFolderPath(); }

    /// The balloon, once a click on its button has opened it.
    QWidget* openFolderLists() const
    {
        auto& button = child<QAbstractButton>("btnRecentFavorites");
        // A click on a disabled button does nothing, so the click has to wait until the button can
        // take it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button.isEnabled(); }));
        userClick(button, button.rect().center());
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        // Null if no balloon appeared in time, since EXPECT_TRUE lets the function go on. Callers
        // assert the result before they use it.
        return QApplication::activePopupWidget();
    }

    static void clickRow(QListWidget& list, int row)
    {
        // visualItemRect() is in the coordinates of the viewport, so the click goes to the
        // viewport and not to the list itself.
        userClick(*list.viewport(), list.visualItemRect(list.item(row)).center());
    }

    /// A real click where the test runs on an X display, so that the display's own grabs of the mouse take part.
    static void userClick(QWidget& widget, QPoint position)
    {
        if (QGuiApplication::platformName() != "xcb") {
            QTest::mouseClick(&widget, Qt::LeftButton, {}, position);
            return;
        }
        // Counts button releases anywhere in the application. Returning false passes the events
        // on, so that the widgets still react to them.
        struct Releases : QObject
        {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                count += event->type() == QEvent::MouseButtonRelease;
                return false;
            }
        } releases;
        qApp->installEventFilter(&releases);
        const QPoint at = widget.mapToGlobal(position);
        // execute() returns once xdotool has ended, but Qt handles the click only when its event
        // loop runs, hence the wait that follows. An EXPECT is used there so that the filter, a
        // local object, is removed even when the wait fails.
        QProcess::execute("xdotool",
                          {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return releases.count > 0; }, 10'000)) << "the click never ended";
        qApp->removeEventFilter(&releases);
    }
};

} // namespace

TEST_F(Destination, KeepsTheFiveLatestFoldersOnce)
{
    // After /f the list is /f, /e, /d, /c, /b, as the sixth folder pushed out /a. Setting /c again
    // moves it to the front instead of adding it twice.
    for (const char* folder : {"/a", "/b", "/c", "/d", "/e", "/f", "/c"})
        panel().setCustomFolderPath(folder);
    EXPECT_EQ(CSettings().value("RecentCustomPathsList").toStringList(), QStringList({"/c", "/f", "/e", "/d", "/b"}));
}

TEST_F(Destination, TheBalloonChoosesFoldersAndRemovesFavourites)
{
    for (const char* folder : {"/photos/best", "/photos/clients"}) {
        panel().setCustomFolderPath(folder);
        click("btnFavorite");
    }
    click("btnRecentFavorites");
    QWidget* balloon = QApplication::activePopupWidget();
    ASSERT_TRUE(balloon);
    saveScreenshot(*balloon, "favourites");

    auto& favorites = childOf<QListWidget>(*balloon, "listFavorites");
    // Favourites stand in the order in which they were added, so row 1 is /photos/clients. It is
    // still the chosen folder, which is why the favourite button must lose its tick.
    clickButton(*favorites.itemWidget(favorites.item(1)), "removeFileButton");
    EXPECT_EQ(CSettings().value("FavorireCustomPathsList").toStringList(), QStringList{"/photos/best"});
    EXPECT_FALSE(child<QAbstractButton>("btnFavorite").isChecked());

    auto& recent = childOf<QListWidget>(*balloon, "listRecent");
    // Recent folders stand with the latest first: row 0 is /photos/clients and row 1 is
    // /photos/best.
    clickRow(recent, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon->isVisible(); }));
    EXPECT_EQ(chosenFolder(), "/photos/best");
    EXPECT_TRUE(child<QAbstractButton>("btnFavorite").isChecked());
}

TEST_F(Destination, TheBalloonOpensAgainAndASecondClickOnTheCurrentFolderChoosesNothing)
{
    for (const char* folder : {"/photos/best", "/photos/clients"}) {
        panel().setCustomFolderPath(folder);
        click("btnFavorite");
    }
    panel().setCustomFolderPath("/photos/elsewhere");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    // The balloon does not have to be hidden at once after a click, so its closing is waited for.
    const auto closes = [](const QWidget* balloon) { return QTest::qWaitFor([&] { return !balloon->isVisible(); }); };

    QWidget* balloon = openFolderLists();
    ASSERT_TRUE(balloon);
    // The latest folder comes first, so the rows are elsewhere, clients, best, and row 2 is
    // /photos/best.
    clickRow(childOf<QListWidget>(*balloon, "listRecent"), 2);
    EXPECT_TRUE(closes(balloon));
    EXPECT_EQ(chosenFolder(), "/photos/best");

    // The list that was clicked would take the focus as the balloon opens, and choose its first row.
    balloon = openFolderLists();
    ASSERT_TRUE(balloon) << "the balloon does not open a second time";
    auto& favorites = childOf<QListWidget>(*balloon, "listFavorites");
    clickRow(favorites, 1);
    EXPECT_TRUE(closes(balloon));
    EXPECT_EQ(chosenFolder(), "/photos/clients");
    panel().setCustomFolderPath("/photos/elsewhere");

    balloon = openFolderLists();
    ASSERT_TRUE(balloon);
    // The list was looked up at the previous opening, so this relies on the panel keeping one
    // balloon. Its current row is still row 1 from that choice, though the folder has been changed
    // since, and clicking it again must neither choose nor close.
    clickRow(favorites, 1);
    EXPECT_EQ(chosenFolder(), "/photos/elsewhere") << "the current entry was chosen again";
    EXPECT_TRUE(balloon->isVisible());
    clickRow(favorites, 0);
    EXPECT_TRUE(closes(balloon));
    EXPECT_EQ(chosenFolder(), "/photos/best");
}

// The row that was chosen is the list's current one, and taking it out made the next row current.
TEST_F(Destination, RemovingTheChosenFavouriteKeepsItAsTheDestination)
{
    for (const char* folder : {"/photos/best", "/photos/clients"}) {
        panel().setCustomFolderPath(folder);
        click("btnFavorite");
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    QWidget* balloon = openFolderLists();
    ASSERT_TRUE(balloon);
    auto& favorites = childOf<QListWidget>(*balloon, "listFavorites");
    clickRow(favorites, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !balloon->isVisible(); }));
    ASSERT_EQ(chosenFolder(), "/photos/best");

    balloon = openFolderLists();
    ASSERT_TRUE(balloon);
    // Row 0 is both the current row and the chosen folder. Its removal must not count as choosing
    // the row that moves up, so /photos/best stays the destination and just loses its favourite
    // tick.
    clickButton(*favorites.itemWidget(favorites.item(0)), "removeFileButton");
    EXPECT_EQ(CSettings().value("FavorireCustomPathsList").toStringList(), QStringList{"/photos/clients"});
    EXPECT_EQ(chosenFolder(), "/photos/best");
    EXPECT_FALSE(child<QAbstractButton>("btnFavorite").isChecked());
    EXPECT_TRUE(balloon->isVisible());
}

TEST_F(Destination, TheRowsFitTheBalloonAndALongListOfFavouritesScrolls)
{
    for (int i = 0; i < 12; ++i) {
        panel().setCustomFolderPath(QString("/photos/%1").arg(i));
        click("btnFavorite");
    }
    click("btnRecentFavorites");
    QWidget* balloon = QApplication::activePopupWidget();
    ASSERT_TRUE(balloon);
    auto& favorites = childOf<QListWidget>(*balloon, "listFavorites");
    // Twelve rows do not fit and need the scroll bar, while the eleven left after the removal
    // below fill the same 220 pixels without one. That is 20 pixels a row, which agrees with 100
    // for the five recent folders.
    EXPECT_EQ(favorites.height(), 220);
    EXPECT_EQ(favorites.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(childOf<QListWidget>(*balloon, "listRecent").height(), 100);
    saveScreenshot(*balloon, "favourites-scrolling");

    QWidget& row = *favorites.itemWidget(favorites.item(0));
    const auto& remove = childOf<QAbstractButton>(row, "removeFileButton");
    EXPECT_EQ(remove.size(), QSize(10, 10));
    // Maps the point just past the button's right edge into the viewport, so the margin is
    // measured from there to the viewport's own right edge.
    EXPECT_EQ(remove.mapTo(favorites.viewport(), QPoint(remove.width(), 0)).x(), favorites.viewport()->width() - 29);

    clickButton(row, "removeFileButton");
    EXPECT_EQ(favorites.height(), 220);
    EXPECT_EQ(favorites.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(CSettings().value("FavorireCustomPathsList").toStringList().size(), 11);
}

TEST_F(Destination, ASubfolderNameCannotBeAPath)
{
    set({{"destinationInSubfolderCheckBox", true}, {"subfolderName", ""}});
    // Typed key by key, because setText() passes by the checks that a line edit makes on input. Of
    // the five characters, those that cannot stand in a folder name are refused and "ab" remains.
    QTest::keyClicks(&child("subfolderName"), "/a:b*");
    EXPECT_EQ(config().outputDir, "ab");
}

// The outputs went next to the photos, or into the folder above theirs, under a summary that named it their subfolder.
TEST_F(Destination, ADotOrTwoNameNoSubfolder)
{
    const QFileInfo photo("/photos/shoot/a.dng");
    auto& field = child<QLineEdit>("subfolderName");
    field.activateWindow();
    // Focus changes reach the field only in an active window, and the check of its text below
    // depends on the field losing the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    for (const char* typed : {"..", ".", "...", ".hidden"}) {
        SCOPED_TRACE(typed);
        // The typed names of one or two characters are the dots, which give way to the default.
        // "..." and ".hidden" are longer and stay as typed.
        const QString name = QString(typed).size() > 2 ? typed : "Arvo";
        set({{"destinationInSubfolderCheckBox", true}, {"subfolderName", ""}});
        field.setFocus();
        QTest::keyClicks(&field, typed);
        // Read while the field still has the focus: the configuration must already name the right
        // folder before the field corrects its text.
        EXPECT_EQ(config().getOutputDirPath(photo), "/photos/shoot/" + name);
        child("destinationInSubfolderCheckBox").setFocus();
        EXPECT_EQ(field.text(), name) << "the field names another folder than the outputs go into";
    }
}

// A damaged setting named no folder: the outputs went into the folder that the program had been started in, while the
// dialog named no destination.
TEST_F(Destination, AStoredCustomFolderThatIsNoPathIsThePicturesFolder)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    for (const char* stored : {"", "Pictures", "C:/Users/me/Pictures"}) {
        // Stored before open(), since a dialog takes its values from the settings when it is
        // built.
        CSettings().setValue("useCustomDestinationFolder", true);
        CSettings().setValue("customDestinationFolder", stored);
        open();
        EXPECT_EQ(config().outputDir, pictures) << stored;
        // A configuration built without a dialog reads the same settings and must come to the same
        // folder.
        EXPECT_EQ(ProcessingConfig().outputDir, pictures) << stored;
    }
}

// An edited or damaged setting sent the outputs wherever its path led, out of the photos' folder or into any folder at
// all, while the dialog showed it as the name of their subfolder.
TEST_F(Destination, AStoredSubfolderNameThatIsAPathIsTheDefaultName)
{
    const QFileInfo photo("/photos/a.dng");
    // One pair has to spell out its type, or the element type of the list could not be deduced.
    // The last case shows that an ordinary name with a blank is kept.
    for (const auto& [stored, name] : {std::pair{"../../elsewhere", "Arvo"},
                                       {"/tmp/outputs", "Arvo"},
                                       {"a/b", "Arvo"},
                                       {"..", "Arvo"},
                                       {".", "Arvo"},
                                       {"My outputs", "My outputs"}}) {
        SCOPED_TRACE(stored);
        CSettings().setValue("useOutputSubfolder", true);
        CSettings().setValue("destinationSubfolderName", stored);
        open();
        EXPECT_EQ(config().outputDir, QString(name));
        EXPECT_EQ(config().getOutputDirPath(photo), "/photos/" + QString(name));
        EXPECT_EQ(ProcessingConfig().getOutputDirPath(photo), "/photos/" + QString(name));
    }
}

// Damaged lists: choosing such a row sent the outputs to the folder that the program had been started in.
TEST_F(Destination, TheBalloonOffersNoStoredFolderThatIsNoPath)
{
    CSettings().setValue("RecentCustomPathsList", QStringList{"", "/a", "Pictures"});
    CSettings().setValue("FavorireCustomPathsList", QStringList{"C:/Photos", "/b", ""});
    open();
    click(kOutput);
    click("btnRecentFavorites");
    QWidget* balloon = QApplication::activePopupWidget();
    ASSERT_TRUE(balloon);

    const auto paths = [balloon](const char* list) {
        const auto& rows = childOf<QListWidget>(*balloon, list);
        QStringList paths;
        // The cast is unchecked, so it relies on each row's widget being a
        // RecentFavoritesListItem.
        for (int row = 0; row < rows.count(); ++row)
            paths.append(static_cast<RecentFavoritesListItem*>(rows.itemWidget(rows.item(row)))->path());
        return paths;
    };
    // The folder in use heads the recent list although it was not among the stored ones. The empty
    // and relative entries are left out, and so is the one with a drive letter.
    EXPECT_EQ(paths("listRecent"), QStringList({chosenFolder(), "/a"}));
    EXPECT_EQ(paths("listFavorites"), QStringList{"/b"});
}
