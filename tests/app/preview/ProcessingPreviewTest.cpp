/*
 * Operates the preview page as a user does, with clicks, drags, keys and the wheel, on photos
 * written for each test. The fixture joins a lightbox that supplies the images, a window holding
 * the page, and a queue that the process manager works through. A test adds photos, opens the
 * page, changes settings or the current image, waits for the rendering to settle, and then
 * compares grabbed pictures, texts or written files. Each image has settings of its own, so many
 * tests go back and forth between images to see that a change stays where it was made.
 */
#include "app/preview/ProcessingPreview.h"

#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/LocalDriveController.h"
#include "app/common/SettingsManager.h"
#include "app/config/SavedSettings.h"
#include "app/controls/ElidedWidgets.h"
#include "app/controls/WarningWidget.h"
#include "app/panels/DestinationWidget.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/ProcessSettings.h"
#include "app/panels/ProcessingGroup.h"
#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModelRoles.h"
#include "app/preview/ProcessingPreviewWidget.h"
#include "app/processing/ProcessManager.h"
#include "app/processing/ProcessingQueueModel.h"
#include "app/viewer/FilmStripWidget.h"
#include "support/LogCapture.h"
#include "support/Look.h"
#include "support/Modal.h"
#include "support/Photos.h"
#include "support/Saving.h"
#include "utils/core/LanguageManager.h"
#include "utils/correction/PixelDataPtr.h"

#include <arvo/Agent.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWheelEvent>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

using namespace TestSupport;
using Arvo::ExportType;

namespace {

const QString kUpdated = "● Preview updated";
const QString kNotUpdated = "● Preview not updated";
const QColor kEmptyView("#454545");

// Renders an exported file to 8 bits per channel with the same engine as the preview, so that
// their pixels can be compared directly. A file that cannot be loaded gives a null image.
QImage readWithEngine(const QString& path)
{
    Arvo::ImageStatus status;
    // Adopt takes over the image that the loader returns, so it is released on each way out.
    const auto image = Arvo::Ref<Arvo::Image>::Adopt(Arvo::LoadFullImage(path.toStdString(), {}, status));
    if (!image)
        return {};
    const PixelDataPtr pixels(image->Width(), image->Height(), Arvo::SampleType::UInt8, PixelDataBitDepth::Argb32);
    Arvo::Agent(*image).AddTarget(Arvo::CorrectionMode::Display, {})->ComputeOutputImage(*pixels);
    return pixels.toQImage();
}

// Returns the largest difference in a single colour channel: (10, 20, 30) against (12, 20, 25)
// gives 5. Alpha is left out. The loops follow the size of `a`, so `b` must be at least as large,
// and a null `a` gives 0.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            for (int (*channel)(QRgb) : std::initializer_list<int (*)(QRgb)>{qRed, qGreen, qBlue})
                largest = std::max(largest, std::abs(channel(a.pixel(x, y)) - channel(b.pixel(x, y))));
        }
    }
    return largest;
}

class PreviewPage : public testing::Test
{
protected:
    PreviewPage()
    {
        startPhotoServices();
        applyApplicationLook();
        // The tests count on these two as the settings of an image that has not been touched.
        saveProcessingType(ProcessingOptions::NeoKlarQM2s);
        saveOutputFormats({ExportType::Tiff});
        CProcessManager::instance().setQueueModel(&queue);

        lightbox = std::make_unique<CLocalDriveController>(nullptr);
        // Sorted by name, rows match the order in which the tests add their photos, until a test
        // changes the sorting.
        lightbox->applyImageSorting(Utils::ImageSortingMode::Name, false);
        window = std::make_unique<QStackedWidget>();
        // An empty page at index 0 keeps the preview page hidden until it is opened, and gives a
        // test somewhere to switch away to.
        window->addWidget(new QWidget);
        window->addWidget(page = new ProcessingPreview);
        window->resize(1100, 600);
        window->show();
        preview = &find<ProcessingPreviewWidget>();
        strip = &find<CFilmStripWidget>();
    }

