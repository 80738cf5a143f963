/*
 * Runs the plug-in inside a scripted host and checks what passes between it and the program in
 * both directions. On the way out, a menu item starts a small shell script that echoes its
 * arguments and the files it was given, so the lines of the host run are what gets asserted. On
 * the way back, createAuxiliaryExportFiles() leaves a list and a trigger in the temporary folder,
 * and Host.tick() imports them into the catalog. Both files have fixed names, so what one step of
 * a test leaves there is input to the next. The closing cases do without the host and test the
 * installer's dialogs and its copying of files.
 */
#include "app/hosts/ExportToLightroomHelperFunctions.h"
#include "app/hosts/LightroomPluginInstaller.h"
#include "utils/platform/Folders.h"

#include "support/LightroomHost.h"
#include "support/Look.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QTimer>

#include <gmock/gmock.h>

#include <array>
#include <tuple>
#include <vector>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ExportToLightroomHelperFunctions;
using namespace TestSupport;
using testing::ElementsAre;

namespace {

// Returns the path of an executable script; with no body it holds just the interpreter line and
// exits with success. The write right is dropped after the content is written, and the read right
// stays because the shell opens the script by its name.
QString writeProgram(const QString& path, const QByteArray& script = {})
{
    QFile::setPermissions(writeFile(path, "#!/bin/sh\n" + script), QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

class LightroomPlugins : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LightroomPluginInstaller::instance().installPlugin());
        // The first start prints the introduction picture. Taking it here keeps that line out of
        // the exact lists that the cases compare.
        ASSERT_THAT(runLightroomHost(""), ElementsAre("picture: intro_en.jpg"));
    }

    QString photo(const QString& name) const { return writeFile(folder + '/' + name); }

    // Strips the scratch folder from each line, so that expectations can name bare files; a path
    // outside that folder keeps its full form and would show up as a mismatch.
    QStringList run(const QString& scenario) const
    {
        return runLightroomHost(scenario).replaceInStrings(folder + '/', "");
    }

    const QString folder = newScratchDir();
    const QString listPath = QDir::temp().filePath("arvo-imported-files-Brisav4");
    const QString triggerPath = QDir::temp().filePath("arvo-trigger-Brisav4");
};

} // namespace

