/*
 * Drives the lightbox's controller as a user would: photos are made, imported, filtered, removed
 * or cleared, and the outcome is read back as short texts. In these, rows() puts a header in
 * brackets before the photos under it, as in "[17] a [18] b", while selection() gives names alone.
 * Scans read their sources on pool threads, so a test waits on a signal spy or with eventually()
 * before it looks at the result. A modal box holds up the call that opens it, so its handler is
 * set before that call.
 */
#include "LightboxFixture.h"

#include "app/browser/FileDataModelProxyFilter.h"
#include "app/common/IFilesSource.h"
#include "support/Modal.h"
#include "support/WebBrowser.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

using namespace TestSupport;
using LocalDrive = LightboxFixture;

namespace {

// Joins the text of every label below the box, nested ones included, so a test can search a
// message without knowing which label holds it.
QString textOf(const QWidget& box)
{
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>())
        texts.append(label->text());
    return texts.join('\n');
}

/// Gives no file, and holds the scan open until it is let go.
class HeldSource : public IFilesSource
{
public:
    // The semaphore is only borrowed: the model owns the source, so whoever makes one must keep
    // the semaphore alive until start() has returned.
    explicit HeldSource(QSemaphore& release)
        : m_release(release)
    {}

    // Blocks the thread that reads the source, which keeps the whole scan unfinished until the
    // test releases the semaphore once.
    void start() override { m_release.acquire(); }
    bool next(QFileInfo&) override { return false; }

private:
    QSemaphore& m_release;
};

/// Keeps every thread of the pool busy while it lives, so that the sources queued meanwhile are read in the scanner's
/// order: the last one first.
class PoolHold
{
public:
    PoolHold()
    {
        // One task for each thread of the pool: it reports that it runs, then blocks. With every
        // thread taken, a source added now can only wait in the queue.
        for (int thread = 0; thread < m_threads; ++thread)
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_release.acquire();
            });
        // Returns only when all the tasks are running. Without this wait, a source could still get
        // a free thread and be read too early.
        m_started.acquire(m_threads);
    }

    ~PoolHold() { m_release.release(m_threads); }

private:
    // Read once, so that the numbers of tasks started, awaited and let go are the same.
    const int m_threads = QThreadPool::globalInstance()->maxThreadCount();
    QSemaphore m_started;
    QSemaphore m_release;
};

} // namespace

// The import gets five paths, but raw is among them twice, so the box counts four. Photos a and b
// are taken in; the output and the broken file are the other two.
TEST_F(LocalDrive, SelectsWhatItTakesAndReportsTheRest)
{
    const QString raw = make({"a"});
    const QString output = makeOutputFile(raw, Arvo::ExportType::Dng);
    const QString broken = writeFile(newScratchDir() + "/broken.nef", "no picture");
    const QSignalSpy changes(lightbox, &CLocalDriveController::selectionChanged);
    QString message;
    onNextModal([&](QWidget& box) {
        message = textOf(box);
        clickButton(box, "pbClose");
    });

    EXPECT_EQ(import({raw, output, broken, raw, make({"b", "18 10:00:00"})}), 2u);
    EXPECT_TRUE(message.contains("2 of 4 image(s)")) << qPrintable(message);
    EXPECT_EQ(rows(), "[17] a [18] b");
    EXPECT_EQ(selection(), "a b");
    // The whole import sends one change of selection, not one for each photo that joins it.
    EXPECT_EQ(changes.size(), 1);
    // The output gets no row of its own, yet it is found to belong to a: the photo counts as
    // processed and knows the output's path.
    EXPECT_EQ(item("a")->processingStatus(), psProcessed);
    EXPECT_EQ(item("a")->processedPath(), output);
}

