/*
 * Checks what the browser makes of selected and dropped files: how it classifies them, which menu
 * entries, paths, clipboard URLs and drag picture it derives, and which URLs it takes. The
 * FileActions tests run on a real lightbox whose three photos are on disk, on disk with an output,
 * and deleted, so one selection reaches different branches. A test that opens a menu must install
 * its modal handler first, because the menu holds up the caller until it closes. The DragImage and
 * DroppedItems tests need no lightbox and call the helpers directly, the latter on real files in a
 * scratch folder.
 */
#include "LightboxFixture.h"

#include "app/browser/MimeDataHelpers.h"
#include "app/browser/MimeDataSender.h"
#include "app/browser/QueueBrowserUtils.h"
#include "support/Files.h"
#include "support/Modal.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;
using Provider = CFileDataSelectionInfoProvider;

namespace {

/// A file or, ending in a slash, a folder under a name that need not be UTF-8, which QFile cannot make.
QUrl makeEncoded(const QString& folder, const QByteArray& name)
{
    // The bytes are joined outside QString, which could not carry a byte such as 0xff through
    // unchanged. A folder /tmp/x and the name odd\xff.nef give a URL that ends in
    // /tmp/x/odd%FF.nef.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    if (path.endsWith('/')) {
        EXPECT_EQ(::mkdir(path.constData(), 0755), 0);
    } else {
        // O_EXCL turns a name that already exists into an error. The descriptor is then -1,
        // write() fails on it as well, and the expectation below reports it.
        const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        EXPECT_EQ(::write(descriptor, "raw", 3), 3);
        ::close(descriptor);
    }
    // The slash is exempt from the encoding, so the path keeps its parts and the URL of a folder
    // keeps its final slash.
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

/// A plain photo, a processed one and, a day later, one whose file is gone. All are selected.
class FileActions : public LightboxFixture
{
protected:
    FileActions()
    {
        add({{"plain", "17 10:00:00"}, {"done", "17 11:00:00"}, {"gone", "18 10:00:00"}});
        output = process("done");
        // Only the file goes. The item stays in the model and still knows its path, which is what
        // makes the photo a missing one.
        QFile::remove(path("gone"));
        // Adding photos selects none of them, so this has to come after add().
        lightbox->selectAll();
    }

    QString path(const QString& name) const { return item(name)->sourcePath(); }

    /// The entries for a click on the photo, the disabled ones in brackets.
    QString menuOn(const QString& name)
    {
        QStringList entries;
        // Installed before the menu opens, since showContextMenu() does not return until the menu
        // is closed. The handler writes to a local variable by reference, which is sound only
        // because it runs within this call.
        onNextModal([&](QWidget& menu) {
            for (const QAction* action : menu.actions())
                entries.append(action->isEnabled() ? action->text() : '[' + action->text() + ']');
            saveScreenshot(menu, "lightbox-menu");
            menu.close();
        });
        // Closing the menu without a choice yields cmrNone. By then the handler has filled the
        // entries.
        EXPECT_EQ(lightbox->showContextMenu({index(name), {}}), IPreviewInterface::cmrNone);
        return entries.join('|');
    }

    QString output;
};

} // namespace