TEST_F(LightroomPlugins, TheMenuItemsStartTheProgramWithTheOriginalsAndTheCollections)
{
    // The folder name holds a quote, a command substitution and double quotes, so the script
    // starts only if its path is quoted properly. It prints two arguments, the list named by the
    // third, the collections, and the mode of the list, which has to be 600.
    pointPluginAt(writeProgram(folder + "/it's $(x) \"a\"/Brisav4", R"(echo "$1 $2"; list=${3#--batch-file=}
        cat "$list"; echo; cat "$TMPDIR/tmpCollectionFile"; echo; stat -c %a "$list")"));
    // A link waits under the name that the collections are written to. The script must still read
    // the collections there, while the file behind the link keeps its content.
    const QString victim = writeFile(folder + "/victim", "untouched");
    QFile::link(victim, QDir::temp().filePath("tmpCollectionFile"));
    // Two of the four can be handed over. One is absent from the disk, and the name with a line
    // break would turn into two lines of the list, the second being a path of its own.
    const QStringList photos{photo("a 'b'.nef"), folder + "/gone.nef", photo("写真.nef"), photo("x\n/etc/y.nef")};

    // The quotes in the version must arrive as plain text within one argument. In the collection
    // lines the digit is the depth, so Rome inside Trips is 1C and Top is 0C; the smart collection
    // is left out.
    EXPECT_THAT(
        run("Host.version = [[13'; exit; ']]; Host.select(" + luaList(photos) + R"()
                    local trips = Host.addSet("Trips")
                    Host.addCollection("Rome", trips); Host.addCollection("Smart", trips, true); Host.addCollection("Top")
                    Host.chooseMenuItem("Process instantly"))"),
        testing::UnorderedElementsAre("warning: 1 file(s) cannot be found",
                                      "warning: 1 file(s) cannot be processed: their names contain a line break",
                                      "--as-lightroom-plugin --lr-version=13'; exit; '", "a 'b'.nef", "写真.nef",
                                      "UserIsNotInCollection", "0S Trips", "1C Rome", "0C Top", "600"));
    EXPECT_EQ(readFile(victim), "untouched");

    const QString preview = "Host.select(" + luaList({photos[0]}) + ") Host.chooseMenuItem('Preview')";
    // With Top active the line UserIsNotInCollection goes away. Trips and Rome are not listed
    // either, as each run starts from an empty catalog.
    EXPECT_THAT(run("Host.activate(Host.addCollection('Top')) " + preview),
                ElementsAre("--as-lightroom-preview-plugin --lr-version=13.1", "a 'b'.nef", "0C Top", "600"));

    // Without the program the menu item has to answer with a picture instead of failing silently.
    QDir(folder + "/it's $(x) \"a\"").removeRecursively();
    EXPECT_THAT(run(preview), ElementsAre(testing::_, "picture: absentDlg_en.png"));
}

TEST_F(LightroomPlugins, EachOutputOfTwoWaitingBatchesIsStackedWithItsOwnOriginal)
{
    const QStringList originals{photo("B.nef"), photo("a 1.nef"), photo("é.nef")};
    // Three entries must drop out: an output that is not on disk, an output whose second line
    // would read as an entry of its own, and an original with a line break, which takes its output
    // with it.
    createAuxiliaryExportFiles({"Sets", "Inner"}, "Batch",
                               {{originals[0], {photo("B.dng"), photo("B.jpg"), folder + "/deleted.tif"}},
                                {originals[1], {photo("a 1.dng"), photo("x\n0 /etc/passwd")}},
                                {photo("A\n.nef"), {photo("skipped.dng")}}});
    // Written before any tick, so it joins the list that is already waiting. Its collection name
    // has no effect: é.dng lands in the collection of the first batch.
    createAuxiliaryExportFiles({}, "Later", {{originals[2], {photo("é.dng")}}});

    EXPECT_THAT(run("Host.select(" + luaList(originals) + ") Host.tick() Host.printCatalog()"),
                ElementsAre("/Sets/Inner/Batch: B.dng <- B.nef", "/Sets/Inner/Batch: B.jpg <- B.nef",
                            "/Sets/Inner/Batch: a 1.dng <- a 1.nef", "/Sets/Inner/Batch: é.dng <- é.nef",
                            "active: /Sets/Inner/Batch, 4 selected"));
    // The tick must consume both files, or the next one would import the same outputs again.
    EXPECT_FALSE(QFile::exists(listPath) || QFile::exists(triggerPath));

    // This name stands for whichever collection is active, so the output goes to Open and no
    // collection is created. Nothing was selected in this run, which leaves the original after the
    // arrow empty.
    createAuxiliaryExportFiles({}, "Current collection", {{originals[0], {photo("B.dng")}}});
    EXPECT_THAT(run("Host.activate(Host.addCollection('Open')) Host.tick() Host.printCatalog()"),
                ElementsAre("/Open: B.dng <- ", "active: /Open, 1 selected"));
}

TEST_F(LightroomPlugins, AListWhoseLastLineWasCutOffKeepsTheNextBlockApart)
{
    // As a crash in the middle of writing leaves it: the last line has no line feed.
    const QString old = photo("old.nef"), fresh = photo("new.nef");
    // One header, then one complete block but for its ending. If the next block were simply
    // appended, its first line would become part of the path of old.dng, and that output would be
    // lost.
    writeFile(listPath, ("END_OF_COLLECTION_SET_SECTION\nBatchEND_OF_COLLECTION_NAME_SECTION\n+ selectCollection\n- "
                         + old + "\n0 " + photo("old.dng"))
                            .toUtf8());
    createAuxiliaryExportFiles({}, "Batch", {{fresh, {photo("new.dng")}}});

    EXPECT_THAT(run("Host.select(" + luaList({old, fresh}) + ") Host.tick() Host.printCatalog()"),
                ElementsAre("/Batch: old.dng <- old.nef", "/Batch: new.dng <- new.nef", "active: /Batch, 2 selected"));
}

// The program is shown line breaks in names as blanks, and names the collection so.
TEST_F(LightroomPlugins, ACollectionWhoseNamesHoldLineBreaksTakesTheResults)
{
    pointPluginAt(writeProgram(folder + "/Brisav4", R"(cat "$TMPDIR/tmpCollectionFile")"));
    // Lua turns the escapes into real line breaks. Each character becomes one blank, so Rome
    // followed by a carriage return and a line feed ends in two.
    const QString catalog = R"(local trips = Host.addSet("Trips\n") local rome = Host.addCollection("Rome\r\n", trips)
                               Host.select()"
                            + luaList({photo("a.nef")}) + ") ";
    EXPECT_THAT(run(catalog + "Host.chooseMenuItem('Process instantly')"),
                ElementsAre("UserIsNotInCollection", "0S Trips ", "1C Rome  "));

    createAuxiliaryExportFiles({"Trips "}, "Rome  ", {{photo("a.nef"), {photo("a.dng")}}});
    // A sum of 1 shows that no second collection was made under the name with blanks, and the
    // photo count shows that the existing one took the result.
    EXPECT_THAT(run(catalog + R"(Host.tick() print(#trips.sets + #trips.collections .. " in Trips, " .. #rome.photos
                                 .. " in Rome"))"),
                ElementsAre("1 in Trips, 1 in Rome"));
}