    // Runs before any member is destroyed, so the saver is stopped while the queue it was given
    // still exists.
    ~PreviewPage() override { CProcessManager::instance().stopImageSaver(); }

    template <typename Widget = QWidget>
    Widget& find(const QString& name = {}) const
    {
        // Without a name, the first child of the type is taken.
        auto* widget = page->findChild<Widget*>(name);
        if (!widget)
            throw std::runtime_error("No widget " + name.toStdString());
        return *widget;
    }

    void add(const QStringList& names, const DngSpec& spec = {})
    {
        QStringList paths;
        for (const QString& name : names)
            paths << makeRawFile(folder + '/' + name, spec);
        items += addToModel(*lightbox->fileModel(), paths);
        // The page is opened for the lightbox's selection, so new photos have to be selected.
        lightbox->selectAll();
    }

    /// Leaves the single view open, with nothing over the picture but its caption.
    void open()
    {
        page->updateForSelectedImages(lightbox->filmStripModel(), lightbox.get());
        window->setCurrentWidget(page);
        // The hints lie over the picture and would end up in the grabbed images.
        qDeleteAll(page->findChildren<WarningWidget*>());
        // The button toggles, so it is clicked only when the split view is on.
        if (find<QPushButton>("tbPreviewMode").isChecked())
            click("tbPreviewMode");
        settle();
    }

    void click(const QString& name) const { clickButton(*page, name); }
    // Takes an index into `items`, the order of adding, which still names the same photo after a
    // new sorting. The false replaces the selection, where true would add to it.
    void goTo(int item) const { emit strip->itemClicked(items[item], false); }
    bool showsDot(const char* name) const { return find("singleView").findChild<QWidget*>(name)->isVisible(); }
    void settle() const
    {
        // The grey dot stands for a rendering under way. A timeout ends this helper alone, as a
        // fatal assertion does not leave the calling test.
        ASSERT_TRUE(eventually([this] { return !showsDot("statusGray"); }));
    }
    QString status() const { return find<QLabel>("lbStatus").text(); }
    ProcessingOptions method() const { return find<ProcessingGroup>().processingType(); }

    /// Without the top, where the caption lies.
    QImage picture() const { return preview->grab(preview->rect().adjusted(0, kCaptionBand, 0, 0)).toImage(); }
    QColor centre() const { return preview->grab().toImage().pixelColor(preview->rect().center() - QPoint(20, 20)); }

    void drag(QWidget& widget, QPoint from, QPoint by) const
    {
        QTest::mousePress(&widget, Qt::LeftButton, {}, from);
        QTest::mouseMove(&widget, from + by);
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, from + by);
    }

    void processAndWait()
    {
        // Watches before the click, so that even a very short run is not missed.
        QSignalSpy finished(&CProcessManager::instance(), &CProcessManager::processingFinished);
        click("pbProcessNow");
        // Nothing in this fixture answers the page's request to run the queue, so it is started
        // here.
        CProcessManager::instance().startProcessing(0);
        ASSERT_TRUE(eventually([&] { return !finished.isEmpty(); }));
    }

    // Whoever compares picture() with another image has to shift that image by the same height.
    static constexpr int kCaptionBand = 40;

    const QString folder = newScratchDir();
    ProcessingQueueModel queue;
    std::unique_ptr<CLocalDriveController> lightbox;
    // Declared after the lightbox and so destroyed before it, because the page shows the
    // lightbox's model.
    std::unique_ptr<QStackedWidget> window;
    // This and the next two pointers belong to the window and are invalid once it is reset.
    ProcessingPreview* page = nullptr;
    ProcessingPreviewWidget* preview = nullptr;
    CFilmStripWidget* strip = nullptr;
    FileItemList items;
};

