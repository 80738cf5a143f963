#include "app/panels/DestinationWidget.h"
#include "app/panels/DialogFixture.h"
#include "utils/core/Settings.h"

#include <QListWidget>
#include <QTest>

using namespace TestSupport;
using ARVO_Brisav4::CSettings;

namespace {

class Destination : public DialogFixture
{
protected:
    Destination()
    {
        open();
        click(kOutput);
    }

    DestinationWidget& panel() const { return child<DestinationWidget>("destinationWidget"); }
};

} // namespace

TEST_F(Destination, KeepsTheFiveLatestFoldersOnce)
{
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
    clickButton(*favorites.itemWidget(favorites.item(1)), "removeFileButton");
    EXPECT_EQ(CSettings().value("FavorireCustomPathsList").toStringList(), QStringList{"/photos/best"});
    EXPECT_FALSE(child<QAbstractButton>("btnFavorite").isChecked());

    auto& recent = childOf<QListWidget>(*balloon, "listRecent");
    QTest::mouseClick(recent.viewport(), Qt::LeftButton, {}, recent.visualItemRect(recent.item(1)).center());
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(config().getOutputDirPath(QFileInfo(m_raw)), "/photos/best");
    EXPECT_TRUE(child<QAbstractButton>("btnFavorite").isChecked());
}

TEST_F(Destination, ASubfolderNameCannotBeAPath)
{
    set({{"destinationInSubfolderCheckBox", true}, {"subfolderName", ""}});
    QTest::keyClicks(&child("subfolderName"), "/a:b*");
    EXPECT_EQ(config().outputDir, "ab");
}