TEST_F(LocalDrive, AScanThatEndsUnderTheErrorBoxReportsOnlyItsOwnFiles)
{
    const QSignalSpy finished(lightbox, &CLocalDriveController::fileImportingFinished);
    // Runs while the error box for broken.nef is open, so a second scan starts and ends inside the
    // first one's report.
    onNextModal([&](QWidget&) { lightbox->addFiles({QFileInfo(make({"late"}))}); });
    lightbox->addFiles({QFileInfo(writeFile(newScratchDir() + "/broken.nef", "no picture"))});

    ASSERT_TRUE(eventually([&] { return finished.size() == 2; }));
    // The inner scan reports first, with its one photo. The outer one follows with 0: the late
    // photo must not be counted for it.
    EXPECT_EQ(finished[0][0].value<size_t>(), 1u);
    EXPECT_EQ(finished[1][0].value<size_t>(), 0u);
}

TEST_F(LocalDrive, TellsWhenTheFilterHidesWhatTheUserAdded)
{
    const QSignalSpy hidden(lightbox, &CLocalDriveController::sigFilteredFilesImported);
    import({make({"unfiltered"})});
    // A new photo has no output yet, so this filter shows it and there is nothing to tell.
    lightbox->setFilter(QueueBrowser::Unprocessed);
    import({make({"shown"})});
    EXPECT_EQ(hidden.size(), 0);

    // The same kind of photo is now hidden, and the user would see nothing happen; hence the one
    // signal.
    lightbox->setFilter(QueueBrowser::Processed);
    import({make({"hidden"})});
    EXPECT_EQ(hidden.size(), 1);
    saveScreenshot(window, "filtered-lightbox");

    // Not const like the other spies, because wait() changes it. It also sees only a signal sent
    // after it begins to wait, so addFiles() has to return before its scan is reported.
    QSignalSpy finished(lightbox, &CLocalDriveController::fileImportingFinished);
    lightbox->addFiles({QFileInfo(make({"batch"}))});
    ASSERT_TRUE(finished.wait(kPatienceMs));
    // The batch photo is hidden by the same filter, but addFiles() does not speak for the user as
    // import() does here, so the count stays at 1.
    EXPECT_EQ(hidden.size(), 1);
}

TEST_F(LocalDrive, AddingAQueuedPhotoAgainTellsOfTheFilterThatHidesIt)
{
    using namespace QueueBrowser;
    const QString path = make({"queued"});
    import({path});
    // The status that the cases turn on: a queued photo is shown only by a filter that includes
    // AwaitingProcessing.
    item("queued")->setProcessingStatus(psQueued, true);

    const std::pair<FilterTypes, bool> cases[] = {
        {AwaitingProcessing, false},
        {Unprocessed, true},
        {Unprocessed | Processed, true},
        {AwaitingProcessing | Processed, false},
    };
    for (const auto& [filter, isTold] : cases) {
        // A new spy for each case, so every count starts from zero.
        const QSignalSpy hidden(lightbox, &CLocalDriveController::sigFilteredFilesImported);
        lightbox->setFilter(filter);
        import({path});
        EXPECT_EQ(hidden.size(), isTold ? 1 : 0) << "filter " << int(filter);
        // The notice and the grid must agree: the photo is told of exactly when its row is
        // missing.
        EXPECT_EQ(rows().contains("queued"), !isTold);
    }
}

TEST_F(LocalDrive, AFileThatIsNotTakenInIsNotSaidToBeHiddenByTheFilter)
{
    const QString raw = make({"a"});
    const QString output = makeOutputFile(raw, Arvo::ExportType::Dng);
    // A handler serves one box, so this is called again before each import that ends in a refusal.
    const auto closeRefusal = [] { onNextModal([](QWidget& box) { clickButton(box, "pbClose"); }); };
    closeRefusal();
    import({raw, output});
    // The rest makes sense only if the output was recognised as belonging to a; otherwise the test
    // stops here.
    ASSERT_EQ(item("a")->processingStatus(), psProcessed);

    // The output stays stacked with its photo, which the filter shows; the box has said that it was not taken in.
    lightbox->setFilter(QueueBrowser::Processed);
    const QSignalSpy hidden(lightbox, &CLocalDriveController::sigFilteredFilesImported);
    closeRefusal();
    // The output is refused a second time. A refused file is not a hidden one, so the box is all
    // the user gets.
    EXPECT_EQ(import({output}), 0u);
    EXPECT_EQ(hidden.size(), 0);
    EXPECT_EQ(rows(), "[17] a");
}