TEST_F(PreviewPage, AtOneToOneShowsThePixelsOfTheExportedTiff)
{
    add({"a.dng"}, {.width = 900, .height = 1200, .orientation = 6, .iso = 6400, .noise = 0.03});
    open();
    find<DestinationWidget>().setOutputDir(OutputDirType::CustomFolder, folder + "/out");
    find<CImportConfigOutputFormat>().setTiffQuality(TiffQuality::Bits16);
    find<QSlider>("luminanceSlider").setValue(15);
    click("tb1to1");
    // Into the top left corner, and from there to a known place.
    const QPoint corner(37, 51);
    // The first drag goes far beyond the edge and stops at the corner. The second moves the
    // picture left by 37 and up by 51, so the view starts at image point (37, 51).
    drag(*preview, {100, 100}, {2000, 2000});
    drag(*preview, {100, 100}, -corner);
    settle();
    // Grabbed before the update, this is the quick rendering, which the last check needs as a
    // contrast.
    const QImage fast = picture();
    click("pbUpdate");
    settle();
    ASSERT_EQ(status(), kUpdated);
    const QImage full = picture();

    processAndWait();
    // If nothing was written, the name is empty, the image null, and the size check below fails.
    const QImage exported = readWithEngine(folder + "/out/" + entriesOf(folder + "/out").value(0));
    ASSERT_EQ(exported.size(), QSize(1200, 900));
    // The grab begins 40 pixels down, so the region starts at (37, 91) of the exported image.
    const QImage region = exported.copy({corner + QPoint(0, kCaptionBand), full.size()});
    // One step is left for rounding to 8 bits.
    EXPECT_LE(largestDifference(full, region), 1);
    // Shows that the photo is noisy enough for the comparison above to tell the two renderings
    // apart.
    EXPECT_GT(largestDifference(fast, region), 1);
}

TEST_F(PreviewPage, KeepsNoEnglishTextAfterASwitchOfLanguage)
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguages();
    add({"a.dng"});
    open();
    languages.changeLanguage(languages.getLanguageIndexFromId(LanguageId::Japanese));
    QCoreApplication::processEvents();

    // The help balloons are windows of their own.
    QStringList texts;
    for (const QWidget* widget : QApplication::allWidgets()) {
        // Widgets without a text property give an empty string here, so no list of widget types is
        // needed.
        texts << widget->property("text").toString();
        if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            for (int index = 0; index < combo->count(); ++index)
                texts << combo->itemText(index);
        }
    }
    for (const char* english : {"selected", "Preview", "should I choose", "export", "software"})
        EXPECT_EQ(texts.filter(english), QStringList());
}

