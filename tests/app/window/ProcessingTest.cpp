#include "WindowFixture.h"
#include "app/config/DestinationSettings.h"
#include "app/config/SavedSettings.h"
#include "app/controls/ProgressErrorCounter.h"
#include "app/online/MixpanelStatisticHandler.h"
#include "app/online/TesmoMixpanelStatisticHandler.h"
#include "app/panels/TextEditWithTokens.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileDataModelRoles.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/processing/ImageSaverClient.h"
#include "app/processing/ProcessingQueueRoles.h"
#include "app/queue/ProcessingQueueItemDelegate.h"
#include "app/queue/ProcessingQueueModelController.h"
#include "app/queue/ProcessingQueueView.h"
#include "app/viewer/FilePreviewContainer.h"
#include "app/window/BatchRenaming.h"
#include "app/window/BottomToolBar.h"
#include "support/FolderOpener.h"
#include "support/HttpServer.h"
#include "support/OwnProcess.h"
#include "support/PatientCancels.h"
#include "support/Preferences.h"
#include "support/Processes.h"
#include "support/QueueWindow.h"
#include "support/SaverAlone.h"
#include "support/Saving.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QJsonDocument>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTimer>
#include <QWindow>

#include <csignal>

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace TestSupport;
using ARVO_Brisav4::CSettings;
using testing::UnorderedElementsAre;

namespace {

/// Blocks, with no event handled meanwhile, until a file has that path: whatever another process has sent stays unread.
bool waitUntilNamed(const QString& path)
{
    const int watch = ::inotify_init1(IN_CLOEXEC);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path());
    bool named = ::inotify_add_watch(watch, folder.constData(), IN_CREATE | IN_MOVED_TO) >= 0;
    pollfd events{.fd = watch, .events = POLLIN, .revents = 0};
    // The limit is there only to end a test that has failed.
    while (named && !QFileInfo::exists(path)) {
        const int ready = ::poll(&events, 1, 120'000);
        if (ready == 0 || (ready < 0 && errno != EINTR))
            break;
        alignas(inotify_event) char buffer[4096];
        named = ready < 0 || ::read(watch, buffer, sizeof buffer) > 0;
    }
    ::close(watch);
    return QFileInfo::exists(path);
}

/// Whether the message box shows the picture of that file as its icon.
bool showsIcon(const QWidget& box, const QString& path)
{
    const auto* icon = box.findChild<QSvgWidget*>("iconWidget");
    if (!icon)
        return false;
    const auto render = [size = icon->size()](QSvgRenderer& renderer) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    };
    QSvgRenderer expected(path);
    return render(*icon->renderer()) == render(expected);
}

class Processing : public WindowFixture
{
protected:
    Processing()
    {
        saveOutputFormats({Arvo::ExportType::Jpeg});
        saveRenamingEnabled(false);
        CSettings().setValue("useOutputSubfolder", true);
        CSettings().setValue("cancelAllBatchesDontAskAgain4.8.1.1", "0");
    }

    /// Presses Process, then that button of the settings dialog.
    void process(const char* button, const std::function<void(QWidget&)>& nextDialog = {})
    {
        ASSERT_TRUE(eventually([this] { return child("pbProcessButton").isEnabled(); }));
        onNextModal([=](QWidget& settings) {
            clickButton(settings, button);
            if (nextDialog)
                onNextModal(nextDialog);
        });
        child("pbProcessButton").click();
    }

    /// Waits for the box that ends a run, and answers its title and its text, a line apart.
    QString dismissDoneBox(const QString& screenshot = {})
    {
        std::optional<QString> text;
        onNextModal([&](QWidget& box) {
            text = box.findChild<QLabel*>("lbTitle")->text() + '\n' + box.findChild<QLabel*>("lbInfoMessage")->text();
            if (!screenshot.isEmpty())
                saveScreenScreenshot(box, screenshot);
            box.close();
        });
        EXPECT_TRUE(eventually([&] { return text.has_value(); }));
        return text.value_or("");
    }

    static void exportTo(const QString& application)
    {
        CSettings settings;
        settings.setValue("ExportToApplicationCustomApps/size", 1);
        settings.setValue("ExportToApplicationCustomApps/1/ExportToApplicationCustomAppPath", application);
        settings.setValue("ExportToApplicationSelectedApp", application);
    }