// The held source is queued first and the three photos after it. As the last queued is read first,
// the photos arrive while the held source still keeps the scan open, and that is the moment when
// one is removed and another renamed.
TEST_F(LocalDrive, PhotosRemovedOrRenamedWhileTheirImportGoesOnAreNotReportedAsRefused)
{
    QSemaphore release;
    // An ASSERT that fails leaves the function early, and the scan's thread would then block for
    // good. After the release further down, this second one merely leaves a permit over.
    const auto letGo = qScopeGuard([&] { release.release(); });
    {
        // Lives only to the end of this block: both additions must be queued before the pool may
        // read either.
        const PoolHold hold;
        lightbox->fileModel()->addFilesSource(std::make_unique<HeldSource>(release));
        lightbox->addFilesByUser(
            {QFileInfo(make({"removed"})), QFileInfo(make({"renamed"})), QFileInfo(make({"kept"}))});
    }
    ASSERT_TRUE(eventually([&] { return item("removed") && item("renamed") && item("kept"); }));
    // Proves that the changes below really fall within the import and not after it.
    ASSERT_TRUE(lightbox->isScanning());
    // A box that names a photo as refused is closed, and told.
    QStringList reports;
    // A timer also fires in the event loop of a modal box. Should a box open against expectation,
    // it is noted and closed, and the test fails with its text where it would otherwise hang.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            reports.append(textOf(*box));
            box->close();
        }
    });
    boxes.start(1);
    const QSignalSpy finished(lightbox, &CLocalDriveController::fileImportingFinished);

    lightbox->removeItems({item("removed")});
    const QString from = item("renamed")->sourcePath();
    const QString to = QFileInfo(from).absolutePath() + "/new.dng";
    // The file is moved on disk before the model is told, so the new path names an existing file
    // when the entry takes it over.
    ASSERT_TRUE(QFile::rename(from, to));
    lightbox->fileModel()->renameEntryBySourcePath(from, to);
    release.release();
    ASSERT_TRUE(eventually([&] { return !finished.isEmpty(); }));
    // Three photos were added and one was removed, which leaves 2; the renamed one still counts,
    // under its new name.
    EXPECT_EQ(finished[0][0].value<size_t>(), 2u);
    EXPECT_EQ(selection(), "new kept");
    // Compared as std::string so that a failure prints the text of the box in readable form.
    EXPECT_EQ(reports.join('\n').toStdString(), "");
}

TEST_F(LocalDrive, CanBeClearedOrClosedInMidScan)
{
    const QSignalSpy cleared(lightbox, &CLocalDriveController::galleryIsCleared);
    const QSignalSpy imported(lightbox, &CLocalDriveController::fileImportingFinished);
    lightbox->onClearRequest();
    // Clearing a lightbox that holds nothing sends no signal.
    EXPECT_EQ(cleared.size(), 0);

    QFileInfoList files;
    for (int i = 0; i < 40; ++i)
        files.append(QFileInfo(make({QString::number(i)})));
    lightbox->addFiles(files);
    // Comes directly after the scan was started, so it has to stop a scan as well as empty the
    // grid.
    lightbox->onClearRequest();
    EXPECT_EQ(cleared.size(), 1);
    // A scan that was cleared away is not reported as finished, not even with a count of 0.
    EXPECT_EQ(imported.size(), 0);
    EXPECT_EQ(view->viewState(), CFileDataModelView::vsIdle);

    EXPECT_EQ(import({make({"next"})}), 1u);
    // Also shows that none of the 40 photos of the dropped scan turns up late.
    EXPECT_EQ(rows(), "[17] next");

    lightbox->addFiles(files);
    // The photo named next is one item already, so more than one means that the new scan has begun
    // to deliver.
    ASSERT_TRUE(eventually([&] { return lightbox->itemCount() > 1; }));
    lightbox->addFiles(files);
    delete view;
    // Nothing is checked after this: the test passes if both objects can be destroyed while scans
    // are still under way, without a crash or a hang.
    delete lightbox;
}