TEST_F(PreviewPage, ShowsItsWholeStatusInEveryLanguageAlsoOnASmallScreen)
{
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguages();
    add({"nikon_d5000_under_the_bridge.dng"});
    open();
    // The button takes part in the measurements below, and a hidden one would not be laid out.
    ASSERT_TRUE(find("pbUpdate").isVisible());
    const QWidget& bar = find("bottomBar");
    const auto& name = find<ElidedTextWidget>("elFileName");
    // As wide as the main window on a screen 1024 pixels wide, and on one 1600 pixels wide at twice the size.
    for (const int width : {1400, 1100, 1022, 800}) {
        window->resize(width, 600);
        for (const uint language : {LanguageId::English, LanguageId::German, LanguageId::Spanish, LanguageId::French,
                                    LanguageId::Japanese, LanguageId::Chinese}) {
            languages.changeLanguage(languages.getLanguageIndexFromId(int(language)));
            QCoreApplication::processEvents();
            // The status area has taken its new width, and the layouts above it follow one by one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // Within this loop `name` is the object name and hides the label declared above.
            for (const char* name : {"lbStatus", "pbUpdate"}) {
                const QWidget& shown = find(name);
                EXPECT_GE(shown.width(), shown.sizeHint().width()) << name << " in " << language << " at " << width;
                EXPECT_LE(shown.mapTo(&bar, QPoint(shown.width(), 0)).x(), bar.width())
                    << name << " in " << language << " at " << width;
            }
            // The name stays readable before any fact is shown, wherever the controls and the status leave it room,
            // and is not cut to a letter or two elsewhere.
            const QString shownName = name.fontMetrics().elidedText(name.text(), name.elideMode(), name.width());
            if (width > 800 || name.isVisible()) {
                EXPECT_GE(shownName.size(), width > 800 ? 14 : 8)
                    << shownName.toStdString() << " in " << language << " at " << width;
            }
            // A fact is shown whole or not at all, apart from the one before it, and on the widest bar all are shown.
            const QWidget* before = &name;
            // `before` moves on only to facts that are shown, so each gap is measured to the
            // nearest visible neighbour.
            for (const char* factName : {"lbSize", "lbIso", "lbExposure", "lbAperture", "lbNumSelectedImages"}) {
                const QWidget& fact = find(factName);
                if (width == 1400 && language == LanguageId::English) {
                    EXPECT_TRUE(fact.isVisible()) << factName;
                }
                if (fact.isVisible()) {
                    EXPECT_GE(fact.width(), fact.sizeHint().width())
                        << factName << " in " << language << " at " << width;
                    // QRect::right() is the last pixel inside: a label from 10 with a width of 90
                    // ends at 99, and a fact at 107 just passes, with 7 free pixels between them.
                    EXPECT_GE(fact.x() - before->geometry().right(), 8)
                        << factName << " in " << language << " at " << width;
                    before = &fact;
                }
            }
            // Nor is the settings panel pushed out of the window.
            const QWidget& settings = find("processSettingsScrollArea");
            EXPECT_LE(settings.mapTo(window.get(), QPoint(settings.width(), 0)).x(), width)
                << language << " at " << width;
        }
    }
}

TEST_F(PreviewPage, HintsStandInThePictureAndClearOfTheFilmStripTab)
{
    add({"a.dng"});
    // Does what open() does by hand, since that would delete the hints.
    page->updateForSelectedImages(lightbox->filmStripModel(), lightbox.get());
    const QWidget& tab = find("filmStripToggle");
    const QWidget& close = find("closeButton");
    // Opened as large as the main window on a screen 1600 x 1000 pixels at twice the size, then widened, lowered and
    // raised again.
    for (const QSize size : {QSize(800, 480), QSize(1100, 600), QSize(1100, 480), QSize(800, 600)}) {
        window->resize(size);
        window->setCurrentWidget(page);
        QCoreApplication::processEvents();
        const QList<WarningWidget*> hints = preview->findChildren<WarningWidget*>();
        ASSERT_EQ(hints.size(), 2);
        for (const WarningWidget* hint : hints) {
            // Brings the hint into the page's coordinates, in which the tab and the close button
            // are compared with it.
            const QRect shown(hint->mapTo(page, QPoint()), hint->size());
            EXPECT_FALSE(shown.intersects(tab.geometry())) << size.width() << " x " << size.height();
            EXPECT_FALSE(shown.intersects(close.geometry())) << size.width() << " x " << size.height();
            EXPECT_TRUE(QRect(preview->mapTo(page, QPoint()), preview->size()).contains(shown))
                << size.width() << " x " << size.height();
            // Its texts and buttons are whole within it.
            for (const QWidget* part : hint->findChildren<QWidget*>()) {
                if (part->isVisible()) {
                    EXPECT_TRUE(hint->rect().contains(QRect(part->mapTo(hint, QPoint()), part->size())))
                        << part->objectName().toStdString() << " at " << size.width() << " x " << size.height();
                }
            }
        }
        // The picture comes back where there is room for it.
        EXPECT_EQ(hints[0]->findChild<QWidget*>("warningPopupIcon")->isVisible(), size.height() == 600);
    }
}

