/*
 * Tests the settings dialog as a whole: its summary, the correction and output pages, and what
 * applying or cancelling leaves behind. Most tests open a page, set controls by name, close the
 * page, and compare the dialog's configuration with its summary texts and with a configuration
 * built afresh from the saved settings. Opening the dialog a second time shows what the next run
 * would see. Others cover time and size estimates, keyboard use, languages and the fit on a narrow
 * screen.
 */
#include "app/common/AppContext.h"
#include "app/common/SettingsManager.h"
#include "app/config/ProcessingEstimationManager.h"
#include "app/config/SavedSettings.h"
#include "app/controls/FakeRun.h"
#include "app/panels/DialogFixture.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/ProcessingGroup.h"
#include "app/panels/SettingsPanel.h"
#include "support/Languages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace TestSupport;
using Arvo::ExportType;
using enum ProcessingOptions;

namespace {

using SettingsDialog = DialogFixture;

// Both lists hold choices unlike those a dialog starts with, and set() works through them in
// order.
const std::vector<Setting> kOtherCorrections{{"rawNeoKlarButton", true},  {"luminanceSpinBox", 77},
                                             {"noiseModelSpinBox", -100}, {"lensSoftnessComboBox", 3},
                                             {"vignettingButton", false}, {"autoCropCombobox", 2}};
// JPEG is ticked before DNG is cleared, because the last ticked format cannot be cleared. The
// quality, the compression and the subfolder name follow the boxes they belong to.
const std::vector<Setting> kOtherOutput{{"formatJpgCheckBox", true},    {"formatDngCheckBox", false},
                                        {"jpegQualitySpinBox", 55},     {"lumivoCheckBox", true},
                                        {"intensitySpinBox", 60},       {"formatTiffCheckBox", true},
                                        {"tiffCompressionComboBox", 2}, {"destinationInSubfolderCheckBox", true},
                                        {"subfolderName", "out"}};

} // namespace

TEST_F(SettingsDialog, ApplyUpdatesTheSummaryAndTheNextDialog)
{
    open();
    saveScreenshot(*m_dialog, "summary");
    click(kCorrections);
    set(kOtherCorrections);
    // While a page is open its choices are pending, so processing cannot start until they are
    // applied or cancelled.
    EXPECT_FALSE(child("pbProcessNow").isEnabled());
    saveScreenshot(*m_dialog, "corrections");
    apply();
    edit(kOutput, kOtherOutput);

    EXPECT_EQ(textOf("rawProcessingAndDenoisingText"), "NeoKLAR");
    EXPECT_EQ(textOf("advancedSettingsText"), "Luminance(77), Force details(-100)");
    EXPECT_THAT(textOf("outputFormatText").toStdString(), testing::StartsWith("JPEG(55), TIFF(16"));
    EXPECT_EQ(textOf("destinationText"), "Original folder, Subfolder (out)");
    EXPECT_EQ(textOf("outputFileRenamingText"), "20240517-IMG_0042");
    EXPECT_EQ(textOf("exportToApplicationText"), "None");
    EXPECT_EQ(m_dialog->width(), 630);

    const ProcessingConfig applied = config();
    // A default-constructed configuration reads the saved settings, so equality shows that
    // applying stored all that the dialog holds.
    EXPECT_EQ(applied, ProcessingConfig());
    open();
    EXPECT_EQ(config(), applied);
}

TEST_F(SettingsDialog, CancelPutsBackWhatWasApplied)
{
    open();
    // The strength is chosen and then switched off, so that cancelling has to restore a value that
    // is not in use at the time.
    edit(kCorrections, {{"lensSoftnessComboBox", 2}, {"lensSoftnessButton", false}});
    edit(kOutput, {{"formatJpgCheckBox", true}, {"formatDngCheckBox", false}});
    const ProcessingConfig applied = config();

    // Lens softness is switched on first, because the list that follows sets its combo box and
    // set() expects that to be enabled.
    click(kCorrections);
    set({{"lensSoftnessButton", true}});
    set(kOtherCorrections);
    cancel();
    click(kOutput);
    set(kOtherOutput);
    set({{"formatJpgCheckBox", false}, {"customFolderRadio", true}});
    cancel();

    EXPECT_EQ(config(), applied);
    // Index 2 is "Strong". It must come back although the correction itself is off.
    EXPECT_EQ(child<QComboBox>("lensSoftnessComboBox").currentText(), "Strong");
    open();
    EXPECT_EQ(config(), applied);
}

