/*
 * Follows a batch from the filter to the files on disk, and tests the dialog that reports its
 * progress. Filtered images and a config yield the output names, and an operator built from these
 * works while the event loop runs, with no call to start it. Tests therefore connect their
 * handlers straight after construction and then wait for finished. The operator counts outputs,
 * which are images times formats, while the dialog speaks of images. Some cases feed the dialog by
 * hand, and one joins it to an operator through follow().
 */
#include "app/config/NamingBehaviorPrompt.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/controls/ProgressWidgetProcessBase.h"
#include "app/modes/AuxiliaryOptimizationOperator.h"
#include "app/modes/AuxiliaryProgressProcessingDialog.h"
#include "app/modes/BatchMessages.h"
#include "support/LogCapture.h"
#include "support/Modal.h"
#include "support/Preferences.h"
#include "support/Saving.h"
#include "utils/correction/CEInit.h"
#include "utils/widgets/MessageBox.h"

#include <QImageReader>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>

using namespace TestSupport;
using Arvo::ExportType;
using Operator = CAuxiliaryOptimizationOperator;
using Dialog = CAuxiliaryProgressProcessingDialog;
using testing::ElementsAre;
using namespace std::chrono_literals;

namespace {

class AuxiliaryOperator : public testing::Test
{
protected:
    void SetUp() override
    {
        usePreferences();
        CeUtils::initializeArvoEngine({});
        images = BatchImages::filterSupportedFiles({QFileInfo(makeRaw(first)), QFileInfo(makeRaw(second))});
        // The optional puts off building the config until preferences and engine are set up; a
        // plain member would be built before SetUp() runs.
        config.emplace();
        // Two images in two formats make the four outputs that the cases count on. The formats
        // must be set before the names are generated, since the names are made per format.
        config->outputFormats = {ExportType::Jpeg, ExportType::Tiff};
        names = FileNaming::generateOutputNames(BatchImages::toBatch(images, *config));
    }

    // The spy sees only what is emitted after this call, so no event loop may run between creating
    // the operator and waiting here.
    static bool waitForEnd(Operator& run) { return QSignalSpy(&run, &Operator::finished).wait(120'000); }
    // Both photos share a folder, so this counts the outputs of both, including those of earlier
    // operators in the same test.
    qsizetype writtenCount() const { return entriesOf(config->getOutputDirPath(QFileInfo(first))).size(); }

    const QString folder = newScratchDir();
    const QString first = folder + "/a.dng";
    const QString second = folder + "/b.dng";
    ImageList images;
    std::optional<ProcessingConfig> config;
    OutputNames names;
};

class ProgressDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        dialog.setOutputDirs({"/photos"});
        dialog.show();
    }

    QString status() const { return dialog.findChild<QLabel*>("lbProgressLabel")->text(); }

    // Declared before the spy, because members are built in this order and the spy needs a live
    // dialog.
    Dialog dialog{2, 10, ProcessingOptions::NeoKlar};
    QSignalSpy forciblyClosed{&dialog, &Dialog::forciblyClosed};
};

} // namespace

TEST_F(AuxiliaryOperator, WritesEveryOutputOnceDespitePausesAndLearnsTheTime)
{
    Operator run(images, *config, {}, names);
    // Resumes on the next pass of the event loop. With the operator as its context the timer goes
    // when the operator does.
    const auto interrupt = [&] {
        run.pause();
        QTimer::singleShot(0, &run, &Operator::resume);
    };
    // Pauses fall before the first output, at the first progress report and after each success, so
    // a pause at any of these points must neither lose nor repeat an output.
    interrupt();
    QObject::connect(&run, &Operator::progressChanged, &run, interrupt, Qt::SingleShotConnection);
    QObject::connect(&run, &Operator::optimizationSucceed, &run, interrupt);

    ASSERT_TRUE(waitForEnd(run));
    EXPECT_EQ(run.succeededCount(), 4);
    EXPECT_EQ(run.processedFiles(), (ProcessedFiles{{first, names[first].values()}, {second, names[second].values()}}));
    EXPECT_EQ(writtenCount(), 4);

    run.storeProcessingTimeStatistics(config->processingType, config->outputFormats);
    EXPECT_TRUE(CProcessingEstimationManager::isProcessingDataAvailable(config->processingType, config->outputFormats));
}