TEST_F(LightroomPlugins, HandOffsThatEndAtOneMomentEachWriteTheirBlockWholeUnderOneHeader)
{
    constexpr int kProcesses = 6;
    constexpr int kRounds = 15;
    // The import at the end of a round takes the list away, so each round has the processes
    // compete anew for creating the file and writing its header.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        QStringList originals;
        QStringList blocks;
        QStringList catalog;
        // Nothing is ever written to this pipe. A read on it returns when the last write end
        // closes, which releases all the waiting children together.
        std::array<int, 2> gate{};
        ASSERT_EQ(::pipe(gate.data()), 0);
        std::vector<pid_t> children;
        for (int index = 0; index < kProcesses; ++index) {
            const QString name = QString("%1-%2").arg(round).arg(index);
            const QString original = photo(name + ".nef");
            const QString output = photo(name + ".dng");
            originals << original;
            // The block as one string: lines of another process in between would break it up and
            // fail the search below.
            blocks << "+ selectCollection\n- " + original + "\n0 " + output + '\n';
            catalog << name + ".dng <- " + name + ".nef";
            const pid_t child = ::fork();
            if (child == 0) {
                // All of them go once the gate closes.
                char byte = 0;
                ::close(gate[1]);
                // Gets end of file once all copies of the write end are closed. The child
                // inherited one too and had to close it first, or it would wait for itself.
                std::ignore = ::read(gate[0], &byte, 1);
                createAuxiliaryExportFiles({"Set " + name}, "Batch " + name, {{original, {output}}});
                // Ends the child without running the destructors and exit handlers it copied from
                // the test process.
                std::_Exit(0);
            }
            children.push_back(child);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        // The list is complete only after the last child has ended, so all are awaited before it
        // is read.
        for (const pid_t child : children)
            ASSERT_EQ(::waitpid(child, nullptr, 0), child);

        const QString list = QString::fromUtf8(readFile(listPath));
        EXPECT_EQ(list.count("END_OF_COLLECTION_SET_SECTION\n"), 1) << list.toStdString();
        for (const QString& block : blocks)
            EXPECT_TRUE(list.contains(block)) << list.toStdString();
        QStringList imported = run("Host.select(" + luaList(originals) + ") Host.tick() Host.printCatalog()");
        // One line for each output and a last one for the active collection, which is then
        // dropped.
        ASSERT_EQ(imported.size(), kProcesses + 1);
        imported.removeLast();
        // One of the collections takes them all.
        const QString collection = imported.first().section(": ", 0, 0);
        // Which process wrote the header is open, so the collection is taken from the first line.
        // An output filed elsewhere would keep its prefix here and not match.
        EXPECT_THAT(imported.replaceInStrings(collection + ": ", ""), testing::UnorderedElementsAreArray(catalog));
    }
}