    static QString makeProgram(const QString& path, const QByteArray& content)
    {
        QFile::setPermissions(writeFile(path, content), QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    QString raw(const QString& name) const { return makeRawFile(folder.filePath(name)); }
    QStringList outputs() const { return QDir(folder.filePath("Arvo")).entryList(QDir::Files); }
    BottomToolBar::Status status() const { return child<BottomToolBar>("bottomToolBar").status(); }

    QStringList queueHeaders() const
    {
        const QAbstractItemModel& queue = *window->findChild<ProcessingQueueView*>()->model();
        QStringList headers;
        for (int row = 0; row < queue.rowCount(); ++row) {
            if (const QModelIndex index = queue.index(row, 0); index.data(QueueRole::IsHeaderRole).toBool())
                headers.append(ProcessingQueueItemDelegate::headerText(index));
        }
        return headers;
    }

    const QDir folder{newScratchDir()};
    const PatientCancels patientCancels;
    static CProcessManager& manager() { return CProcessManager::instance(); }
};

} // namespace

TEST_F(Processing, BatchesQueuedWhileIdleWaitPausedAndKeepTheirOutputsApart)
{
    openWindow();
    import({raw("a.dng")});

    process("pbAddToQueue");
    process("pbAddToQueue");
    EXPECT_EQ(status(), BottomToolBar::Paused);
    EXPECT_FALSE(manager().isProcessingInprogress());
    child("pbQueueButton").click();
    EXPECT_EQ(child<QLabel>("lbProgressLabel").text(), "Processing paused");
    EXPECT_THAT(queueHeaders(), testing::ElementsAre("Batch #1 - 2 images (processing paused 0/2)"));
    saveScreenScreenshot(*window, "paused-queue");

    child("pbResumeButton").click();
    EXPECT_THAT(dismissDoneBox().toStdString(), testing::HasSubstr("What do you want to do next?"));
    EXPECT_THAT(outputs(), UnorderedElementsAre("a.jpg", "a-2.jpg"));
    EXPECT_EQ(child<QLabel>("lbProgressLabel").text(), "Optimized 2 of 2");
    EXPECT_FALSE(lightbox().hasSelection());
}

TEST_F(Processing, AWaitingBatchEndsWhenItIsCancelledOrEmptied)
{
    openWindow();
    const FileItemList raws = import({raw("a.dng")});
    process("pbAddToQueue");
    child("pbCancelButton").click();
    EXPECT_TRUE(eventually([this] { return status() == BottomToolBar::Cancelled; }));
    EXPECT_EQ(raws.first()->processingStatus(), psNone);

    process("pbAddToQueue");
    child("pbQueueButton").click();
    EXPECT_TRUE(window->menuBar()->isHidden());
    auto* queue = window->findChild<ProcessingQueueModelController*>();
    queue->processContextMenuAction(ProcessingQueueContextMenu::SelectAll, {});
    queue->processContextMenuAction(ProcessingQueueContextMenu::RemoveFromQueue, queue->selectedSourceIndexes());

    EXPECT_TRUE(eventually([this] { return status() == BottomToolBar::Cancelled; }));
    EXPECT_FALSE(window->menuBar()->isHidden());
}

TEST_F(Processing, AsksAboutExistingOutputs)
{
    openWindow();
    import({raw("a.dng")});
    const QString existing = writeFile(folder.filePath("Arvo/a.jpg"), "earlier");

    process("pbProcessNow", [](QWidget& question) { clickButton(question, "pbCancel"); });
    EXPECT_EQ(manager().remainingItemsCount(), 0);

    process("pbProcessNow", [](QWidget& question) { clickButton(question, "pbActionDefault"); });
    dismissDoneBox();
    EXPECT_THAT(outputs(), UnorderedElementsAre("a.jpg", "a-2.jpg"));
    EXPECT_EQ(readFile(existing), "earlier");

    lightbox().selectAll();
    process("pbProcessNow", [](QWidget& question) { clickButton(question, "pbActionAnother"); });
    dismissDoneBox();
    EXPECT_NE(readFile(existing), "earlier");
}

TEST_F(Processing, NoOutputGetsThePathOfAnOriginalEvenOfOneThatIsNotSelected)
{
    saveOutputFormats({Arvo::ExportType::Dng});
    OutputPath::setUseCustomDestinationFolder(true);
    OutputPath::setCustomDestinationFolder(folder.path());
    openWindow();
    const FileItemList raws = import({raw("own.dng"), raw("card/other.dng"), raw("other.dng")});
    selectOnly(raws.first(2));

    process("pbAddToQueue");

    EXPECT_THAT(manager().queuedOutputPaths(),
                UnorderedElementsAre(folder.filePath("own-2.dng"), folder.filePath("other-2.dng")));
}

// A waiting batch's outputs have their names before their files exist. An original renamed to one of them was
// replaced by that output, as the user had chosen to overwrite; here the original is reached through a link.
TEST_F(Processing, NoOriginalIsRenamedToTheNameOfAQueuedOutput)
{
    saveOutputFormats({Arvo::ExportType::Dng});
    OutputPath::setUseCustomDestinationFolder(true);
    OutputPath::setCustomDestinationFolder(folder.filePath("out"));
    ASSERT_TRUE(folder.mkdir("out") && QFile::link(folder.filePath("out"), folder.filePath("linked")));
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("c.dng"), raw("linked/b.dng")});
    const QByteArray original = readFile(raws[2]->sourcePath());
    writeFile(folder.filePath("out/c.dng"), "earlier");
    selectOnly(raws.first(2));
    process("pbAddToQueue", [](QWidget& question) { clickButton(question, "pbActionAnother"); });
    ASSERT_THAT(manager().queuedOutputPaths(),
                UnorderedElementsAre(folder.filePath("out/a.dng"), folder.filePath("out/c.dng")));

    onNextModal([](QWidget& editor) {
        editor.findChild<TextEditWithTokens*>("teComposition")->setTextWithTokens("a");
        static_cast<QDialog&>(editor).accept();
    });
    batchRenaming(window.get(), {raws[2]}, *lightbox().fileModel());
    child("pbResumeButton").click();
    dismissDoneBox();

    EXPECT_EQ(raws[2]->sourcePath(), folder.filePath("linked/a_(1).dng"));
    EXPECT_EQ(readFile(raws[2]->sourcePath()), original);
    EXPECT_NE(readFile(folder.filePath("out/a.dng")), original);
}

// The user chose to overwrite the earlier outputs, and the batch then replaced whatever had taken its names by the time
// it ran, such as a photograph copied into the folder while it waited.
// So does a photo whose name is at the volume's limit, which gives up the end of its name to the index.
TEST_F(Processing, OverwritingAQueuedBatchSparesWhatTookItsNamesSince)
{
    saveOutputFormats({Arvo::ExportType::Dng});
    OutputPath::setUseCustomDestinationFolder(true);
    OutputPath::setCustomDestinationFolder(folder.filePath("out"));
    openWindow();
    const QString longest = QString(251, 'x');
    const FileItemList raws = import({raw("a.dng"), raw("c.dng"), raw(longest + ".dng")});
    writeFile(folder.filePath("out/c.dng"), "earlier");
    process("pbAddToQueue", [](QWidget& question) { clickButton(question, "pbActionAnother"); });
    ASSERT_THAT(manager().queuedOutputPaths(),
                UnorderedElementsAre(folder.filePath("out/a.dng"), folder.filePath("out/c.dng"),
                                     folder.filePath("out/" + longest + ".dng")));

    QList<std::pair<QString, QByteArray>> copied;
    for (const QString& name : {QString("a"), longest}) {
        const QString path = makeRawFile(folder.filePath("out/" + name + ".dng"));
        copied.append({path, readFile(path)});
    }
    child("pbResumeButton").click();
    dismissDoneBox();

    // As a batch named now, the photo takes the next index instead.
    for (const auto& [path, original] : std::as_const(copied))
        EXPECT_TRUE(readFile(path) == original) << "the photograph copied in was replaced: " << path.toStdString();
    EXPECT_NE(readFile(folder.filePath("out/c.dng")), "earlier");
    const struct
    {
        CAbstractFileItemPtr raw;
        QString output;
    } indexed[] = {{raws[0], "out/a-2.dng"}, {raws[2], "out/" + QString(249, 'x') + "-2.dng"}};
    for (const auto& [raw, output] : indexed) {
        EXPECT_EQ(raw->processingStatus(), psProcessed);
        EXPECT_EQ(raw->processedPath(), folder.filePath(output));
        EXPECT_TRUE(decodedSize(folder.filePath(output)).isValid());
    }
}