TEST_F(LocalDrive, RemovesSelectedPhotosWithTheirOutputsButNoFile)
{
    add({{"a", "16 10:00:00"}, {"b", "17 10:00:00"}, {"c", "17 11:00:00"}});
    const QString output = process("a");
    const QString raw = item("a")->sourcePath();
    lightbox->selectAll();
    // Leaves a and c selected, of which a has an output.
    lightbox->deselectItems({item("b")});

    const QSignalSpy removals(lightbox, &CLocalDriveController::someThumbnailsWereRemoved);
    lightbox->removeSelectedItems();
    EXPECT_EQ(rows(), "[17] b");
    // The model's own count shows that the output of a went with its photo and did not stay behind
    // as an entry.
    EXPECT_EQ(lightbox->fileModel()->rowCount(), 1);
    // One signal for the two photos removed together.
    EXPECT_EQ(removals.size(), 1);
    EXPECT_TRUE(QFile::exists(raw) && QFile::exists(output));
}

// New photos land between selected ones, and none of them joins the selection.
TEST_F(LocalDrive, PhotosAddedAmongTheSelectedLeaveTheSelectionAsItWas)
{
    // On day 17, a, c and e are selected as direct neighbours. A selection kept as a plain range
    // from a to e would take in b and d once they land between them.
    add({{"a", "17 10:00:00"}, {"c", "17 12:00:00"}, {"e", "17 14:00:00"}, {"x", "18 10:00:00"}});
    lightbox->selectAll();
    lightbox->deselectItems({item("x")});
    const QSignalSpy changes(lightbox, &CLocalDriveController::selectionChanged);

    add({{"b", "17 11:00:00"}, {"f", "17 15:00:00"}, {"d", "17 13:00:00"}, {"y", "18 09:00:00"}});
    EXPECT_EQ(rows(), "[17] a b c d e f [18] y x");
    EXPECT_EQ(selection(), "a c e");
    EXPECT_EQ(changes.size(), 0);

    // Lands at the very end of the grid, behind the unselected x, where the earlier photos did not
    // reach.
    add({{"z", "18 11:00:00"}});
    EXPECT_EQ(selection(), "a c e");
    // Selecting one of the new photos adds it and keeps the others.
    lightbox->select(true, index("d"));
    EXPECT_EQ(selection(), "a c d e");
}

TEST_F(LocalDrive, RemovesManyPhotosAtOnceAndKeepsFoldedDaysFolded)
{
    // Enough for the grid to be filled anew rather than told of each row.
    const auto shoot = [](const QString& day, int count) {
        // Makes one real photo for the day; the numbered ones, such as 17_007.dng, are links to
        // it, so 250 photos need no 250 files.
        const QString original = make({day, day.toStdString() + " 10:00:00"});
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(QFileInfo(original).path() + QStringLiteral("/%1_%2.dng").arg(day).arg(i, 3, 10, QChar('0')));
        for (const QString& path : paths)
            QFile::link(original, path);
        return paths;
    };
    const QStringList kept = shoot("16", 3);
    TestSupport::addToModel(*lightbox->fileModel(), kept + shoot("17", 250));
    // Row 0 is the header of day 16, and unchecking it folds that day.
    lightbox->viewModel()->setData(row(0), Qt::Unchecked, Qt::CheckStateRole);
    const auto* filmStrip = lightbox->filmStripModel();
    lightbox->selectAll();
    lightbox->deselectItems({item("16_000"), item("16_001"), item("16_002")});
    // With the other two of day 16 left out, the removal takes 250 photos of day 17 and one from
    // inside the folded day.
    lightbox->select(true, index("16_001"));

    lightbox->removeSelectedItems();
    // All photos of a day share one time, and such photos go by name against the chosen order, so
    // 002 stands before 000.
    EXPECT_EQ(rows(), "[16] 16_002 16_000");
    // The film strip has no headers, so it counts just the two photos left.
    EXPECT_EQ(filmStrip->rowCount(), 2);
    EXPECT_EQ(row(0).data(Qt::CheckStateRole), Qt::Unchecked);
    // Row 1 is the first photo of the folded day. A photo that is folded away gives an invalid
    // size hint, and it must still do so after the grid was filled anew.
    EXPECT_FALSE(row(1).data(Qt::SizeHintRole).toSize().isValid()) << "the folded day opened";
    EXPECT_EQ(selection(), "");
}