TEST_F(SettingsDialog, TheSummaryTellsOfRenamingThatCancelLeaves)
{
    open();
    // Clearing this box takes effect at once and cancelling does not undo it, so the summary has
    // to follow even though nothing was applied.
    click(kOutput);
    set({{"fileRenamingMaster", false}});
    cancel();
    EXPECT_FALSE(config().namingConfig.renamingEnabled);
    EXPECT_EQ(textOf("outputFileRenamingText"), "None");
}

TEST_F(SettingsDialog, ASavedMethodThatIsNotOfferedOpensAndCancelsToItsStandIn)
{
    // Each case holds the saved method, whether legacy methods are offered, and the method shown.
    // Klar stays Klar when legacy methods are offered and becomes NeoKlarQM2s when they are not,
    // while NeoKlarQM is replaced even when they are.
    const std::tuple<ProcessingOptions, bool, ProcessingOptions> cases[] = {{Norv, false, NeoKlarQM2s},
                                                                            {Klar, false, NeoKlarQM2s},
                                                                            {Klar, true, Klar},
                                                                            {NeoKlarQM, true, NeoKlarQM2s},
                                                                            {NeoKlar, false, NeoKlar}};
    for (const auto& [saved, legacyOptions, shown] : cases) {
        // Method and legacy option are stored before the dialog opens, as it settles on a method
        // while it is built.
        saveProcessingType(saved);
        CSettingsManager::setShowLegacyOptions(legacyOptions);
        open();
        EXPECT_EQ(m_dialog->processingType(), shown);
        click(kCorrections);
        EXPECT_EQ(child("rawKlarButton").isVisible(), legacyOptions);
        // Picks another method so that cancelling has something to undo. It must return to the
        // method shown at the start, which may differ from the saved one.
        click("rawNeoKlarButton");
        cancel();
        EXPECT_EQ(m_dialog->processingType(), shown);
    }
}

// Norv and KLAR correct lens softness softly whatever the panel holds for the other methods.
TEST_F(SettingsDialog, TheSummaryTellsTheLensSoftnessThatTheMethodApplies)
{
    CSettingsManager::setShowLegacyOptions(true);
    // Each case holds the method, the final state of the softness button and the end of the
    // summary; an empty text means that softness is not mentioned. The first case has softness off
    // and still expects Soft.
    const std::tuple<const char*, bool, QString> cases[] = {
        {"rawNorvButton", false, "Lens Softness compensation( Soft)"},
        {"rawKlarButton", true, "Lens Softness compensation( Soft)"},
        {"rawNeoKlarButton", true, "Lens Softness compensation( Hard)"},
        {"rawNeoKlarButton", false, ""},
    };
    for (const auto& [method, softness, summary] : cases) {
        SCOPED_TRACE(method);
        open();
        // Softness is switched on to reach its combo box, set to index 3, and then put in the
        // state under test. The panel thus holds Hard in each case, and a Soft in the summary can
        // come only from the method.
        edit(kCorrections, {{method, true},
                            {"lensSoftnessButton", true},
                            {"lensSoftnessComboBox", 3},
                            {"lensSoftnessButton", softness}});
        const QString text = textOf("opticalCorrectionsText");
        EXPECT_EQ(text.contains("Lens Softness"), !summary.isEmpty()) << text.toStdString();
        EXPECT_TRUE(text.endsWith(summary)) << text.toStdString();
        EXPECT_EQ(config().opticalCorrections.getLensSoftnessDescription(),
                  ProcessingConfig().opticalCorrections.getLensSoftnessDescription());
    }
}