TEST_F(FileActions, SelectionInfoSortsPhotosByWhatIsOnDisk)
{
    // With the processing request in the mask, the result holds just the two processing types,
    // even though deletion is asked for too. No deletion mark may be left on the photo either.
    // This has to be checked before the full request below, which does set such marks.
    EXPECT_EQ(Provider::selectionInfo(lightbox, Provider::kProcessingRequest | Provider::eitDeleteLocal).keys(),
              (QList{Provider::eitProcessable, Provider::eitNotProcessable}));
    EXPECT_FALSE(item("plain")->attribute(faCountedForDeletion).isValid());

    const auto info = Provider::selectionInfo(lightbox, Provider::kFullRequest);
    // Each row gives the type, the raw files counted without an output, the photos counted with
    // one, and the items listed. For eitExisting these are plain, done, and both together. The
    // deleted photo is listed under eitMissing but adds nothing to the counts, while
    // eitDisplayInShell counts two files and lists no items.
    const std::tuple<Provider::ExtendedInfoType, int, int, int> cases[] = {
        {Provider::eitExisting, 1, 1, 2},     {Provider::eitProcessable, 2, 0, 2},
        {Provider::eitMissing, 0, 0, 1},      {Provider::eitNotProcessable, 0, 0, 1},
        {Provider::eitExistingOnly, 1, 1, 2}, {Provider::eitDisplayInShell, 2, 0, 0},
        {Provider::eitDeleteLocal, 1, 1, 2},  {Provider::eitDeleteLocalAll, 1, 1, 2},
    };
    for (const auto& [type, raw, withOutput, listed] : cases) {
        EXPECT_EQ(info[type].raw.fileCount, raw) << type;
        EXPECT_EQ(info[type].rawWithOutput.photoCount, withOutput) << type;
        EXPECT_EQ(info[type].items.size(), listed) << type;
    }
    // Two photos of 192 x 128 pixels are 49152 pixels, or 0.049152 megapixels. The deleted photo
    // adds nothing.
    EXPECT_DOUBLE_EQ(info[Provider::eitProcessable].raw.megapixels, 2 * 192 * 128 / 1e6);
    // The mark is found on the output stacked with the raw file, so a deletion count takes in
    // both.
    EXPECT_TRUE(item("done")->stackBuddy()->attribute(faCountedForDeletion).toBool());

    EXPECT_EQ(Provider::selectionInfo(lightbox), 15);
    // Only the deleted photo stays selected, so the selection is not empty and yet offers nothing
    // to process.
    lightbox->deselectItems({item("plain"), item("done")});
    EXPECT_EQ(Provider::selectionInfo(lightbox), Provider::sifSelected);
    EXPECT_FALSE(lightbox->isAnyItemAvailableForProcessing());
}

TEST_F(FileActions, MenuFollowsTheSelection)
{
    // Three photos are selected, but the entries say 2 because the file of one is gone.
    EXPECT_EQ(menuOn("done"), "Process file(s)|Compare processing results|Export 2 photo(s) to application...|"
                              "Display 2 in Explorer|Remove 2 photo(s)|Rename Original RAW file(s)");
    // The selection is the same as before, so it is the clicked photo that decides here: plain has
    // no output to compare with.
    EXPECT_TRUE(menuOn("plain").contains("[Compare"));

    run.running = true;
    // One photo is left in the selection, so the entries lose their numbers. The run in progress
    // disables comparing and renaming, but not processing.
    lightbox->deselectItems({item("plain"), item("gone")});
    EXPECT_EQ(menuOn("done"), "Process file(s)|[Compare processing results]|Export to application...|"
                              "Display in Explorer|Remove photo|[Rename Original RAW file(s)]");
}

TEST_F(FileActions, RightClickAddsThePhotoAndEmitsTheChosenCommand)
{
    // Leaves done as the only selected photo, so that the click on plain has something to add to.
    lightbox->deselectItems({item("plain"), item("gone")});
    const QSignalSpy commands(lightbox, &CLocalDriveController::processContextMenuAction);
    // Down moves to the first enabled entry and Return triggers it. That entry is the processing
    // one, hence cmrProcessOnly below.
    onNextModal([](QWidget& menu) {
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(index("plain")).center());

    EXPECT_EQ(selection(), "plain done");
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0][0].value<IPreviewInterface::ContextMenuRole>(), IPreviewInterface::cmrProcessOnly);
    // The signal carries the photo under the pointer, not the first or the only one selected
    // before.
    EXPECT_EQ(nameOf(commands[0][1].toModelIndex()), "plain");
}