TEST_F(LightroomPlugins, TheListWaitsForAHandOffThatHoldsItToWriteItsBlock)
{
    const QString a = photo("a.nef"), b = photo("b.nef");
    createAuxiliaryExportFiles({}, "Batch", {{a, {photo("a.dng")}}});
    // A second hand-off has the list open and locked, and has not written yet.
    QFile held(listPath);
    // Appending keeps the first block, and without a buffer the later write reaches the file at
    // once. The lock lasts until the file is closed.
    ASSERT_TRUE(held.open(QIODevice::Append | QIODevice::Unbuffered));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
    // Keeps the lines that show a stacked photo and cuts the collection, so "/Batch: a.dng <-
    // a.nef" becomes "a.dng <- a.nef".
    const auto importedPhotos = [&] {
        return run("Host.select(" + luaList({a, b}) + ") Host.tick() Host.printCatalog()")
            .filter(QRegularExpression(" <- "))
            .replaceInStrings(QRegularExpression("^.*: "), "");
    };
    EXPECT_THAT(importedPhotos(), testing::IsEmpty());

    // Carries no header, since the list already begins with one. Closing the file releases the
    // lock, and the trigger calls for another import, which must bring both blocks.
    held.write(("+ selectCollection\n- " + b + '\n' + "0 " + photo("b.dng") + '\n').toUtf8());
    held.close();
    writeFile(triggerPath);
    EXPECT_THAT(importedPhotos(), testing::UnorderedElementsAre("a.dng <- a.nef", "b.dng <- b.nef"));
}

TEST_F(LightroomPlugins, NeitherSideFollowsALinkInTheTemporaryFolder)
{
    const QByteArray planted = photo("planted.dng").toUtf8() + '\n';
    const QString target = writeFile(folder + "/target", planted);
    QFile::link(target, listPath);

    // With a link in the list's place the hand-off must give up: nothing is appended to the
    // target, and no trigger announces a list.
    createAuxiliaryExportFiles({}, "Batch", {{photo("a.nef"), {photo("a.dng")}}});
    EXPECT_EQ(readFile(target), planted);
    EXPECT_FALSE(QFile::exists(triggerPath));

    // Set by hand, so that the importer does look at the linked list and has to turn it down
    // itself.
    writeFile(triggerPath);
    EXPECT_THAT(run("Host.tick() Host.printCatalog()"), ElementsAre("active: none, 0 selected"));

    // The name that the importer takes the list under can be foreseen: the second, and a generator nobody seeded.
    QProcess lua;
    // An unseeded generator in Lua 5.1 gives the same first number in each process, so this one
    // foretells the importer's.
    lua.start("lua5.1", {"-e", "io.write(math.random(1, 1e9))"});
    ASSERT_TRUE(lua.waitForFinished(-1));
    const QString first = lua.readAllStandardOutput();
    const QString elsewhere = newScratchDir();
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Covers the second before and the ten after, as the import may start a little later. The
    // links lead to a folder, where a file moved onto such a name could end up; that folder must
    // stay empty.
    for (qint64 second = now - 1; second <= now + 10; ++second)
        QFile::link(elsewhere, QString("%1.%2-%3").arg(listPath).arg(second).arg(first));
    QFile::remove(listPath);
    createAuxiliaryExportFiles({}, "Batch", {{photo("b.nef"), {photo("b.dng")}}});
    EXPECT_THAT(run("Host.tick() Host.printCatalog()"), ElementsAre("/Batch: b.dng <- ", "active: /Batch, 1 selected"));
    EXPECT_THAT(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), testing::IsEmpty());
}

