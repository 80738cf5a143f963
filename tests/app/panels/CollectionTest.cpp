/*
 * Checks how a list of Lightroom collections, written as a small text file in the temp folder,
 * becomes a menu and then part of the saved configuration. The dialog tests write a catalogue,
 * open the dialog as the plug-in, choose and apply, and read the target back from the
 * configuration. The parser tests call the file class without a dialog. All of this rests on one
 * file path and on an application kind that is global to the process, so tests that change the
 * kind put it back.
 */
#include "app/common/AppContext.h"
#include "app/panels/CollectionFile.h"
#include "app/panels/CollectionMenu.h"
#include "app/panels/DialogFixture.h"
#include "support/LogCapture.h"

#include <QTest>

using namespace TestSupport;

namespace {

// A line holds a level, S for a set or C for a collection, a blank and a name. The parent is the
// latest set one level up, so 2C B&W after 1S Asia stands for Travel, Asia, B&W.
const QByteArray kCatalogue = "0S Travel\n1C Italy\n1S Asia\n2C B&W\n0S Empty\n0C Portraits";

class Collections : public DialogFixture
{
protected:
    // An entry with a submenu is a set, chosen as a whole by releasing the mouse five pixels left
    // of that submenu; an entry without one is triggered.
    void choose(const QStringList& path) const
    {
        QAction* entry = child<CollectionMenu>("presetMenu").findEntry(path);
        if (entry->menu())
            QTest::mouseRelease(entry->menu(), Qt::LeftButton, {}, {-5, 5});
        else
            entry->trigger();
    }

    // config() returns a copy, so appending the name here changes no setting.
    QStringList target() const { return config().collectionSetPath << config().collectionName; }
};

} // namespace

TEST_F(Collections, EveryChoiceSurvivesCancelAndTheNextRun)
{
    const struct
    {
        QStringList entry;
        QString newName;
        QStringList target;
    } cases[] = {
        {{"Travel", "Italy"}, {}, {"Travel", "Italy"}},
        {{"Travel", "Asia", "B&W"}, {}, {"Travel", "Asia", "B&W"}},
        {{"Current collection"}, {}, {"Current collection"}},
        {{"At the root level"}, "Monday", {"Monday"}},
        {{"Empty"}, "Tuesday", {"Empty", "Tuesday"}},
        {{"Travel", "Asia"}, "Japan", {"Travel", "Asia", "Japan"}},
    };
    openInLightroom(kCatalogue);
    EXPECT_EQ(config().collectionSetPath, QStringList{"Arvo Brisa 4"});
    EXPECT_FALSE(QDir::temp().exists("tmpCollectionFile"));

    for (const auto& [entry, newName, expected] : cases) {
        click(kOutput);
        choose(entry);
        EXPECT_EQ(child("customCollectionNameEdit").isVisible(), !newName.isEmpty());
        if (!newName.isEmpty())
            set({{"customCollectionNameEdit", newName}});
        apply();
        EXPECT_EQ(target(), expected);

        click(kOutput);
        choose({"Portraits"});
        cancel();
        EXPECT_EQ(target(), expected);

        // A run outside Lightroom, which knows no catalogue, comes between.
        open();
        // Applying the page unchanged saves it without a catalogue, which must not replace the
        // stored target.
        edit(kOutput, {});
        openInLightroom(kCatalogue);
        EXPECT_EQ(target(), expected);
    }
}

TEST_F(Collections, WithoutACurrentCollectionTheDefaultIsChosen)
{
    openInLightroom(kCatalogue);
    edit(kOutput, {{"putInsideCollectionRadio", true}});

    // The extra first line takes the current collection away, so the choice stored just before no
    // longer applies.
    openInLightroom("UserIsNotInCollection\n" + kCatalogue);
    click(kOutput);
    cancel();
    EXPECT_EQ(config().collectionSetPath, QStringList{"Arvo Brisa 4"});
    edit(kOutput, {{"putInsideCollectionRadio", true}});
    EXPECT_NE(config().collectionName, "Current collection");
}

TEST(CollectionFile, SkipsLinesThatAreMalformedOrHaveNoParent)
{
    const LogCapture log;
    QStringList names;
    // Orphan has no set above it and Deep jumps from level 0 to 3, so both are dropped. The empty
    // line is kept as a line break at the end of the name before it.
    for (const CatalogueEntry& entry :
         CollectionFile::parse("1C Orphan\n0S A set\nnoblank\n3C Deep\n-1C Negative\n1C Kept\n\n0C Last").entries)
        names.append(entry.name);
    EXPECT_EQ(names, QStringList({"A set", "Kept\n", "Last"}));
    EXPECT_TRUE(log.contains("Invalid item level -1 with name Negative"));
    EXPECT_TRUE(log.contains("Ivalid line: noblank"));
}

TEST(CollectionFile, IsLeftToTheLightroomModesForWhichThePluginWritesIt)
{
    const QString path = QDir::temp().filePath("tmpCollectionFile");
    const struct
    {
        ApplicationKind kind;
        bool taken;
    } cases[] = {{ApplicationKind::Standalone, false},
                 {ApplicationKind::Preset, false},
                 {ApplicationKind::LightroomPreview, true},
                 {ApplicationKind::LightroomPlugin, true}};
    for (const auto& [kind, taken] : cases) {
        // Written anew for each kind, because taking the catalogue removes the file.
        writeFile(path, "0C Portraits");
        setApplicationKind(kind);
        EXPECT_EQ(CollectionFile::take().entries.size(), taken ? 1 : 0);
        EXPECT_EQ(QFile::exists(path), !taken);
    }
    setApplicationKind(ApplicationKind::Standalone);
}

TEST(CollectionFile, IsNotReadThroughALink)
{
    const QString other = writeFile(newScratchDir() + "/other", "0C Planted");
    ASSERT_TRUE(QFile::link(other, QDir::temp().filePath("tmpCollectionFile")));
    setApplicationKind(ApplicationKind::LightroomPlugin);
    EXPECT_TRUE(CollectionFile::take().entries.isEmpty());
    setApplicationKind(ApplicationKind::Standalone);
    EXPECT_TRUE(QFile::exists(other));
}