TEST_F(FileActions, NavigationSkipsHeadersAndFindsPhotosByTime)
{
    // The header of the 18th lies between these two rows and is stepped over in both directions.
    // At either end the result is an invalid index, not a header.
    EXPECT_EQ(nameOf(lightbox->nextPreviewIndex(index("done"))), "gone");
    EXPECT_EQ(nameOf(lightbox->prevPreviewIndex(index("gone"))), "done");
    EXPECT_FALSE(lightbox->nextPreviewIndex(index("gone")).isValid());
    EXPECT_FALSE(lightbox->prevPreviewIndex(index("plain")).isValid());

    // This photo has the same time as done, which makes a tie for the searches below.
    add({{"also", "17 11:00:00"}});
    ASSERT_EQ(rows(), "[17] plain done also [18] gone");
    const qint64 time = item("done")->displayDate().toMSecsSinceEpoch();
    // On a tie the backward search gives the first of the equal photos and the forward search the
    // last, so the exact time finds done and also. One millisecond earlier, the backward search
    // falls to plain; one later, the forward search moves on to gone. A time before the first
    // photo or after the last gives that end photo from both searches, never an invalid index.
    const std::tuple<qint64, QString, QString> cases[] = {
        {time, "done", "also"}, {time - 1, "plain", "also"}, {time + 1, "done", "gone"},
        {1, "plain", "plain"},  {2 * time, "gone", "gone"},
    };
    for (const auto& [msecs, before, after] : cases) {
        EXPECT_EQ(nameOf(lightbox->itemIndexAtOrBefore(msecs)), before) << msecs;
        EXPECT_EQ(nameOf(lightbox->itemIndexAtOrAfter(msecs)), after) << msecs;
    }
}

TEST_F(FileActions, OutputStandsForItsRawWhileItExists)
{
    ShellPathCounters counters;
    // The raw file of done is replaced by its output, and the deleted photo yields no path. The
    // counter still says 3, as it covers the whole selection.
    EXPECT_EQ(lightbox->shellPathsFromSelection(false, &counters), (QStringList{path("plain"), output}));
    EXPECT_EQ(counters.total, 3);
    // Unlike the shell paths, the path for an index stays that of the raw file while an output
    // exists.
    EXPECT_EQ(CQueueBrowserUtils::filePathForIndex(index("done")), path("done"));
    EXPECT_EQ(CQueueBrowserUtils::collectFileDetails(index("done")).buddyKind, sbJpeg);

    // With the output deleted behind the model's back, the raw file has to take its place again.
    // This shows that the disk is consulted at the time of the call.
    QFile::remove(output);
    EXPECT_EQ(lightbox->shellPathsFromSelection(), (QStringList{path("plain"), path("done")}));
    EXPECT_EQ(CQueueBrowserUtils::collectFileDetails(index("done")).secondSize, "");
    EXPECT_EQ(CQueueBrowserUtils::collectFileDetails(index("gone")).unit, "KB");
}

TEST_F(FileActions, CopyPutsExistingFilesOnTheClipboardUnlessBusy)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text makes it visible whether the refused copy touched the clipboard.
    clipboard->setText("before");
    run.running = true;
    CMimeDataSender().copyToClipboard(lightbox, "Contextual menu");
    EXPECT_EQ(clipboard->text(), "before");

    run.running = false;
    CMimeDataSender().copyToClipboard(lightbox, "Contextual menu");
    // Here done gives both its output and its raw file, where the shell paths gave the output
    // alone. The deleted photo is left out.
    EXPECT_EQ(clipboard->mimeData()->urls(), (QList{QUrl::fromLocalFile(path("plain")), QUrl::fromLocalFile(output),
                                                    QUrl::fromLocalFile(path("done"))}));
}

TEST(DragImage, BadgeSticksOutOfThePictureAndGrowsWithTheCount)
{
    QPixmap portrait(94, 138);
    portrait.fill(Qt::red);
    // The picture is drawn at half its size, so 138 pixels of height become 69, and the badge adds
    // 8 below or above it.
    EXPECT_EQ(CMimeDataSender::generatePixmapForUrl(1, portrait).height(), 69 + 8);
    EXPECT_GT(CMimeDataSender::generatePixmapForUrl(1234, portrait).width(),
              CMimeDataSender::generatePixmapForUrl(1, portrait).width());
    // Even with an empty pixmap the result is wider than 47 pixels, which is half the width of the
    // portrait.
    EXPECT_GT(CMimeDataSender::generatePixmapForUrl(1, {}).width(), 47);
}