TEST_F(AuxiliaryOperator, FinishesExactlyOnceWheneverItIsStopped)
{
    enum Moment { BeforeTheFirst, DuringAnOutput, WhilePaused, BetweenOutputs };
    // The order matters: the last moment is the one that leaves a file behind, and it would be
    // counted in any round after it.
    for (const Moment moment : {BeforeTheFirst, DuringAnOutput, WhilePaused, BetweenOutputs}) {
        SCOPED_TRACE(moment);
        {
            // Lives in an inner block, so that it is destroyed before the files are counted.
            Operator run(images, *config, {}, names);
            const QSignalSpy finished(&run, &Operator::finished);
            const auto stop = [&] {
                if (moment == WhilePaused)
                    run.pause();
                run.stop();
            };
            if (moment == BeforeTheFirst)
                stop();
            else if (moment == BetweenOutputs)
                QObject::connect(&run, &Operator::optimizationSucceed, &run, stop);
            else
                QObject::connect(&run, &Operator::progressChanged, &run, stop, Qt::SingleShotConnection);

            // The end may come before any waiting begins, as when the stop precedes the first
            // output. The spy has recorded it by then, while a fresh wait would miss it.
            ASSERT_TRUE(eventually([&] { return !finished.isEmpty(); }));
            // A stop after the end must stay without effect; processing the events lets a queued
            // second signal arrive before the count.
            run.stop();
            QCoreApplication::processEvents();
            EXPECT_EQ(finished.size(), 1);
        }
        // A stop during an output discards it, whereas a stop after the first success keeps that
        // one file.
        EXPECT_EQ(writtenCount(), moment == BetweenOutputs ? 1 : 0);
    }
}

TEST_F(AuxiliaryOperator, CountsAnOutputWithoutANameAsFailedAndStillFinishes)
{
    // Without any names all four outputs fail; with those of the first photo alone, the two of the
    // second do. Each failure must come with one error signal.
    for (const OutputNames& someNames : {OutputNames{}, OutputNames{{first, names[first]}}}) {
        Operator run(images, *config, {}, someNames);
        const QSignalSpy errors(&run, &Operator::optimizationError);

        ASSERT_TRUE(waitForEnd(run));
        EXPECT_EQ(run.totalCount(), 4);
        EXPECT_EQ(run.failedCount(), someNames.isEmpty() ? 4 : 2);
        EXPECT_EQ(errors.size(), run.failedCount());
    }
}

TEST_F(ProgressDialog, ShowsImagesRatherThanOutputsAndClosesAtACleanEnd)
{
    // A total of zero comes first, which the dialog has to accept.
    dialog.setProgressValues(0, 0, 0);
    // Four outputs for two images are two each. With one written the first image is still in work,
    // and with two written it is the second's turn.
    dialog.setProgressValues(1, 4, 30);
    EXPECT_EQ(status(), "Processing 1 of 2");

    const QSignalSpy paused(&dialog, &Dialog::pauseClicked);
    const QSignalSpy resumed(&dialog, &Dialog::resumeClicked);
    clickButton(dialog, "pbPauseButton");
    EXPECT_EQ(status(), "Processing paused");
    clickButton(dialog, "pbResumeButton");
    dialog.setProgressValues(2, 4, 60);
    EXPECT_EQ(status(), "Processing 2 of 2");
    EXPECT_TRUE(paused.size() == 1 && resumed.size() == 1);

    // Without errors the end closes the window by itself, and this does not count as the user
    // giving up.
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(forciblyClosed.size(), 0);
}