TEST_F(LocalDrive, PassesChangesOnByItemKey)
{
    add({{"a"}});
    const QSignalSpy statuses(lightbox, &CLocalDriveController::fileProcessStatusChanged);
    const QSignalSpy changes(lightbox, &CLocalDriveController::dataModelChanged);
    item("a")->setProcessingStatus(psProcessing, true);
    item("a")->setAttribute(faProgress, 0.5, true);

    EXPECT_EQ(statuses.size(), 1);
    // Both calls count as a change of the model, but only the first one as a change of status.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][0].toStringList(), QStringList{item("a")->key()});
    // The signal names the role too, so a receiver can tell a step of progress from other changes.
    EXPECT_EQ(changes[1][1].value<QList<int>>(), QList<int>{ProgressRole});
}

TEST_F(LocalDrive, OpensAFolderAndStartsThereNextTime)
{
    // The extension in capitals must be recognised, and the text file beside it must be passed
    // over.
    const QString folder = QFileInfo(makeRawFile("card/UPPER.DNG")).absolutePath();
    writeFile(folder + "/notes.txt");
    QSignalSpy finished(lightbox, &CLocalDriveController::fileImportingFinished);
    onNextModal([](QWidget& dialog) { static_cast<QDialog&>(dialog).accept(); });
    lightbox->onAddForderWithAllFilesRequest(folder);
    ASSERT_TRUE(finished.wait(kPatienceMs));
    EXPECT_EQ(rows(), "[17] UPPER");

    // A start folder that does not exist gives way to the one opened last.
    EXPECT_EQ(CLocalDriveController::startFolderForDialog("/no/such/folder"), folder);
    QDir(folder).removeRecursively();
    // Once the remembered folder has gone as well, it is no longer offered.
    EXPECT_NE(CLocalDriveController::startFolderForDialog({}), folder);
}

TEST_F(LocalDrive, EmptyPanelOffersTheDialogAndTheSamples)
{
    // Held by pointer so that it can be taken away in the middle of the test.
    auto browser = std::make_unique<WebBrowser>();
    // repaint() draws at once, so the panel is on screen before the picture is taken and the
    // clicks follow.
    view->viewport()->repaint();
    saveScreenshot(window, "empty-lightbox");

    QString caption;
    onNextModal([&](QWidget& dialog) {
        caption = dialog.windowTitle();
        dialog.close();
    });
    clickAt({500, 300});
    EXPECT_EQ(caption, "Add photos");

    clickAt({500, 500});
    // A click beside the link, at the same height, opens nothing: the count below stays at 1.
    clickAt({100, 500});
    ASSERT_EQ(browser->opened.size(), 1);
    const QUrl samples = browser->opened.first();

    // Without a browser, the user is given the address.
    browser.reset();
    QString address;
    onNextModal([&](QWidget& box) {
        address = box.findChild<QLineEdit*>("addressField")->text();
        box.close();
    });
    clickAt({500, 500});
    // The address in the box must be the very one that the browser was given before.
    EXPECT_EQ(QUrl(address), samples);
}