TEST_F(PreviewPage, WritesEachImageInItsOwnFormatToItsOwnDestination)
{
    add({"b.dng", "c.dng"});
    open();
    auto& destination = find<DestinationWidget>();
    auto& format = find<CImportConfigOutputFormat>();
    // Both photos are selected, yet the change reaches just the current one: the second still has
    // Tiff below.
    format.setOutputFormats({ExportType::Jpeg});
    destination.setOutputDir(OutputDirType::CustomFolder, folder + "/custom");
    goTo(1);
    EXPECT_EQ(format.outputFormats(), ExportTypes{ExportType::Tiff});
    format.setOutputFormats({ExportType::Dng});
    destination.setOutputDir(OutputDirType::Subfolder, "sub");

    // The configurations follow their images to other rows.
    lightbox->applyImageSorting(Utils::ImageSortingMode::Name, true);
    goTo(0);
    EXPECT_EQ(destination.outputDir(), folder + "/custom");
    // Makes c current again, as its format is the one that has to be saved when processing starts.
    goTo(1);

    processAndWait();
    const auto only = [this](const QString& subfolder) {
        // File names are joined with a bar that the patterns below do not accept, so a second file
        // in a folder fails the match.
        return entriesOf(folder + '/' + subfolder).join('|').toStdString();
    };
    EXPECT_THAT(only("custom"), testing::MatchesRegex("[^|]*b\\.jpg"));
    EXPECT_THAT(only("sub"), testing::MatchesRegex("[^|]*c\\.dng"));
    EXPECT_EQ(savedOutputFormats(), ExportTypes{ExportType::Dng});
}

TEST_F(PreviewPage, EstimatesTheTimeOnceABatchHasTaughtIt)
{
    add({"a.dng"});
    open();
    // isHidden asks about the label itself, where isVisible would also depend on its parents being
    // shown.
    EXPECT_FALSE(find("lbNoEstimation").isHidden());
    processAndWait();
    EXPECT_TRUE(find("lbNoEstimation").isHidden());
    EXPECT_FALSE(find("lbTimeValue").isHidden());
}

TEST_F(PreviewPage, EstimatesTheStorageOfEachImageInItsOwnFormats)
{
    add({"a.dng", "b.dng"});
    open();
    auto& format = find<CImportConfigOutputFormat>();
    format.setOutputFormats({ExportType::Jpeg});
    const QString allJpeg = find<QLabel>("fileSizeLabel").text();
    goTo(1);
    format.setOutputFormats({ExportType::Dng});
    const QString onB = find<QLabel>("fileSizeLabel").text();
    goTo(0);
    // The label gives one total for both photos, so it must not change with the current one.
    EXPECT_EQ(find<QLabel>("fileSizeLabel").text(), onB);
    EXPECT_NE(onB, allJpeg);
}

TEST_F(PreviewPage, QueuesWithTheAnswerToTheOverwriteQuestion)
{
    add({"a.dng"});
    open();
    find<CImportConfigOutputFormat>().setOutputFormats({ExportType::Jpeg});
    QSignalSpy queued(page, &ProcessingPreview::requestCloseAndRunProcessing);
    click("pbAddToQueue");
    ASSERT_EQ(queue.rowCount(), 1);
    // Takes the signal out of the spy, so the check after the cancelled question sees just what
    // came later.
    EXPECT_FALSE(queued.takeFirst().first().toBool());
    // Adding to the queue leaves the saved formats alone, unlike processing at once.
    EXPECT_EQ(savedOutputFormats(), ExportTypes{ExportType::Tiff});
    // Puts a file where the queued photo would be written, which makes the next click raise the
    // question.
    const QString existing = writeFile(queue.items().first()->outputNames.first());

    const auto answer = [&](const char* button) {
        queue.clear();
        // Has to be set up before the click, which does not return until the question has been
        // answered.
        onNextModal([button](QWidget& box) { clickButton(box, button); });
        click("pbAddToQueue");
        // After a cancel the queue is empty, and value(0) gives a null pointer instead of failing.
        return queue.items().value(0);
    };
    EXPECT_FALSE(answer("pbCancel"));
    EXPECT_TRUE(queued.isEmpty());
    for (const auto& [button, behavior] : {std::pair("pbActionAnother", NamingBehavior::Overwrite),
                                           std::pair("pbActionDefault", NamingBehavior::UniqueNames)}) {
        const ProcessingQueueItemPtr row = answer(button);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->config.namingConfig.behavior, behavior);
        // Overwriting keeps the name of the existing file, while the other answer has to lead to a
        // different one.
        EXPECT_EQ(row->outputNames.first() == existing, behavior == NamingBehavior::Overwrite);
    }
}