TEST_F(ProgressDialog, StaysAfterErrorsUntilTheUserClosesItWhichGivesNothingUp)
{
    // Each way acts on its own dialog, whose batch is already over. None may report a forced
    // close, as there is nothing left to stop.
    const std::pair<const char*, std::function<void(Dialog&)>> closings[] = {
        {"close button", [](Dialog& ended) { clickButton(ended, "closeButton"); }},
        {"Escape", [](Dialog& ended) { QTest::keyClick(&ended, Qt::Key_Escape); }},
        {"window manager", [](Dialog& ended) { ended.close(); }},
        {"quit", [](Dialog& ended) { ended.forceClose(); }},
    };
    for (const auto& [way, close] : closings) {
        SCOPED_TRACE(way);
        Dialog ended(1, 10, ProcessingOptions::Norv);
        const QSignalSpy givenUp(&ended, &Dialog::forciblyClosed);
        ended.show();
        ended.setImageError("/photos/a.nef", ImageSaveResult::eNoFreeSpaceError);
        // With an error recorded, accepting leaves the window open for the user to read it.
        ended.accept();
        EXPECT_TRUE(ended.isVisible());

        close(ended);
        EXPECT_EQ(givenUp.size(), 0);
        // Quitting closes it together with everything else.
        EXPECT_EQ(ended.isVisible(), std::string_view(way) == "quit");
    }
}

TEST_F(ProgressDialog, CountsAPhotoWhoseFormatsFailedForOneReasonAsOneError)
{
    // Each format of a photo fails on its own; a photo of the same name in another folder is another photo.
    for (const char* path : {"/photos/a.nef", "/photos/a.nef", "/photos/a.nef", "/cards/a.nef"})
        dialog.setImageError(path, ImageSaveResult::eGeneralProcessingError);
    dialog.setImageError("/photos/a.nef", ImageSaveResult::eNoFreeSpaceError);

    const QMultiMap<ImageSaveResult, ErrorFile> errors =
        dialog.findChild<ProgressWidgetProcessBase*>()->errors().errors();
    // The three reports for /photos/a.nef count once, and /cards/a.nef adds the second. Photos are
    // told apart by their full path although the entry shows the bare name.
    EXPECT_THAT(errors.values(ImageSaveResult::eGeneralProcessingError), ElementsAre("a.nef", "a.nef"));
    EXPECT_THAT(errors.values(ImageSaveResult::eNoFreeSpaceError), ElementsAre("a.nef"));
    EXPECT_EQ(errors.size(), 3);
}

TEST_F(ProgressDialog, ClosingTheWindowIsOneForcedClose)
{
    // Ends the dialog from within its own close, as a batch that stops at once would. This must
    // not set off a second signal.
    QObject::connect(&dialog, &Dialog::forciblyClosed, &dialog, &Dialog::accept);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(forciblyClosed.size(), 1);
}

TEST(BusyNotice, GoesWithTheWindowOfTheBatchSoThatTheEndNeedsNoAnswer)
{
    // A second start that comes during the first's notice gets a notice over that one.
    Dialog dialog(1, 10, ProcessingOptions::Norv);
    dialog.setOutputDirs({"/photos"});
    QList<QWidget*> notices;
    // The timer is set before the notice opens, since showBusyNotice() blocks; it fires inside the
    // notice's own loop. There the active window must be a new one, and then the next step runs.
    const auto noticeOver = [&](QWidget* window, const std::function<void()>& then) {
        QTimer::singleShot(0, window, [&, window, then] {
            QWidget* const notice = QApplication::activeModalWidget();
            notices.append(notice);
            EXPECT_NE(notice, window);
            then();
        });
        showBusyNotice(window);
    };
    // Three modal loops end up nested: the dialog, a notice over it and a notice over that. The
    // innermost step accepts the dialog, which has to take both notices along.
    QTimer::singleShot(0, &dialog,
                       [&] { noticeOver(&dialog, [&] { noticeOver(notices.last(), [&] { dialog.accept(); }); }); });
    // Where the notices outlive the batch, the user's answers.
    bool answered = false;
    // Keeps the test from hanging where a notice stays open: after ten seconds it closes the boxes
    // and records that an answer was needed.
    QTimer::singleShot(10s, &dialog, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<ARVO_Brisav4::CMessageBox*>(window); box && box->isVisible()) {
                answered = true;
                box->reject();
            }
        }
    });

    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(notices.size(), 2);
    EXPECT_FALSE(answered);
}