TEST_F(SettingsDialog, FoldedAdvancedValuesAreUsedButNotSaved)
{
    open();
    // The advanced part is unfolded to reach the spin box and folded again before applying. This
    // run uses 5, while the saved value stays at 40.
    edit(kCorrections,
         {{"advancedParametersButton", true}, {"luminanceSpinBox", 5}, {"advancedParametersButton", false}});
    EXPECT_EQ(config().advancedSettings.getLuminance(), 5);
    EXPECT_EQ(savedLuminance(), 40);
}

TEST_F(SettingsDialog, WithoutAllModulesTheCorrectionsStayOffAndUnsaved)
{
    for (const int state : {ModulesState::Partial, ModulesState::None}) {
        open(state);
        EXPECT_TRUE(child("cafsWarningWidget").isVisible());
        click(kCorrections);
        saveScreenshot(*m_dialog, "modules-missing");
        cancel();
        // No correction is in effect in either state, but with some modules present the optical
        // module itself is still used.
        EXPECT_EQ(config().opticalCorrections.getArvoOpticalCorrectionsListString(), "");
        EXPECT_EQ(config().useOpticalModule, state == ModulesState::Partial);
        // Applying the page while the corrections are forced off must not store that state over
        // the saved corrections.
        edit(kCorrections, {});
        EXPECT_EQ(savedOpticalCorrections(), OpticalCorrections());
    }
}

TEST_F(SettingsDialog, AskingForModulesSavesThePageAndRejects)
{
    open(ModulesState::None);
    const QSignalSpy requests(m_dialog.get(), &ProcessSettings::signalRequestModulesManager);
    const QSignalSpy rejections(m_dialog.get(), &QDialog::rejected);
    click(kCorrections);
    click("rawNeoKlarButton");
    // The label's signal is emitted directly, which spares the test from finding where the link
    // lies in the text.
    emit childOf<QLabel>(child("noCafsWarningWidget"), "warningLink").linkActivated("link");

    EXPECT_EQ(requests.size(), 1);
    EXPECT_EQ(rejections.size(), 1);
    // The page was still open and not applied, yet the method picked on it has to be saved, as the
    // dialog closes on the way to the modules.
    EXPECT_EQ(savedProcessingType(), NeoKlar);
}

TEST_F(SettingsDialog, OffersOnlyTheWaysToStartThatArePossible)
{
    // As parent of the dialog this window would delete it, and m_dialog owns it too. The second
    // open() below replaces the dialog before the window goes out of scope.
    QWidget window;
    open(ModulesState::Ready, {}, &window);
    // The overlay lies on the parent window while the dialog is open and must be gone once the
    // dialog is accepted.
    EXPECT_TRUE(window.findChild<QWidget*>("dimmingOverlay"));
    click("pbAddToQueue");
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog->isProcessNow());
    EXPECT_FALSE(window.findChild<QWidget*>("dimmingOverlay"));

    FakeRun run;
    run.running = true;
    m_dialog->setProcessingRun(&run);
    m_dialog->show();
    // With a run already going, the photos can be queued but not processed at once.
    EXPECT_FALSE(child("pbProcessNow").isVisible());

    setApplicationKind(ApplicationKind::LightroomPlugin);
    open();
    EXPECT_FALSE(child("pbAddToQueue").isVisible());
    // The queue button is hidden for the plug-in, so Return has to mean processing now.
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(m_dialog->isProcessNow());
}

TEST_F(SettingsDialog, EachCardOpensFromTheKeyboardAlone)
{
    // Each card is paired with a control of the page it opens, whose visibility proves that the
    // page came up.
    const std::pair<const char*, const char*> cards[] = {{kCorrections, "rawNeoKlarButton"},
                                                         {kOutput, "formatJpgCheckBox"}};
    for (const auto& [button, control] : cards) {
        open();
        // There is a focus widget to send keys to only while a window of the application is
        // active.
        m_dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
        // Round the dialog's controls, which are fewer than this.
        for (int presses = 0; presses < 20 && QApplication::focusWidget() != &child(button); ++presses)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &child(button)) << button;
        // Space presses the focused button, so the page opens without any use of the mouse.
        QTest::keyClick(&child(button), Qt::Key_Space);
        EXPECT_TRUE(child(control).isVisible()) << button;
    }
}