TEST_F(PreviewPage, RendersEachImageWithItsOwnSettingsAlsoAfterAPaste)
{
    // With automatic updates, settle() waits for the final rendering and no click on the update
    // button is needed.
    CSettingsManager::setAutoUpdateProcessingPreview(true);
    // The three photos are made alike, so a difference between their pictures can come only from
    // their settings.
    add({"a.dng", "b.dng", "c.dng"}, {.iso = 6400, .noise = 0.03});
    open();
    const QImage withDefaults = picture();
    click("rawNeoKlarButton");
    find<QSlider>("luminanceSlider").setValue(0);
    settle();
    const QImage noisy = picture();
    ASSERT_NE(noisy, withDefaults);

    goTo(1);
    settle();
    EXPECT_EQ(method(), ProcessingOptions::NeoKlarQM2s);
    EXPECT_EQ(picture(), withDefaults);

    // Adds c to the selection while b stays the current image.
    emit strip->itemClicked(items[2], true);
    EXPECT_EQ(find<QLabel>("lbNumSelectedImages").text(), "2 of 3 selected");
    emit strip->copyAllProcessingSettings(lightbox->filmStripModel()->index(0, 0));
    // Copied from a in row 0, the settings land on b. The selected but not current c keeps its
    // own, as the last check shows.
    emit strip->pasteAllProcessingSettings({});
    settle();
    EXPECT_EQ(method(), ProcessingOptions::NeoKlar);
    EXPECT_EQ(picture(), noisy);
    goTo(2);
    EXPECT_EQ(method(), ProcessingOptions::NeoKlarQM2s);
}

TEST_F(PreviewPage, OpensWithWhatTheSettingsDialogSavedAndKeepsItOnClose)
{
    add({"a.dng"});
    open();
    click("closeButton");
    {
        ProcessSettings dialog({24}, ModulesState::Ready, {}, items[0]->sourcePath(), nullptr);
        dialog.show();
        // Tiff was the saved format, so these clicks switch Jpeg on and Tiff off.
        for (const char* button :
             {"editOutputFrameButton", "formatJpgCheckBox", "formatTiffCheckBox", "destinationInSubfolderCheckBox"})
            clickButton(dialog, button);
        dialog.findChild<QLineEdit*>("subfolderName")->setText("Arvo");
        clickButton(dialog, "pbApplyEdit");
    }

    open();
    EXPECT_TRUE(find<QCheckBox>("formatJpgCheckBox").isChecked());
    EXPECT_FALSE(find<QCheckBox>("formatTiffCheckBox").isChecked());
    EXPECT_TRUE(find<QCheckBox>("destinationInSubfolderCheckBox").isChecked());
    click("closeButton");
    // A default-constructed configuration is filled from the saved settings, so it tells whether
    // closing the page has overwritten them.
    const ProcessingConfig saved;
    EXPECT_EQ(saved.outputFormats, ExportTypes{ExportType::Jpeg});
    EXPECT_EQ(saved.outputDirType, OutputDirType::Subfolder);
    EXPECT_EQ(saved.outputDir, "Arvo");
}