// The output of a photo whose planned name another file took meanwhile takes the next index of that name. Its row in
// the queue still listed the planned name, greyed as not written, and the output that was written nowhere.
TEST_F(Processing, TheQueueListsTheNameThatAnOutputTookInPlaceOfTheOneTakenMeanwhile)
{
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    process("pbAddToQueue");
    const QString taken = writeFile(folder.filePath("Arvo/a.jpg"), "another program's");

    std::optional<std::pair<QStringList, QStringList>> listedAndWritten;
    const QAbstractItemModel& queue = *window->findChild<ProcessingQueueView*>()->model();
    QObject::connect(&manager(), &IProcessManager::itemOptimizingSucceeded, window.get(),
                     [&](const CAbstractFileItemPtr& item) {
                         for (int row = 0; row < queue.rowCount() && item == raws[0]; ++row) {
                             const QModelIndex index = queue.index(row, 0);
                             if (index.data(QueueRole::SourcePathRole).toString() == item->sourcePath())
                                 listedAndWritten.emplace(index.data(QueueRole::OutputNamesRole).toStringList(),
                                                          index.data(QueueRole::WrittenOutputsRole).toStringList());
                         }
                     });
    child("pbResumeButton").click();
    dismissDoneBox();

    const QString written = folder.filePath("Arvo/a-2.jpg");
    ASSERT_TRUE(listedAndWritten.has_value());
    EXPECT_THAT(listedAndWritten->second, testing::ElementsAre(written));
    EXPECT_THAT(listedAndWritten->first, testing::ElementsAre(written));
    EXPECT_EQ(readFile(taken), "another program's");
    EXPECT_EQ(raws[0]->processedPath(), written);
}

TEST_F(Processing, ExportsItsOwnResultsWhateverIsSelectedByThen)
{
    const QString received = folder.filePath("received");
    exportTo(makeProgram(folder.filePath("editor"),
                         "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n"));
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    selectOnly({raws.first()});

    process("pbProcessNow");
    selectOnly({raws.last()});

    EXPECT_THAT(dismissDoneBox().toStdString(), testing::HasSubstr("exported to editor"));
    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
    EXPECT_EQ(readFile(received).trimmed(), folder.filePath("Arvo/a.jpg").toUtf8());
}