TEST_F(SettingsDialog, ApplyNeedsBothAnApplicationAndACollectionNameOnTheOutputPageOnly)
{
    openInLightroom("UserIsNotInCollection");
    // The last entry asks for an application to be picked and so does not name one yet. Its index
    // is counted from the end because the number of entries depends on the system.
    const int selectSoftware = child<QComboBox>("exportToComboBox").count() - 1;
    const QWidget& applyButton = child("pbApplyEdit");
    click(kOutput);
    set({{"putInsideCollectionRadio", true}, {"exportToComboBox", selectSoftware}, {"customCollectionNameEdit", "a"}});
    // A name without an application is not enough, nor is an application without a name in the
    // next step. With index 0 and the name "a" both conditions hold.
    EXPECT_FALSE(applyButton.isEnabled());
    set({{"customCollectionNameEdit", ""}, {"exportToComboBox", 0}});
    EXPECT_FALSE(applyButton.isEnabled());
    saveScreenshot(*m_dialog, "output-invalid");
    set({{"customCollectionNameEdit", "a"}});
    EXPECT_TRUE(applyButton.isEnabled());
    apply();

    // Set directly and not through set(), which would report the control as hidden now that the
    // page is closed. The output page is incomplete again, but that must not block the corrections
    // page.
    child<QComboBox>("exportToComboBox").setCurrentIndex(selectSoftware);
    click(kCorrections);
    EXPECT_TRUE(applyButton.isEnabled());
}

TEST_F(SettingsDialog, TheLastFormatStaysChecked)
{
    open();
    // DNG is the one format ticked at the start, so the click that would clear it has to leave it
    // ticked.
    edit(kOutput, {{"formatDngCheckBox", false}});
    EXPECT_EQ(config().outputFormats, ExportTypes{ExportType::Dng});
}