TEST_F(PreviewPage, ShowsARawWithoutAnEmbeddedPreviewInTheStripAndInTheEstimate)
{
    // Nothing else shows this photograph, and the strip asks for its rendering while renderings wait.
    add({"bare.dng"}, {.thumbnail = false});
    open();
    const QModelIndex cell = lightbox->filmStripModel()->index(0, 0);
    // The file has no embedded preview, so a finished rendering is the first picture the strip can
    // show.
    EXPECT_TRUE(eventually([&] { return cell.data(ThumbnailStateRole).toInt() == tsHiResDone; }));

    // Starts just before the click, so that messages from opening the page do not count.
    const TestSupport::LogCapture log;
    click("formatDngCheckBox");
    EXPECT_THAT(find<QLabel>("fileSizeLabel").text().toStdString(), testing::Not(testing::HasSubstr("0.0-0.0")));
    EXPECT_FALSE(log.contains("Estimation for"));
}

TEST_F(PreviewPage, OffersAnUpdateOnlyAfterASlowChange)
{
    add({"a.dng"}, {.noise = 0.03});
    open();
    EXPECT_EQ(status(), kNotUpdated);
    drag(*preview, {100, 100}, {30, 30});
    // Moving the picture is no update: the red dot stays until the button is clicked.
    EXPECT_TRUE(showsDot("statusRed"));

    click("pbUpdate");
    EXPECT_TRUE(find("progressBar").isVisible());
    settle();
    EXPECT_EQ(find<QProgressBar>().value(), 100);
    EXPECT_EQ(status(), kUpdated);

    const QImage processed = picture();
    // Held down without a release, because the comparison lasts only as long as the button is
    // pressed.
    QTest::mousePress(&find("tbCompare"), Qt::LeftButton);
    // The view may be empty until the other picture arrives, and an empty view would also differ
    // from the processed one.
    ASSERT_TRUE(eventually([&] { return centre() != kEmptyView; }));
    EXPECT_NE(picture(), processed);
    QTest::mouseRelease(&find("tbCompare"), Qt::LeftButton);
    // There is no settle() before this: the processed picture must be back at once, without a new
    // rendering.
    EXPECT_EQ(picture(), processed);
    EXPECT_EQ(status(), kUpdated);

    // The output format does not change the picture, so the update remains valid.
    click("formatJpgCheckBox");
    settle();
    EXPECT_EQ(status(), kUpdated);
    EXPECT_FALSE(find("pbUpdate").isVisible());

    // A number typed into a spin box renders once, when editing ends.
    auto& spinBox = find<QSpinBox>("luminanceSpinBox");
    spinBox.setFocus();
    spinBox.selectAll();
    QTest::keyClicks(&spinBox, "25");
    // The digits typed so far must neither start a rendering nor make the picture count as
    // outdated.
    EXPECT_EQ(status(), kUpdated);
    EXPECT_FALSE(showsDot("statusGray"));
    QTest::keyClick(&spinBox, Qt::Key_Return);
    EXPECT_EQ(find<QSlider>("luminanceSlider").value(), 25);
    settle();
    EXPECT_EQ(status(), kNotUpdated);

    find<QSlider>("luminanceSlider").setValue(80);
    settle();
    EXPECT_EQ(status(), kNotUpdated);
    EXPECT_TRUE(find("pbUpdate").isVisible());

    window->setCurrentIndex(0);
    // Opened again without open(), so that no extra step hides whether the button survived being
    // away.
    page->updateForSelectedImages(lightbox->filmStripModel(), lightbox.get());
    window->setCurrentWidget(page);
    EXPECT_TRUE(find("pbUpdate").isVisible());
}