TEST(DroppedItems, TakesSupportedFilesAndFoldersThatHoldThem)
{
    const QDir root(newScratchDir());
    for (const char* file : {"photo.NEF", "photo.nef.txt", "card/a.txt", "card/b.cr2", "deep/sub/c.nef", "dots/.d.nef"})
        writeFile(root.filePath(file));
    // Relative link targets are resolved from the folder of the link, so this one leads to the
    // card folder next to it. The next link points to itself and the third to nothing; both have a
    // supported ending, yet neither leads to a file.
    QFile::link("card", root.filePath("shortcut"));
    QFile::link("loop.nef", root.filePath("loop.nef"));
    QFile::link("nowhere.nef", root.filePath("dangling.nef"));

    QList<QUrl> refused{QUrl("https://example.invalid/photo.nef")};
    // The folder deep has its photo one level further down and dots has only a hidden one, so both
    // are refused: a folder counts for the visible files directly in it.
    for (const char* name : {"photo.nef.txt", "deep", "dots", "loop.nef", "dangling.nef", "missing.nef"})
        refused.append(QUrl::fromLocalFile(root.filePath(name)));
    QMimeData data;
    data.setUrls(refused);
    EXPECT_FALSE(MimeDataHelpers::hasSupportedContent(&data));

    // The folder named by a link, by itself and again: its files come once.
    const QUrl card = QUrl::fromLocalFile(root.filePath("card"));
    const auto items = MimeDataHelpers::droppedItemsFromUrls(refused << QUrl::fromLocalFile(root.filePath("shortcut"))
                                                                     << QUrl::fromLocalFile(root.filePath("photo.NEF"))
                                                                     << card << QUrl(card.toString() + '/') << card);
    ASSERT_EQ(items.files.size(), 1);
    ASSERT_EQ(items.folders.size(), 1);
    // The link came first in the list, yet the folder goes by the name of its target. That common
    // name is what lets the link, the plain path and the path with a final slash count as one.
    EXPECT_EQ(items.folders[0].dirName(), "card");
    EXPECT_EQ(MimeDataHelpers::supportedFilesInFolder(items.folders[0]), QFileInfoList{QFileInfo(root, "card/b.cr2")});
    // The one path left is missing.nef. Here the ending decides and the file need not exist,
    // whereas a drop of the same name is refused above.
    EXPECT_EQ(MimeDataHelpers::supportedFilesFromPaths({"", "missing.nef", "a.txt"}).size(), 1);
}

TEST(DroppedItems, TakesFilesOfThisMachineOnly)
{
    const QString photo = QFileInfo(writeFile(newScratchDir() + "/photo.nef")).absoluteFilePath();
    const QString odd = QFileInfo(photo).absolutePath();
    makeEncoded(odd, "odd\xff.nef");
    // The first folder of the path read as a machine's name: the rest is a path there, and here another file.
    const qsizetype split = photo.indexOf('/', 1);
    const QString elsewhere = "file:/" + photo.left(split);
    for (const QString& address :
         {elsewhere + photo.mid(split), elsewhere + odd.mid(split), QString("file://elsewhere.invalid" + photo)}) {
        QMimeData data;
        data.setUrls({QUrl(address)});
        EXPECT_FALSE(MimeDataHelpers::hasSupportedContent(&data)) << address.toStdString();
        EXPECT_TRUE(MimeDataHelpers::droppedItemsFromUrls({QUrl(address)}).isEmpty()) << address.toStdString();
    }
    EXPECT_TRUE(
        MimeDataHelpers::droppedItemsFromUrls({QUrl("file://elsewhere.invalid" + odd + "/odd%FF.nef")}).isEmpty());

    // These hosts mean this machine, in either case of letters, and must lead to the same file as
    // a URL without a host.
    for (const QString& host : {QString("localhost"), QString("LOCALHOST"), QSysInfo::machineHostName()}) {
        const auto items = MimeDataHelpers::droppedItemsFromUrls({QUrl("file://" + host + photo)});
        EXPECT_EQ(items.files, QFileInfoList{QFileInfo(photo)}) << host.toStdString();
        // A name that cannot be decoded is told as text, with the byte 0xff spelled out as a
        // backslash, an x and two digits.
        EXPECT_EQ(MimeDataHelpers::droppedItemsFromUrls({QUrl("file://" + host + odd + "/odd%FF.nef")}).undecodable,
                  QStringList{"odd\\xff.nef"});
    }
}