// A batch queued into a run carries its own choice, which is no other batch's: one to another application, one to
// none.
TEST_F(Processing, EachBatchOfARunGoesWhereItsOwnDialogSaid)
{
    CSettings settings;
    settings.setValue("ExportToApplicationCustomApps/size", 2);
    QStringList editors;
    for (const QString name : {"first", "second"}) {
        editors << makeProgram(folder.filePath(name),
                               "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" >> " + name.toUtf8() + ".log\n");
        settings.setValue(
            QString("ExportToApplicationCustomApps/%1/ExportToApplicationCustomAppPath").arg(editors.size()),
            editors.last());
    }
    const auto received = [&](const QString& name) {
        return QString(readFile(folder.filePath(name + ".log"))).split('\n', Qt::SkipEmptyParts);
    };
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng"), raw("c.dng")});

    settings.setValue("ExportToApplicationSelectedApp", editors[0]);
    selectOnly({raws[0]});
    process("pbProcessNow");
    manager().pauseOptimizing();
    settings.setValue("ExportToApplicationSelectedApp", editors[1]);
    selectOnly({raws[1]});
    process("pbProcessNow");
    settings.setValue("ExportToApplicationSelectedApp", "noExport");
    selectOnly({raws[2]});
    process("pbProcessNow");
    ASSERT_TRUE(manager().isProcessingInprogress());

    manager().resumeOptimizing();
    EXPECT_THAT(dismissDoneBox().toStdString(), testing::HasSubstr("exported to first, second"));
    ASSERT_TRUE(eventually([&] { return !received("first").isEmpty() && !received("second").isEmpty(); }));
    EXPECT_THAT(received("first"), testing::ElementsAre(folder.filePath("Arvo/a.jpg")));
    EXPECT_THAT(received("second"), testing::ElementsAre(folder.filePath("Arvo/b.jpg")));
}

// A photo keeps the path of one output only, the last that was written.
TEST_F(Processing, ExportsEveryFormatThatItWroteOfAPhoto)
{
    const QString received = folder.filePath("received");
    exportTo(makeProgram(folder.filePath("editor"),
                         "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n"));
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    openWindow();
    import({raw("a.dng"), raw("b.dng")});

    const auto takeReceived = [&] {
        EXPECT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
        const QStringList paths = QString(readFile(received).trimmed()).split(' ');
        QFile::remove(received);
        return paths;
    };
    const auto allWritten = UnorderedElementsAre(folder.filePath("Arvo/a.jpg"), folder.filePath("Arvo/a.dng"),
                                                 folder.filePath("Arvo/b.jpg"), folder.filePath("Arvo/b.dng"));

    process("pbProcessNow");
    EXPECT_THAT(dismissDoneBox().toStdString(), testing::HasSubstr("exported to editor"));
    EXPECT_THAT(takeReceived(), allWritten);

    // A run that exported nothing, and the done box's offer to export it.
    CSettings().setValue("ExportToApplicationSelectedApp", "noExport");
    lightbox().selectAll();
    process("pbProcessNow", [](QWidget& question) {
        onNextModal([](QWidget& box) {
            onNextModal([](QWidget& dialog) {
                auto* chooser = dialog.findChild<QComboBox*>("appsToExportComboBox");
                chooser->setCurrentIndex(chooser->findText("editor"));
                clickButton(dialog, "exportButton");
            });
            clickButton(box, "pbExportTo");
        });
        clickButton(question, "pbActionAnother");
    });
    EXPECT_THAT(takeReceived(), allWritten);
}

// A format deleted by hand while the done box was up is not handed over; the other formats of its photo still are.
TEST_F(Processing, TheDoneBoxExportsOnlyTheFormatsStillOnDisk)
{
    const QString received = folder.filePath("received");
    const QString editor = makeProgram(folder.filePath("editor"),
                                       "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n");
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    openWindow();
    import({raw("a.dng")});

    process("pbProcessNow", [&](QWidget& box) {
        ASSERT_TRUE(QFile::remove(folder.filePath("Arvo/a.dng")));
        exportTo(editor);
        onNextModal([](QWidget& dialog) { clickButton(dialog, "exportButton"); });
        clickButton(box, "pbExportTo");
    });

    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
    EXPECT_EQ(QString(readFile(received).trimmed()), folder.filePath("Arvo/a.jpg"));
}

// The original of a photo that could not be written does not go with them.
TEST_F(Processing, ExportsOnlyThePhotosThatItWrote)
{
    const QString received = folder.filePath("received");
    exportTo(makeProgram(folder.filePath("editor"),
                         "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n"));
    openWindow();
    // Stands for a folder that cannot be written, which a test run as root could still write.
    writeFile(folder.filePath("locked/Arvo"), "not a folder");
    import({raw("a.dng"), raw("locked/c.dng")});

    process("pbProcessNow");

    EXPECT_THAT(dismissDoneBox().toStdString(), testing::HasSubstr("Those written have been exported to editor."));
    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
    EXPECT_EQ(readFile(received).trimmed(), folder.filePath("Arvo/a.jpg").toUtf8());
}

// A photo that a run could not write keeps the output of an earlier run, which the export dialog does not count.
TEST_F(Processing, TheExportOfAPhotoThatARunCouldNotWriteHandsOverItsOriginal)
{
    const QString received = folder.filePath("received");
    exportTo(makeProgram(folder.filePath("editor"),
                         "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n"));
    CSettings().setValue("ExportToApplicationSelectedApp", "noExport");
    openWindow();
    const FileItemList raws = import({raw("locked/a.dng"), raw("b.dng")});
    selectOnly({raws.first()});
    process("pbProcessNow");
    dismissDoneBox();

    // Stands for a folder that cannot be written, which a test run as root could still write.
    writeFile(folder.filePath("locked/blocked"), "not a folder");
    OutputPath::setDestinationSubfolderName("blocked");
    lightbox().selectAll();
    QString notice;
    const auto exportToEditor = [&](QWidget& dialog) {
        notice = dialog.findChild<QLabel*>("unprocessedImageMessageLabel")->text();
        auto* chooser = dialog.findChild<QComboBox*>("appsToExportComboBox");
        chooser->setCurrentIndex(chooser->findText("editor"));
        clickButton(dialog, "exportButton");
    };
    const auto takeReceived = [&] {
        EXPECT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
        const QString paths = readFile(received).trimmed();
        QFile::remove(received);
        return paths;
    };
    const QString handedOver = folder.filePath("blocked/b.jpg") + ' ' + raws.first()->sourcePath();

    process("pbProcessNow", [&](QWidget& box) {
        onNextModal(exportToEditor);
        clickButton(box, "pbExportTo");
    });
    EXPECT_EQ(takeReceived(), handedOver);
    EXPECT_THAT(notice.toStdString(), testing::HasSubstr("exported as original images"));
    ASSERT_EQ(raws.first()->processingStatus(), psFailed);

    onNextModal(exportToEditor);
    emit lightbox().processContextMenuAction(IPreviewInterface::cmrExportToApplication, {}, {});
    EXPECT_EQ(takeReceived(), handedOver);
}

// The run wrote one of the two formats of a photo, which the export dialog counts as not processed.
TEST_F(Processing, TheExportOfARunHandsOverTheOriginalOfAPhotoThatItWroteOnlyInPart)
{
    const QString received = folder.filePath("received");
    exportTo(makeProgram(folder.filePath("editor"),
                         "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n"));
    CSettings().setValue("ExportToApplicationSelectedApp", "noExport");
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    process("pbAddToQueue");
    // Taken after the batch was named by what is no file, so the save of that format fails.
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Arvo/a.dng")));

    QString notice;
    onNextModal([&](QWidget& box) {
        onNextModal([&](QWidget& dialog) {
            notice = dialog.findChild<QLabel*>("unprocessedImageMessageLabel")->text();
            auto* chooser = dialog.findChild<QComboBox*>("appsToExportComboBox");
            chooser->setCurrentIndex(chooser->findText("editor"));
            clickButton(dialog, "exportButton");
        });
        clickButton(box, "pbExportTo");
    });
    child("pbResumeButton").click();

    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
    EXPECT_EQ(raws.first()->processingStatus(), psFailed);
    EXPECT_THAT(notice.toStdString(), testing::HasSubstr("exported as original images"));
    EXPECT_THAT(
        QString(readFile(received).trimmed()).split(' '),
        UnorderedElementsAre(raws.first()->sourcePath(), folder.filePath("Arvo/b.jpg"), folder.filePath("Arvo/b.dng")));
}

// A photo whose processing was cancelled keeps what an earlier run wrote for it, which is no result of this one.
TEST_F(Processing, TheResultsOfACancelledRunAreOnlyThoseItWrote)
{
    openWindow();
    import({raw("a.dng"), raw("b.dng"), raw("c.dng")});
    process("pbProcessNow");
    dismissDoneBox();
    const QString newFolder = folder.filePath("new");
    OutputPath::setUseCustomDestinationFolder(true);
    OutputPath::setCustomDestinationFolder(newFolder);
    // As a user would, once the second photo is in work.
    int started = 0;
    QObject::connect(&manager(), &CProcessManager::optimizingStarted, window.get(), [&] {
        if (++started == 2)
            QTimer::singleShot(0, window.get(), [this] { child("pbCancelButton").click(); });
    });

    // Without a file manager on the bus, which the tests have none of, each folder is opened.
    FolderOpener desktop;
    lightbox().selectAll();
    process("pbProcessNow", [](QWidget& box) { clickButton(box, "pbGoToViewer"); });

    // The folders are opened one after the other in the same call.
    ASSERT_TRUE(eventually([&] { return !desktop.opened.isEmpty(); }));
    EXPECT_THAT(desktop.opened, testing::ElementsAre(newFolder));
}

TEST_F(Processing, DoesNotClaimAnExportThatFailed)
{
    const QString editor = makeProgram(folder.filePath("editor"), "#!/bin/sh\n");
    exportTo(editor);
    openWindow();
    import({raw("a.dng")});

    process("pbProcessNow");
    QFile::remove(editor);

    const std::string box = dismissDoneBox("done-box-export-failed").toStdString();
    EXPECT_THAT(box, testing::HasSubstr("editor could not be started, so no photo was handed over to it."));
    EXPECT_THAT(box, testing::HasSubstr("What do you want to do next?"));
}

// An application that has stopped being one since it was chosen: the box offers the export again, whose dialog still
// lists it, and which says so too.
TEST_F(Processing, AnExportToAnApplicationThatCannotBeStartedSaysSo)
{
    const QString editor = makeProgram(folder.filePath("editor"), "#!/bin/sh\n");
    exportTo(editor);
    openWindow();
    import({raw("a.dng")});
    process("pbAddToQueue");
    ASSERT_TRUE(QFile::setPermissions(editor, QFile::ReadOwner));

    QString box;
    QString told;
    onNextModal([&](QWidget& done) {
        box = done.findChild<QLabel*>("lbInfoMessage")->text();
        onNextModal([&](QWidget& dialog) {
            onNextModal([&](QWidget& warning) {
                told = warning.findChild<QLabel*>("textLabel")->text();
                EXPECT_TRUE(showsIcon(warning, ":/icons/Message/alert_icon.svg"));
                saveScreenshot(warning, "export-failed");
                clickButton(warning, "mbSimpleButton");
            });
            clickButton(dialog, "exportButton");
        });
        clickButton(done, "pbExportTo");
    });
    child("pbResumeButton").click();

    ASSERT_TRUE(eventually([&] { return !told.isEmpty(); }));
    EXPECT_THAT(box.toStdString(), testing::HasSubstr("editor could not be started"));
    EXPECT_THAT(told.toStdString(), testing::StartsWith("editor could not be started, so no photo was handed over"));
}

TEST_F(Processing, ARunLocksThePreferencesThroughAScanAndGuardsAgainstRemovingAndClosing)
{
    openWindow();
    import({raw("a.dng")});
    process("pbProcessNow");
    manager().pauseOptimizing();
    const auto& preferences = child<QAction>("actionPreferences");
    EXPECT_FALSE(preferences.isEnabled());

    import({raw("b.dng")});
    EXPECT_FALSE(preferences.isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_EQ(lightbox().itemCount(), 2);

    onNextModal([](QWidget& question) { clickButton(question, "noButton"); });
    // As from the window manager, on a desktop without a tray.
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
    EXPECT_TRUE(window->isVisible());

    manager().resumeOptimizing();
    dismissDoneBox();
    EXPECT_TRUE(preferences.isEnabled());
    EXPECT_TRUE(window->menuBar()->isEnabled());
}

TEST_F(Processing, DismissingTheLowMemoryNoticeCancelsTheRun)
{
    openWindow();
    import({raw("a.dng")});
    process("pbProcessNow");
    manager().pauseOptimizing();
    int continued = 0;

    onNextModal([](QWidget& notice) { clickButton(notice, "continueButton"); });
    window->showCpuFallbackDialog([&] { ++continued; });
    EXPECT_TRUE(manager().isProcessingInprogress());

    onNextModal([](QWidget& notice) { notice.close(); });
    window->showCpuFallbackDialog([&] { ++continued; });
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(eventually([] { return !manager().isProcessingInprogress(); }));
    EXPECT_TRUE(window->menuBar()->isEnabled());
}

// Qt's quit closes the notice as it closes every window, and that is no answer of the user's.
TEST_F(Processing, QuittingWhileTheLowMemoryNoticeIsOpenEndsTheRunAsTheApplicationsExit)
{
    // The fixture's end needs storage locations in this process too.
    usePreferences();
    inOwnProcess([this] {
        const HttpServer statistics;
        usePreferences({{kStatisticHostKey, statistics.host()}});
        new TesmoMixpanelStatisticHandler(kAppFinishedState, qApp);
        openWindow();
        import({raw("a.dng")});
        process("pbProcessNow");
        manager().pauseOptimizing();

        int continued = 0;
        onNextModal([](QWidget&) { QCoreApplication::quit(); });
        QTimer::singleShot(0, window.get(), [&] { window->showCpuFallbackDialog([&] { ++continued; }); });
        QCoreApplication::exec();

        EXPECT_EQ(continued, 0);
        QJsonDocument ended;
        ASSERT_TRUE(eventually([&] {
            return std::ranges::any_of(statistics.requests(), [&](const HttpRequest& request) {
                const QByteArray data = request.target.query().section("data=", 1).toLatin1();
                ended = QJsonDocument::fromJson(QByteArray::fromBase64(data));
                return ended["event"] == "Action ended";
            });
        }));
        EXPECT_EQ(ended["properties"]["Trigger"].toString(), "App exit");
    });
}

TEST_F(Processing, TheQueueLoadsTheWholeThumbnailOfAPhotoTheLightboxNeverShowed)
{
    openWindow();
    QStringList paths;
    for (int n = 0; n < 60; ++n)
        paths << raw(QString("%1.dng").arg(n, 2, 10, QChar('0')));
    const FileItemList items = import(paths);
    process("pbAddToQueue");
    const CFileDataModel& files = *lightbox().fileModel();
    const auto stateOf = [&](const CAbstractFileItemPtr& item) {
        return files.indexByItem(item.data()).data(ThumbnailStateRole).toInt();
    };
    // The last photos lie below the lightbox's screen. A slow first layout may have asked for their embedded previews
    // too, but nothing has asked for their renderings.
    const auto unseen = std::find_if(items.crbegin(), items.crend(), [&](auto& item) {
        const int state = stateOf(item);
        return state == tsNone || state == tsExifDone;
    });
    ASSERT_NE(unseen, items.crend());

    child("pbQueueButton").click();
    auto& queue = child<QListView>("vProcessingQueueView");
    const QModelIndexList rows = queue.model()->match(queue.model()->index(0, 0), QueueRole::SourcePathRole,
                                                      (*unseen)->sourcePath(), 1, Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // Only the queue asks for it, and its rendering must wait out the pause after the burst of embedded previews.
    queue.scrollTo(rows.first());
    EXPECT_TRUE(eventually([&] { return stateOf(*unseen) == tsHiResDone; })) << stateOf(*unseen);
    EXPECT_FALSE(rows.first().data(QueueRole::ThumbnailRole).value<QPixmap>().isNull());
}

TEST_F(Processing, SpaceShowsTheFirstSelectedPhotoOutsideTheQueueAndNothingDuringARun)
{
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    selectOnly({raws[0]});
    process("pbAddToQueue");
    // The keys go to the window that is active, which the closed dialog has left none.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), kPatienceMs));
    auto& viewer = child<FilePreviewContainer>("wFilePreviewContainer");
    const auto page = [this] { return child<QStackedWidget>("mainStackedWidget").currentWidget()->objectName(); };

    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(page(), "wQBrowserPage");

    selectOnly(raws);
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(page(), "wFilePreviewPage");
    EXPECT_EQ(CFileDataModelUtils::itemFromIndex(viewer.currentIndex()), raws[1]);
    EXPECT_EQ(drop(raw("c.dng")), Qt::IgnoreAction);
    viewer.returnToFB();
    EXPECT_EQ(page(), "wQBrowserPage");

    child("pbResumeButton").click();
    manager().pauseOptimizing();
    selectOnly({raws[1]});
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(page(), "wQBrowserPage");

    manager().resumeOptimizing();
    dismissDoneBox();
}

TEST_F(Processing, ARunWithAFailureCountsThePhotoInWorkAndTellsHowManyWereWritten)
{
    openWindow();
    // Stands for a folder that cannot be written, which a test run as root could still write. Its photo comes first
    // in the lightbox, and so in the queue.
    const QString unwritable = raw("locked/c.dng");
    writeFile(folder.filePath("locked/Arvo"), "not a folder");
    import({raw("a.dng"), raw("b.dng"), unwritable});
    // What the bar says as each photo after the first is taken up.
    QStringList shown;
    QObject::connect(&manager(), &CProcessManager::nextItemIsProcessed, window.get(),
                     [&] { shown << child<QLabel>("lbProgressLabel").text(); });

    process("pbProcessNow");
    const QString box = dismissDoneBox("done-box-with-an-error");

    EXPECT_THAT(shown, testing::ElementsAre("Optimizing 2 of 3", "Optimizing 3 of 3"));
    EXPECT_EQ(child<QLabel>("lbProgressLabel").text(), "Optimized 2 of 3");
    EXPECT_EQ(window->findChild<ProgressErrorCounter*>()->errorCollection().count(), 1);
    EXPECT_THAT(outputs(), UnorderedElementsAre("a.jpg", "b.jpg"));
    EXPECT_THAT(box.toStdString(), testing::StartsWith("Processing done with errors\n"));
    EXPECT_THAT(box.toStdString(), testing::HasSubstr("Photos written: 2 of 3."));
    EXPECT_THAT(box.toStdString(), testing::HasSubstr("Photos that could not be written: 1."));
}

// Whichever of its formats could not be written, a photo is marked as failed, as the box counts it.
TEST_F(Processing, APhotoWithAFormatThatCouldNotBeWrittenIsMarkedAsFailed)
{
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    process("pbAddToQueue");
    // Names taken after the batch was named by what is no file stay, and the save of that format fails: the first of
    // one photo, the last of the other.
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Arvo/a.jpg")) && QDir().mkpath(folder.filePath("Arvo/b.dng")));

    child("pbResumeButton").click();
    const QString box = dismissDoneBox();

    EXPECT_THAT(outputs(), UnorderedElementsAre("a.dng", "b.jpg"));
    EXPECT_THAT(box.toStdString(), testing::HasSubstr("Photos that could not be written: 2."));
    EXPECT_EQ(raws[0]->processingStatus(), psFailed);
    EXPECT_EQ(raws[1]->processingStatus(), psFailed);
}

// The result of a photo that failed in a format has no tile of its own. Deleted by another program while the photo
// waited in the queue, it was dropped, as only the changes of the photo's own files waited for the end of its work:
// the cancelled run left the photo ticked with a result that was gone. Beside it, a photo outside the run tells when
// the deletion was heard.
TEST_F(Processing, APhotoOfACancelledRunShowsNoResultThatWasDeletedWhileItWaited)
{
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    process("pbAddToQueue");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Arvo/a.jpg")));
    child("pbResumeButton").click();
    dismissDoneBox();
    const QString result = raws[0]->processedPath();
    ASSERT_EQ(result, folder.filePath("Arvo/a.dng"));
    ASSERT_EQ(raws[0]->processingStatus(), psFailed);

    selectOnly({raws[0]});
    process("pbAddToQueue", [](QWidget& question) { clickButton(question, "pbActionDefault"); });
    ASSERT_EQ(raws[0]->processingStatus(), psQueued);
    const QString witness = raws[1]->processedPath();
    ASSERT_TRUE(QFile::remove(result) && QFile::remove(witness));
    ASSERT_TRUE(eventually([&] { return raws[1]->processedPath() != witness; }));
    child("pbCancelButton").click();
    ASSERT_TRUE(eventually([this] { return status() == BottomToolBar::Cancelled; }));

    EXPECT_TRUE(eventually([&] { return raws[0]->processedPath().isEmpty(); }))
        << raws[0]->processedPath().toStdString();
    EXPECT_EQ(raws[0]->processingStatus(), psFailed);
    EXPECT_TRUE(lightbox().indexForItem(raws[0]).data(ProcessedPathRole).toString().isEmpty());
}

TEST_F(Processing, ACancelledRunSaysSoAndHowManyPhotosWereWritten)
{
    openWindow();
    import({raw("a.dng"), raw("b.dng"), raw("c.dng")});
    // As a user would, once the first photo is written.
    QObject::connect(
        &manager(), &CProcessManager::itemOptimizingSucceeded, window.get(),
        [this] { QTimer::singleShot(0, window.get(), [this] { child("pbCancelButton").click(); }); },
        Qt::SingleShotConnection);

    process("pbProcessNow");
    const QString box = dismissDoneBox("done-box-cancelled");

    EXPECT_EQ(status(), BottomToolBar::Cancelled);
    EXPECT_THAT(outputs(), testing::SizeIs(1));
    EXPECT_THAT(box.toStdString(), testing::StartsWith("Processing cancelled\n"));
    EXPECT_THAT(box.toStdString(), testing::HasSubstr("Photos written before the processing was cancelled: 1 of 3."));
    EXPECT_THAT(box.toStdString(), testing::Not(testing::HasSubstr("could not be written")));
}

// A cancelled run waits a moment to hear whether its saver wrote the photo in work. A batch queued meanwhile went with
// that run: the photographer's new batch was cancelled though they never cancelled it.
TEST_F(Processing, ABatchQueuedWhileACancelledRunEndsRunsAfterIt)
{
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    ImageSaverClient& client = manager().saverClient();
    // Stopped while it has nothing to do, it can neither start the photo nor hear the cancel until it is let go, and
    // the cancelled run waits for it.
    const pid_t stopped = startSaverAlone(client);
    ASSERT_GT(stopped, 0);
    ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
    std::optional<bool> queuedWhileEnding;
    selectOnly({raws[0]});
    QObject::connect(
        &client, &ImageSaverClient::backgroundProcessingStarted, window.get(),
        [&] {
            QTimer::singleShot(0, window.get(), [&] {
                child("pbCancelButton").click();
                selectOnly({raws[1]});
                process("pbProcessNow");
                queuedWhileEnding = manager().isEndingCancelledRun();
            });
        },
        Qt::SingleShotConnection);
    process("pbProcessNow");
    ASSERT_TRUE(eventually([&] { return queuedWhileEnding.has_value(); }));
    EXPECT_TRUE(*queuedWhileEnding);
    ASSERT_EQ(::kill(stopped, SIGCONT), 0);

    EXPECT_THAT(dismissDoneBox().toStdString(), testing::StartsWith("Processing done!\n"));
    EXPECT_THAT(outputs(), testing::ElementsAre("b.jpg"));
    EXPECT_EQ(raws[0]->processingStatus(), psNone);
    EXPECT_EQ(raws[1]->processingStatus(), psProcessed);
}

// Queued again while the cancelled run ends, as when the photographer tries other settings on the same photos, a photo
// that the run wrote waits in the next run. The box of the cancelled run counted it, but offered no result to view.
TEST_F(Processing, TheBoxOfACancelledRunShowsWhatItWroteOfPhotosQueuedAgainMeanwhile)
{
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng")});
    pid_t stopped = 0;
    int requests = 0;
    bool queuedMeanwhile = false;
    QObject::connect(&manager().saverClient(), &ImageSaverClient::backgroundProcessingStarted, window.get(), [&] {
        // Stopped in the save of the second photo, the saver hears the cancel only when it is let go.
        if (++requests != 2)
            return;
        stopped = pid_t(manager().saverClient().saverProcessId());
        ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
        QTimer::singleShot(0, window.get(), [&] {
            child("pbCancelButton").click();
            ASSERT_TRUE(manager().isProcessingInprogress());
            lightbox().selectAll();
            process("pbAddToQueue");
            queuedMeanwhile = true;
        });
    });
    QObject::connect(
        &manager(), &CProcessManager::processingFinished, window.get(), [&] { ::kill(stopped, SIGCONT); },
        Qt::SingleShotConnection);
    {
        const NewProcessGroup group;
        lightbox().selectAll();
        process("pbProcessNow");
        ASSERT_TRUE(eventually([&] { return queuedMeanwhile; }));
    }

    std::optional<QString> title;
    bool viewable = false;
    onNextModal([&](QWidget& box) {
        title = box.findChild<QLabel*>("lbTitle")->text();
        viewable = box.findChild<QAbstractButton*>("pbSeeResults")->isEnabled();
        box.close();
    });
    ASSERT_TRUE(eventually([&] { return title.has_value(); }));
    EXPECT_EQ(*title, "Processing cancelled");
    EXPECT_TRUE(viewable);
    // The first photo, whose output is the run's one.
    ASSERT_EQ(outputs().size(), 1);
    EXPECT_TRUE(std::ranges::all_of(raws, [](const auto& raw) { return raw->processingStatus() == psQueued; }));
}

// The photo counts as written by the format done, but the run did not do all it was asked, even of its last photo.
// A cancel that reaches the saver only once it has given the second format its name has cut nothing short: the box
// said that format was not written while it was there, and the photo's tile did not show it.
TEST_F(Processing, ACancelBetweenTheFormatsOfTheLastPhotoSaysSo)
{
    saveOutputFormats({Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    openWindow();
    const struct
    {
        const char* when;
        bool afterTheName;
    } cancels[] = {{"as the DNG starts, whichever comes first", false}, {"once the DNG has its name", true}};
    for (const auto& [when, afterTheName] : cancels) {
        SCOPED_TRACE(when);
        const QString batch = afterTheName ? "named" : "started";
        const CAbstractFileItemPtr photo = import({raw(batch + "/a.dng")}).value(0);
        ASSERT_TRUE(photo);
        selectOnly({photo});
        const QDir results(folder.filePath(batch + "/Arvo"));
        QObject::connect(
            &manager(), &CProcessManager::itemOptimizingSucceeded, window.get(),
            [&, &afterTheName = afterTheName] {
                QObject::connect(
                    &manager().saverClient(), &ImageSaverClient::imageSaveStarted, window.get(),
                    [&] {
                        // Before the client has read a word of the saver's answer.
                        if (afterTheName) {
                            ASSERT_TRUE(waitUntilNamed(results.filePath("a.dng")));
                        }
                        child("pbCancelButton").click();
                    },
                    Qt::SingleShotConnection);
            },
            Qt::SingleShotConnection);

        process("pbProcessNow");
        const std::string box = dismissDoneBox().toStdString();

        // Hidden files too: nothing half written is left.
        const QStringList written = entriesOf(results.path());
        const bool cut = !written.contains("a.dng");
        EXPECT_TRUE(!cut || !afterTheName);
        EXPECT_EQ(written, cut ? QStringList("a.jpg") : QStringList({"a.dng", "a.jpg"}));
        EXPECT_EQ(status(), cut ? BottomToolBar::Cancelled : BottomToolBar::Finished);
        EXPECT_THAT(box, testing::StartsWith(cut ? "Processing cancelled\n" : "Processing done!\n"));
        EXPECT_EQ(box.find("Photos written before the processing was cancelled: 1 of 1.") != std::string::npos, cut);
        EXPECT_EQ(box.find("not every format was written before the cancel: 1.") != std::string::npos, cut);
        QStringList paths;
        for (const QString& name : written)
            paths << results.filePath(name);
        EXPECT_EQ(manager().writtenOutputs().value(photo->sourcePath()), paths);
        EXPECT_EQ(lightbox().indexForItem(photo).data(ProcessedPathRole).toString(),
                  results.filePath(cut ? "a.jpg" : "a.dng"));
    }
}

// Whether or not photos follow it, a photo taken out of the queue in its work leaves the run, which ends as any other:
// on the bar as in the box, and with the export of what it wrote.
TEST_F(Processing, APhotoTakenOutOfTheQueueInItsWorkLeavesTheRun)
{
    const QString received = folder.filePath("received");
    exportTo(makeProgram(folder.filePath("editor"),
                         "#!/bin/sh\ncd \"$(dirname \"$0\")\"; echo \"$@\" > part; mv part received\n"));
    openWindow();
    ImageSaverClient& client = manager().saverClient();
    const pid_t saver = startSaverAlone(client);
    ASSERT_GT(saver, 0);
    for (const int taken : {2, 3}) {
        SCOPED_TRACE(taken);
        QFile::remove(received);
        const QString batch = QString::number(taken);
        selectOnly(import({raw(batch + "/a.dng"), raw(batch + "/b.dng"), raw(batch + "/c.dng")}));
        // Stopped once it has answered for the photo before, the saver can neither start nor write the photo to be
        // taken out until it hears that it was, however long this process takes to take it out.
        const QObject scope;
        int written = 0;
        QObject::connect(&manager(), &CProcessManager::itemOptimizingSucceeded, &scope, [&] {
            if (++written != taken - 1)
                return;
            ASSERT_EQ(::kill(saver, SIGSTOP), 0);
            QObject::connect(
                &client, &ImageSaverClient::backgroundProcessingStarted, &scope,
                [&] {
                    QTimer::singleShot(0, &scope, [&] {
                        EXPECT_TRUE(TestSupport::removeThePhotoInWork(*window));
                        ::kill(saver, SIGCONT);
                    });
                },
                Qt::SingleShotConnection);
        });

        process("pbProcessNow");
        const QString box = dismissDoneBox();

        EXPECT_THAT(QDir(folder.filePath(batch + "/Arvo")).entryList(QDir::Files), testing::SizeIs(2));
        EXPECT_THAT(box.toStdString(), testing::StartsWith("Processing done!\n"));
        EXPECT_EQ(child<QLabel>("lbProgressLabel").text(), "Optimized 2 of 2");
        EXPECT_THAT(box.toStdString(), testing::HasSubstr("exported to editor"));
        ASSERT_TRUE(eventually([&] { return QFileInfo::exists(received); }));
        EXPECT_THAT(readFile(received).trimmed().split(' '), testing::SizeIs(2));
    }
}

// Nor does a queue cancelled before it started export the photos of the run before it again.
TEST_F(Processing, ACancelledRunExportsNothing)
{
    const QString log = folder.filePath("log");
    exportTo(makeProgram(folder.filePath("editor"), "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/log\"\n"));
    openWindow();
    const FileItemList raws = import({raw("a.dng"), raw("b.dng"), raw("c.dng"), raw("d.dng"), raw("e.dng")});
    const auto exported = [&] { return QString(readFile(log)).split('\n', Qt::SkipEmptyParts); };

    selectOnly({raws[0]});
    process("pbProcessNow");
    dismissDoneBox();
    ASSERT_TRUE(eventually([&] { return !exported().isEmpty(); }));

    selectOnly({raws[1]});
    process("pbAddToQueue");
    // The bar of the run before goes once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    child("pbCancelButton").click();
    ASSERT_TRUE(eventually([this] { return status() == BottomToolBar::Cancelled; }));

    QObject::connect(
        &manager(), &CProcessManager::itemOptimizingSucceeded, window.get(),
        [this] { QTimer::singleShot(0, window.get(), [this] { child("pbCancelButton").click(); }); },
        Qt::SingleShotConnection);
    selectOnly({raws[2], raws[3]});
    process("pbProcessNow");
    EXPECT_THAT(dismissDoneBox().toStdString(), testing::StartsWith("Processing cancelled\n"));

    selectOnly({raws[4]});
    process("pbProcessNow");
    dismissDoneBox();
    ASSERT_TRUE(eventually([&] { return exported().size() >= 2; }));
    EXPECT_THAT(exported(), testing::ElementsAre(folder.filePath("Arvo/a.jpg"), folder.filePath("Arvo/e.jpg")));
}

// The photo viewer shows photos of the lightbox, which a batch may have left while it waited.
TEST_F(Processing, ViewResultsIsOffWhenThePhotosOfTheRunHaveLeftTheLightbox)
{
    openWindow();
    const auto viewResults = [] {
        std::optional<bool> enabled;
        onNextModal([&](QWidget& box) {
            auto* button = box.findChild<QAbstractButton*>("pbSeeResults");
            enabled = button->isEnabled();
            if (*enabled)
                button->click();
            else
                box.close();
        });
        EXPECT_TRUE(eventually([&] { return enabled.has_value(); }));
        return enabled.value_or(false);
    };
    const auto page = [this] { return child<QStackedWidget>("mainStackedWidget").currentWidget()->objectName(); };

    import({raw("a.dng")});
    process("pbAddToQueue");
    ASSERT_TRUE(eventually([this] { return child("pbClearTumbnails").isEnabled(); }));
    child("pbClearTumbnails").click();
    ASSERT_TRUE(lightbox().isEmpty());
    child("pbResumeButton").click();
    EXPECT_FALSE(viewResults());
    EXPECT_THAT(outputs(), UnorderedElementsAre("a.jpg"));

    import({raw("b.dng")});
    process("pbProcessNow");
    EXPECT_TRUE(viewResults());
    EXPECT_EQ(page(), "wFilePreviewPage");
}

// Each button of the box acts on the results as they are when it is pressed, which may be long after the run.
TEST_F(Processing, AButtonOfTheDoneBoxWhoseResultsHaveGoneSaysSo)
{
    openWindow();
    for (const char* button : {"pbSeeResults", "pbGoToViewer"}) {
        SCOPED_TRACE(button);
        const CAbstractFileItemPtr photo = import({raw(QString(button) + ".dng")}).constFirst();
        selectOnly({photo});
        QString told;
        process("pbProcessNow", [&](QWidget& box) {
            ASSERT_TRUE(QFile::remove(photo->processedPath()));
            ASSERT_TRUE(eventually([&] { return photo->processingStatus() != psProcessed; }));
            onNextModal([&](QWidget& warning) {
                told = warning.findChild<QLabel*>("textLabel")->text();
                EXPECT_TRUE(showsIcon(warning, ":/icons/Message/alert_icon.svg"));
                saveScreenshot(warning, QString("results-gone-") + button);
                clickButton(warning, "mbSimpleButton");
            });
            clickButton(box, button);
        });

        EXPECT_TRUE(eventually([&] { return !told.isEmpty(); }));
        EXPECT_THAT(told.toStdString(), testing::StartsWith("The results of this processing cannot be shown"));
        EXPECT_EQ(child<QStackedWidget>("mainStackedWidget").currentWidget()->objectName(), "wQBrowserPage");
    }
}