TEST_F(PreviewPage, ShowsNothingForAnImageThatCannotBeLoaded)
{
    add({"a.dng", "b.dng"});
    open();
    // Makes sure that a picture was there, or an empty view at the end would say nothing.
    ASSERT_NE(centre(), kEmptyView);
    // A new file in its place: the thumbnail's reader may still have the photo's mapped, and a file cut short under
    // a mapping ends the process.
    ASSERT_TRUE(QFile::remove(items[1]->sourcePath()));
    writeFile(items[1]->sourcePath(), "no photograph");
    goTo(1);
    // Asks for the full rendering as well, so both ways of loading meet the broken file.
    click("pbUpdate");
    settle();
    EXPECT_EQ(centre(), kEmptyView);
    EXPECT_EQ(status(), kNotUpdated);
    EXPECT_TRUE(showsDot("statusRed"));
    EXPECT_FALSE(find("progressBar").isVisible());
}

TEST_F(PreviewPage, KeepsItsImageWhileTheWindowIsAway)
{
    add({"a.dng"});
    open();
    const QImage fitted = picture();
    window->hide();
    window->show();
    // Showing the window may bring the hints back over the picture.
    qDeleteAll(page->findChildren<WarningWidget*>());
    // Going to full size and back needs the loaded image again, so the picture returns only if it
    // was kept.
    click("tb1to1");
    click("tbFitToView");
    settle();
    EXPECT_EQ(picture(), fitted);
}

TEST_F(PreviewPage, WheelWalksTheZoomStepsDownToFit)
{
    add({"a.dng"});
    open();
    QSignalSpy zoom(preview, &ProcessingPreviewWidget::zoomFactorChanged);
    const auto turn = [&](int delta) {
        // A delta of 120 is one notch of an ordinary wheel.
        QWheelEvent event({50, 50}, {}, {}, {0, delta}, {}, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview, &event);
        // Reads the newest signal, so the zoom must have changed at least once before; the click
        // on tb1to1 sees to that.
        return zoom.last().first().toDouble();
    };
    click("tb1to1");
    EXPECT_EQ(turn(120), 1.2);
    EXPECT_EQ(turn(-120), 1);
    EXPECT_FALSE(find("tb1to1").isEnabled());
    EXPECT_EQ(turn(-120), 0.9);
    // The limit lets a zoom that never gets down to fit fail the check below instead of looping
    // forever.
    for (int i = 0; i < 50 && find("tbFitToView").isEnabled(); ++i)
        turn(-120);
    EXPECT_FALSE(find("tbFitToView").isEnabled());
}

TEST_F(PreviewPage, SplitsOnePictureAtTheHandleAndSurvivesFastPaging)
{
    add({"a.dng", "b.dng"}, {.width = 600, .height = 400, .noise = 0.03});
    open();
    const QImage processed = picture();
    click("tbPreviewMode");
    drag(find("splitter"), find("handle").geometry().center(), {-100, 0});
    const QWidget& after = find("splitAfterView");
    // The right half starts one pixel past the middle: in a view 800 wide at 401, and after the
    // drag at 301.
    EXPECT_EQ(after.x(), qRound(preview->width() / 2.0) + 1 - 100);

    // Both regions stay 40 pixels away from the dividing line, so the handle is in neither of
    // them.
    const QRect right(after.x() + 40, 0, 200, 200), left(after.x() - 240, 0, 200, 200);
    EXPECT_TRUE(eventually([&] { return picture().copy(right) == processed.copy(right); }));
    EXPECT_NE(centre(), kEmptyView);
    // Left of the line the picture is shown without the processing, so there it must differ.
    EXPECT_NE(picture().copy(left), processed.copy(left));

    // Turns 50 pages without settling, so that loaders still at work are overtaken by new ones.
    for (int i = 1; i <= 50; ++i) {
        goTo(i % 2);
        QCoreApplication::processEvents();
    }
    click("pbUpdate");
    // Destroys the page right after an update was requested, while its rendering may still be
    // running.
    window.reset();
}

} // namespace