TEST_F(AuxiliaryOperator, CountsTheOutputsWrittenAndNotThoseThatFailed)
{
    // A file where its output folder should be: root could write into a folder without write rights.
    const QString locked = makeRaw(folder + "/locked/c.dng");
    // Both outputs of this photo fail, as no folder can be made where a file already is.
    writeFile(config->getOutputDirPath(QFileInfo(locked)), "not a folder");
    const ImageList batch = BatchImages::filterSupportedFiles({QFileInfo(locked), QFileInfo(first)});
    Operator run(batch, *config, {}, FileNaming::generateOutputNames(BatchImages::toBatch(batch, *config)));
    using Report = std::pair<qsizetype, qsizetype>;
    QList<Report> reports;
    QObject::connect(&run, &Operator::progressChanged, &run, [&](qsizetype written, qsizetype total) {
        EXPECT_EQ(written, run.succeededCount());
        reports.append({written, total});
    });

    ASSERT_TRUE(waitForEnd(run));
    EXPECT_EQ(run.failedCount(), 2);
    ASSERT_FALSE(reports.isEmpty());
    // The total stays at 4 throughout and failures do not raise the first number, so it ends at 2.
    EXPECT_EQ(reports.first(), Report(0, 4));
    EXPECT_EQ(reports.last(), Report(2, 4));
}

TEST_F(AuxiliaryOperator, TheDialogCountsAPhotoOnceAllItsOutputsAreOver)
{
    // Each photo keeps its JPEG and loses its TIFF, which has no name.
    for (const QString& photo : {first, second})
        names[photo].remove(ExportType::Tiff);
    Operator run(images, *config, {}, names);
    Dialog dialog(images.size(), 0, ProcessingOptions::Norv);
    dialog.follow(run);
    const auto status = [&] { return dialog.findChild<QLabel*>("lbProgressLabel")->text(); };
    QStringList shown;
    // Qt calls slots in the order of their connection, so this one reads the label after those
    // that follow() connected.
    QObject::connect(&run, &Operator::progressChanged, &dialog, [&] { shown.append(status()); });

    ASSERT_TRUE(waitForEnd(run));
    dialog.accept();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), "Processing 1 of 2");
    // The second photo is reached after one success and one failure. Counting written files alone
    // would still show the first.
    EXPECT_TRUE(shown.contains("Processing 2 of 2"));
    // Each photo lost an output, so neither counts as processed, although two files were written.
    EXPECT_EQ(status(), "Processed 0 of 2");
}

TEST(BatchMetadata, IsReadOncePerPhotographFromTheFilterToTheOutputsUnlessTheFileChangesMeanwhile)
{
    usePreferences();
    CeUtils::initializeArvoEngine({});
    const LogCapture log;
    const QString folder = newScratchDir();
    const QString upright = makeRaw(folder + "/a.dng");
    const QString turned = makeRaw(folder + "/b.dng");
    // The counter is shared by the whole process, so the value at this point is subtracted.
    const auto reads = [start = Arvo::Metadata::Metadata::ReadCount()] {
        return Arvo::Metadata::Metadata::ReadCount() - start;
    };

    const ImageList images = BatchImages::filterSupportedFiles({QFileInfo(upright), QFileInfo(turned)});
    ProcessingConfig config;
    config.outputFormats = {ExportType::Jpeg, ExportType::Tiff};
    Batch batch = BatchImages::toBatch(images, config);
    const std::optional<OutputNames> names = FileNaming::chooseOutputNames(nullptr, batch);
    ASSERT_EQ(images.size(), 2);
    ASSERT_TRUE(names);
    EXPECT_EQ(reads(), 2U);

    // Swaps width and height after the names were chosen, so the metadata read earlier no longer
    // fits the file.
    makeRaw(turned, {.width = 128, .height = 192});
    Operator run(images, config, {}, *names);
    ASSERT_TRUE(QSignalSpy(&run, &Operator::finished).wait(120'000));
    EXPECT_EQ(run.succeededCount(), 4);
    // Afresh for each of its two outputs.
    EXPECT_EQ(reads(), 4U);
    EXPECT_TRUE(log.contains(turned + " or its sidecar changed after its metadata was read"));
    // The unchanged photo keeps its size without another read, and the changed one comes out in
    // its new shape.
    EXPECT_EQ(QImageReader((*names)[upright][ExportType::Jpeg]).size(), QSize(192, 128));
    EXPECT_EQ(QImageReader((*names)[turned][ExportType::Jpeg]).size(), QSize(128, 192));
}