TEST(DroppedItems, TellsTheSupportedFilesWhoseNamesAreNotUtf8)
{
    const QDir root(newScratchDir());
    const QString card = QFileInfo(writeFile(root.filePath("card/good.nef"))).absolutePath();
    // Only the first name is to be reported: the others are an unsupported type, a hidden file,
    // and a folder that merely ends like a photo. The dot after each escape also ends it; a letter
    // from a to f there would be read as a further hex digit.
    for (const char* name : {"bad\xff.NEF", "notes\xff.txt", ".hidden\xff.nef", "sub\xfe.nef/"})
        makeEncoded(card, name);
    root.mkdir("only");
    makeEncoded(root.filePath("only"), "caf\xe9.cr2");
    QStringList undecodable;
    EXPECT_EQ(MimeDataHelpers::supportedFilesInFolder(QDir(card), &undecodable),
              QFileInfoList{QFileInfo(card, "good.nef")});
    EXPECT_EQ(undecodable, QStringList{"bad\\xff.NEF"});

    // Dropped themselves, and a folder that holds nothing else.
    const QUrl loose = makeEncoded(root.path(), "loose\xfd.nef");
    const QUrl folder = makeEncoded(root.path(), "DCIM\xfc/");
    const QUrl notes = makeEncoded(root.path(), "notes\xfb.txt");
    const QUrl only = QUrl::fromLocalFile(root.filePath("only"));
    // The folder with the odd name is empty, but still counts as supported content, so that the
    // user can be told about it.
    for (const QUrl& url : {loose, folder, only}) {
        QMimeData data;
        data.setUrls({url});
        EXPECT_TRUE(MimeDataHelpers::hasSupportedContent(&data)) << url.toString().toStdString();
    }
    QMimeData data;
    data.setUrls({notes});
    EXPECT_FALSE(MimeDataHelpers::hasSupportedContent(&data));
    // The same folder without its final slash. The full encoding keeps %FC as it is, where a
    // decoded form would lose the byte.
    const QUrl folderAgain(folder.toString(QUrl::FullyEncoded).chopped(1));
    const auto items = MimeDataHelpers::droppedItemsFromUrls({loose, folder, notes, only, loose, folderAgain});
    // Each name comes once, although both the file and the folder were dropped twice.
    EXPECT_EQ(items.undecodable, QStringList({"loose\\xfd.nef", "DCIM\\xfc"}));
    EXPECT_TRUE(items.files.isEmpty());
    ASSERT_EQ(items.folders.size(), 1);
    // Emptied so that the names expected below can come from the next call alone.
    undecodable.clear();
    EXPECT_TRUE(MimeDataHelpers::supportedFilesInFolder(items.folders[0], &undecodable).isEmpty());
    EXPECT_EQ(undecodable, QStringList{"caf\\xe9.cr2"});
}

TEST(DroppedItems, HandsOnAFolderThatTheUserMayNotListForTheImportToReport)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to become a user who may not list a folder";
    const FolderForNobody root("brisa-unlisted");
    const QString locked = QFileInfo(writeFile(root.filePath("locked/a.nef"))).absolutePath();
    const QString open = QFileInfo(writeFile(root.filePath("open/b.nef"))).absolutePath();
    // With only the execute bits a user may enter the folder but not list it. The file is written
    // first, and root would not be held back by these bits at all.
    QFile::setPermissions(locked, QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(locked)});

    // The saved user ID stays 0, which is what permits the way back to root below. In between, the
    // results are only stored: a failing assertion there would leave the test while it is still
    // the other user.
    ASSERT_EQ(::setresuid(kNobody, kNobody, 0), 0);
    const bool isTaken = MimeDataHelpers::hasSupportedContent(&data);
    const auto items = MimeDataHelpers::droppedItemsFromUrls({QUrl::fromLocalFile(locked), QUrl::fromLocalFile(open)});
    ASSERT_EQ(::setresuid(0, 0, 0), 0);
    EXPECT_TRUE(isTaken);
    // The locked folder comes among the files, not the folders, so it reaches the import as an
    // entry of its own instead of vanishing as an empty folder.
    EXPECT_EQ(items.files, QFileInfoList{QFileInfo(locked)});
    ASSERT_EQ(items.folders.size(), 1);
    EXPECT_EQ(items.folders[0].dirName(), "open");
}