TEST(LightroomPluginInstaller, IsOfferedUntilTheUserSaysNotAgain)
{
    applyApplicationLook();
    const QString lightroom = writeProgram(newScratchDir() + "/lightroom");
    // This entry is how the installer finds a host: it names the program, its version and the
    // script to start.
    writeFile(Platform::userDataFolder() + "/applications/lr.desktop",
              "[Desktop Entry]\nType=Application\nName=Adobe Lightroom Classic\nX-AppVersion=13.1\nExec="
                  + lightroom.toUtf8());
    // A file in the place of the modules folder makes the installation fail.
    writeFile(lightroomModulesFolder());
    // Another case may have had the installer look before there was a Lightroom.
    LightroomPluginInstaller::instance().detect();

    int boxes = 0;
    // Answers a box from inside its own modal loop and re-arms itself for the next. The first is
    // declined, the second accepted with its box ticked, and the third reports the failed
    // installation. The counter goes up in the screenshot's name, before the lines that depend on
    // it.
    std::function<void()> answer = [&] {
        auto* const box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        saveScreenshot(*box, QString("lightroom-%1").arg(++boxes));
        box->findChild<QCheckBox*>()->setChecked(boxes == 2);
        box->done(boxes == 1 ? QDialog::Rejected : QDialog::Accepted);
        if (boxes < 3)
            QTimer::singleShot(0, answer);
    };
    QTimer::singleShot(0, answer);
    // The first start shows one box, the second shows two and the third none. A further box would
    // find no timer left to answer it.
    for (int start = 0; start < 3; ++start)
        LightroomPluginInstaller::showLightroomPluginInstallerNotificationIfNeeded(nullptr);

    EXPECT_EQ(boxes, 3) << "declined, accepted, and the failure";
    EXPECT_TRUE(LightroomPluginInstaller::instance().canInstallPlugin());
}

// Where the user owns the program's folder, the plug-in folder in Lightroom may be a link to the shipped one.
TEST(LightroomPluginInstaller, CopyingOverTheShippedFilesThemselvesKeepsThemAndReplacesOlderCopies)
{
    const QStringList files{"a.lrplugin/Info.lua", "a.lrplugin/presets/proc.lrtemplate"};
    for (const QString place : {"linked folder", "the same folder", "older copies"}) {
        SCOPED_TRACE(place.toStdString());
        const QString shipped = newScratchDir();
        QString modules = newScratchDir();
        for (const QString& file : files) {
            // Each file holds its own name, so a file that was emptied or mixed up with the other
            // is noticed.
            writeFile(shipped + '/' + file, file.toUtf8());
            if (place == "older copies")
                writeFile(modules + '/' + file, "older");
        }
        // Source and destination are then one file under two paths. Removing the destination
        // before copying would destroy the source.
        if (place == "linked folder")
            ASSERT_TRUE(QFile::link(shipped + "/a.lrplugin", modules + "/a.lrplugin"));
        else if (place == "the same folder")
            modules = shipped;

        EXPECT_TRUE(LightroomPluginInstaller::copyFiles(shipped, modules, files));
        for (const QString& file : files) {
            EXPECT_EQ(readFile(shipped + '/' + file), file.toUtf8()) << file.toStdString();
            EXPECT_EQ(readFile(modules + '/' + file), file.toUtf8()) << file.toStdString();
        }
    }
}

// A package that lacks one of the files took the user's working copy of it away, and put nothing in its place.
TEST(LightroomPluginInstaller, AFileThatCannotBeCopiedLeavesItsOlderCopy)
{
    const QStringList files{"a.lrplugin/Info.lua", "a.lrplugin/presets/proc.lrtemplate"};
    const QString shipped = newScratchDir();
    const QString modules = newScratchDir();
    writeFile(shipped + '/' + files[0], "new");
    for (const QString& file : files)
        writeFile(modules + '/' + file, "older");

    // A failure does not undo the rest: the first file is replaced although the second has no
    // source.
    EXPECT_FALSE(LightroomPluginInstaller::copyFiles(shipped, modules, files));
    EXPECT_EQ(readFile(modules + '/' + files[0]), "new");
    EXPECT_EQ(readFile(modules + '/' + files[1]), "older");
    // Hidden files are listed too, so a temporary copy left beside Info.lua would be found.
    EXPECT_THAT(QDir(modules + "/a.lrplugin").entryList(QDir::Files | QDir::Hidden), ElementsAre("Info.lua"));
}