TEST_F(SettingsDialog, ScrollingOverAControlChangesNothing)
{
    open();
    click(kOutput);
    const ProcessingConfig before = config();
    // One notch downwards, which on a plain combo box would move on to the next preset.
    QWheelEvent down({5, 5}, {}, {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&child("cmbPresets"), &down);
    EXPECT_EQ(config(), before);
}

TEST_F(SettingsDialog, EstimatesFollowTheChoices)
{
    open();
    auto& format = child<CImportConfigOutputFormat>("outputFormatWidget");
    // The spy is attached before the edit, which causes two calculations: one for adding TIFF and
    // one for changing its compression. The assertion on the count guards the two index accesses
    // after it.
    const QSignalSpy sizes(&format, &CImportConfigOutputFormat::requiredSpaceRecalculated);
    edit(kOutput, {{"formatTiffCheckBox", true}, {"tiffCompressionComboBox", 2}});
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_GT(sizes[1][0].toULongLong(), sizes[0][0].toULongLong());
    EXPECT_THAT(textOf("fileSizeLabel").toStdString(),
                testing::MatchesRegex(R"(Storage required: [0-9]+\.[0-9]-[0-9]+\.[0-9]MB)"));

    click(kCorrections);
    EXPECT_TRUE(child("lbNoEstimation").isVisible());
    auto& method = child<ProcessingGroup>("processingGroup");
    // 7199 seconds are 1 hour, 59 minutes and 59 seconds, one second short of two hours. At 7200
    // the warning appears, so the limit itself already counts as long.
    method.setEstimation(7199, true);
    EXPECT_TRUE(child("lbTimeValue").isVisible());
    EXPECT_EQ(textOf("lbTimeValue"), "1h59m59s");
    method.setEstimation(7200, true);
    EXPECT_TRUE(child("lbProcessingWarning").isVisible());
    // Half a megapixel gives a very short time, which is still shown as a whole second.
    method.updateEstimatedTimeForMpx(Norv, {Arvo::ExportType::Jpeg}, 0.5);
    EXPECT_EQ(textOf("lbTimeValue"), "1s");
}

TEST_F(SettingsDialog, TheTimeIsEstimatedOnceABatchHasTaughtItAndFollowsTheFormats)
{
    open();
    click(kCorrections);
    EXPECT_TRUE(child("lbNoEstimation").isVisible());
    const ProcessingConfig usual = config();
    // What a batch of two photographs of 24 MP taught the program.
    CProcessingEstimationManager::updateStoredMpxProcessingStatistic(48, 24, usual.processingType, usual.outputFormats);

    // A new dialog is opened so that it looks up what the program has just learnt.
    open();
    click(kCorrections);
    EXPECT_TRUE(child("lbTimeValue").isVisible());
    // The fixture gives the dialog two photos of 24 MP, 48 in all. That is as much as the batch it
    // learnt from, which took 24 seconds, so the estimate is the same.
    EXPECT_EQ(textOf("lbTimeValue"), "24s");
    cancel();
    // Turns TIFF to the opposite of its present state, so the set of formats is sure to differ
    // from the one learnt.
    const bool hadTiff = usual.outputFormats.contains(ExportType::Tiff);
    edit(kOutput, {{"formatTiffCheckBox", !hadTiff}});
    click(kCorrections);
    EXPECT_TRUE(child("lbNoEstimation").isVisible()) << "nothing has been learnt of the new formats";
}

TEST_F(SettingsDialog, PanelsShowAnyConfigurationThatTheyGave)
{
    open();
    // Collects three configurations: as opened, after changing both pages, and with a custom
    // folder and another naming preset on top.
    std::vector<ProcessingConfig> configs{config()};
    edit(kCorrections, kOtherCorrections);
    edit(kOutput, kOtherOutput);
    configs.push_back(config());
    edit(kOutput, {{"customFolderRadio", true}, {"cmbPresets", 1}});
    configs.push_back(config());

    QWidget host;
    SettingsPanels panels(&host);
    // These panels stand outside a dialog, so the test itself gives the renaming panel its photo
    // and method.
    panels.renaming->setPreviewSource(m_raw, NeoKlar);
    // The same panels show the configurations one after another and return to the first. A control
    // that kept a value from the one before would make the comparison fail.
    for (const int index : {0, 2, 1, 0}) {
        panels.showConfig(configs[index]);
        EXPECT_EQ(panels.readConfig(ModulesState::Ready), configs[index]);
    }
}

TEST_F(SettingsDialog, SpeaksTheLanguageOfTheUserInterface)
{
    open();
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The time is set before the language
    // changes, so the open dialog has to translate a text that is already shown.
    child<ProcessingGroup>("processingGroup").setEstimation(3725, true);
    switchLanguage(LanguageId::French);
    EXPECT_EQ(textOf("lbTimeValue"), "1 h 2 min 5 s");
    EXPECT_THAT(textOf("fileSizeLabel").toStdString(), testing::EndsWith("MB"));
    EXPECT_EQ(child<QComboBox>("cmbPresets").itemText(0), "Date(AAAAMMJJ)-Nom du fichier");

    // English words that would show an untranslated text. Units and product names are not among
    // them, as they may stay in Latin letters.
    const std::vector<QString> english{"Process",   "Settings", "Corrections", "Output",   "Edit",      "Advanced",
                                       "Estimated", "time",     "Storage",     "Original", "Subfolder", "folder",
                                       "Browse",    "Name",     "Preview",     "Export",   "software",  "Collection",
                                       "Default",   "Cancel",   "Apply",       "Queue",    "Now",       "Luminance",
                                       "Lens",      "Standard", "edited",      "Date",     "Sequence"};
    CSettingsManager::setShowLegacyOptions(true);
    saveProcessingType(Klar);
    for (const auto& [language, name] : {std::pair{LanguageId::German, "de"}, {LanguageId::Japanese, "ja"}}) {
        switchLanguage(language);
        // Missing modules and the collection flag bring the warnings and the collection choices
        // into the dialog, so that their texts are covered too.
        open(ModulesState::Partial, LightroomCollection);
        saveScreenshot(*m_dialog, QString("summary-") + name);
        for (const QString page : {"corrections", "output"}) {
            click(page == "corrections" ? kCorrections : kOutput);
            child<ProcessingGroup>("processingGroup").setEstimation(3725, true);
            click("advancedParametersButton");
            // Lets the layout settle before the screenshots are taken.
            QCoreApplication::processEvents();
            saveScreenshot(*m_dialog, QString("%1-%2").arg(page, name));
            for (SettingsPanel* panel : m_dialog->findChildren<SettingsPanel*>()) {
                if (panel->isVisible())
                    saveScreenshot(*panel, QString("%1-%2").arg(panel->objectName(), name));
            }
            cancel();
        }
    }
    // Runs after the loop, so it examines the last dialog, which is the Japanese one. In German,
    // Latin words are expected and some equal the English ones.
    EXPECT_THAT(latinWordsIn(*m_dialog), testing::Each(testing::Not(testing::AnyOfArray(english))));
}

TEST_F(SettingsDialog, NoChoiceOfThePanelsIsCutShortInAnyLanguage)
{
    for (const uint language : {LanguageId::English, LanguageId::German, LanguageId::Spanish, LanguageId::French,
                                LanguageId::Japanese, LanguageId::Chinese}) {
        switchLanguage(language);
        open(ModulesState::Partial, LightroomCollection);
        for (const char* page : {kCorrections, kOutput}) {
            click(page);
            click("advancedParametersButton");
            // Pending layout work has to be done first, or the widths compared below would be out
            // of date.
            QCoreApplication::processEvents();
            for (const SettingsPanel* panel : m_dialog->findChildren<SettingsPanel*>()) {
                for (const QAbstractButton* choice : panel->findChildren<QAbstractButton*>()) {
                    const bool labelled =
                        qobject_cast<const QRadioButton*>(choice) || qobject_cast<const QCheckBox*>(choice);
                    // Limited to visible radio buttons and check boxes: a hidden one may not have
                    // been laid out, so its width says nothing.
                    if (labelled && choice->isVisible()) {
                        // The size hint is the width that the text needs in the current language;
                        // a narrower control would cut it off.
                        EXPECT_LE(choice->sizeHint().width(), choice->width())
                            << language << ' ' << choice->text().toStdString();
                    }
                }
            }
            cancel();
        }
    }
}

// As on a screen 1600 pixels wide at twice the size: the summary and the editor together are wider than the screen.
TEST_F(SettingsDialog, KeepsTheEditorOnAScreenTooNarrowForBoth)
{
    open();
    QScreen& screen = *m_dialog->screen();
    const QRect area = screen.availableGeometry();
    const auto isOnScreen = [&area](const QWidget& widget) {
        return area.contains(QRect(widget.mapToGlobal(QPoint()), widget.size()));
    };
    for (const char* page : {kCorrections, kOutput}) {
        // Puts the dialog ten pixels from the right edge, so the editor would open beyond the
        // screen unless the dialog moves.
        m_dialog->move(area.right() - m_dialog->width() - 10, area.top());
        click(page);
        // Makes sure that the case is the intended one: if the wide dialog fitted the screen, the
        // checks below would prove nothing.
        ASSERT_GT(m_dialog->width(), area.width());
        // The whole dialog cannot fit, so the two buttons that close the page are what must stay
        // in reach.
        for (const char* name : {"pbApplyEdit", "pbCancelEdit"})
            EXPECT_TRUE(isOnScreen(child(name))) << page << ": " << name;
        cancel();
        // Without the editor the dialog is narrow again and has to lie on the screen as a whole.
        EXPECT_TRUE(isOnScreen(*m_dialog)) << page;
    }
}
