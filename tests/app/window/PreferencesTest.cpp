/*
 * Operates the preferences dialog through its real widgets and then asks the settings themselves
 * what was stored. The first two tests compare Cancel, Save and a Save that the settings file
 * refuses, by the stored values and by the signal the dialog sends. The third fills the
 * acceleration list from made-up devices, and the last follows one switch from the dialog to the
 * preview page of the main window. Settings outlast a dialog, so each test first sets the values
 * it depends on.
 */
#include "WindowFixture.h"
#include "app/common/SettingsManager.h"
#include "app/window/AccelerationChoice.h"
#include "app/window/PreferencesDlg.h"
#include "support/Files.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Settings.h"
#include "utils/correction/CEDevice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QScopeGuard>

using namespace TestSupport;
using namespace Arvo::MachineLearning;

namespace {

void tick(const QWidget& dialog, const char* objectName)
{
    // A click toggles, so the result depends on the state the dialog opened with. The name belongs
    // to a widget around the check box, hence the two searches.
    dialog.findChild<QWidget*>(objectName)->findChild<QCheckBox*>()->click();
}

} // namespace

TEST(Preferences, OnlySaveWritesAndOnlyAChangeIsAnnounced)
{
    startPhotoServices();
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguageForApp(0);
    // The dialog is never asked to change this one, so it has to read true in every comparison
    // below.
    CSettingsManager::setSendStatEnabled(true);
    const auto changeAllAndPress = [&](const char* button) {
        // A new dialog for each call, so it opens on what is stored at that time. The signal count
        // is returned by value, as the spy ends with the dialog.
        CPreferencesDlg dialog(nullptr);
        const QSignalSpy announced(&dialog, &CPreferencesDlg::autoUpdateProcessingPreviewSettingChanged);
        for (const char* choice :
             {"processingTechnologiesCheckbox", "brisaWidgetAutoShowCheckBox", "enablePreviewCalculationCheckBox"})
            tick(dialog, choice);
        dialog.findChild<QComboBox*>("languageComboBox")
            ->setCurrentIndex(languages.getLanguageIndexFromId(LanguageId::French));
        // Row 1 has to be the CPU here, as the id expected after saving shows. Accelerators and
        // usable GPUs would be listed ahead of it.
        dialog.findChild<QComboBox*>("neoKlarAccelerationComboBox")->setCurrentIndex(1);
        clickButton(dialog, button);
        return announced.size();
    };
    const auto stored = [&] {
        return QVariantList{CSettingsManager::isShowLegacyOptions(),
                            CSettingsManager::isAutoShowDriveConnectionDialog(),
                            CSettingsManager::isAutoUpdateProcessingPreview(),
                            CSettingsManager::isSendStatEnabled(),
                            languages.currentLanguageNumber() == LanguageId::French,
                            CEDevice::getSavedDeviceId()};
    };

    EXPECT_EQ(changeAllAndPress("pbCancel"), 0);
    // The empty QVariant stands for no device id saved yet, which Cancel must leave so.
    EXPECT_EQ(stored(), (QVariantList{false, false, false, true, false, QVariant()}));
    EXPECT_EQ(changeAllAndPress("pbSave"), 1);
    EXPECT_EQ(stored(), (QVariantList{true, true, true, true, true, "Use CPU Only"}));

    // This dialog opens on the values just saved, so pressing Save changes nothing and must
    // announce nothing.
    CPreferencesDlg unchanged(nullptr);
    const QSignalSpy announced(&unchanged, &CPreferencesDlg::autoUpdateProcessingPreviewSettingChanged);
    clickButton(unchanged, "pbSave");
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(stored(), (QVariantList{true, true, true, true, true, "Use CPU Only"}));
}

// What the file refused is not written later either, when the file takes writes again, as at exit.
TEST(Preferences, ASaveThatTheSettingsFileRefusesIsReportedAndNeverMadeAfterwards)
{
    startPhotoServices();
    CLanguageManager& languages = CLanguageManager::instance();
    languages.loadLanguageForApp(0);
    const QString file = ARVO_Brisav4::CSettings().qSettings().fileName();
    // The file has to go first, since a folder cannot be made under a name that a file holds.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file)) << "root writes any file, but none where a folder is";
    const LogCapture log;

    CPreferencesDlg dialog(nullptr);
    const QSignalSpy announced(&dialog, &CPreferencesDlg::autoUpdateProcessingPreviewSettingChanged);
    tick(dialog, "brisaWidgetAutoShowCheckBox");
    tick(dialog, "enablePreviewCalculationCheckBox");
    dialog.findChild<QComboBox*>("languageComboBox")
        ->setCurrentIndex(languages.getLanguageIndexFromId(LanguageId::French));
    QString told;
    // Set before Save is pressed, because the click does not return until the message box has been
    // answered.
    onNextModal([&told](QWidget& box) {
        told = box.findChild<QLabel*>("textLabel")->text();
        clickButton(box, "mbSimpleButton");
    });
    clickButton(dialog, "pbSave");
    EXPECT_EQ(told, "Preferences could not be saved.");
    EXPECT_TRUE(log.contains(
        "Setting \"Automatically show when an external drive/SD card is detected\" could not be changed."));

    // The refused values must not linger in memory either: the getters still give the old ones
    // although the dialog was changed.
    EXPECT_FALSE(CSettingsManager::isAutoShowDriveConnectionDialog());
    EXPECT_FALSE(CSettingsManager::isAutoUpdateProcessingPreview());
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(languages.currentLanguageNumber(), LanguageId::English);
    // The text comes back untranslated, so the French translation was not installed.
    EXPECT_EQ(QCoreApplication::translate("CPreferencesDlg", "Preferences"), "Preferences");

    ASSERT_TRUE(QDir().rmdir(file));
    // With the folder gone the file can be written again. Values still pending from the refused
    // save would reach the disk at this point.
    ARVO_Brisav4::CSettings().sync();
    const QByteArray written = readFile(file);
    for (const char* refused :
         {"AutoShowDriveConnectionDialog=true", "AutoUpdateProcessingPreview=true", "ArvoAppLanguage=1036"})
        EXPECT_THAT(written.toStdString(), testing::Not(testing::HasSubstr(refused)));
}

TEST(Preferences, ListsDevicesByKindAndFallsBackFromOneThatCannotBeUsed)
{
    // Given in mixed order, with one device that cannot be used, so that sorting and filtering
    // both show in the result.
    const std::vector<Device> devices{GPUDevice{"Old", "0", GPUDevice::kUnsupported}, CPUDevice(),
                                      GPUDevice{"Shaky", "1", GPUDevice::kPartial},
                                      GPUDevice{"New", "2", GPUDevice::kSupported}, AcceleratorDevice{"Chip", "3"}};
    // Expected rows: Shaky is 3 and the CPU 5, which puts New at 4. "0" names the unsupported
    // device and "gone" none at all, so both fall back to row 0.
    const std::pair<const char*, int> rowsBySavedId[] = {{"0", 0}, {"1", 3}, {"gone", 0}, {"Use CPU Only", 5}};

    for (const auto& [saved, expectedRow] : rowsBySavedId) {
        CEDevice::saveDeviceIdToSettings(saved);
        QComboBox combo;
        fillNeoKlarAccelerationComboBox(combo, devices);

        QStringList choosable;
        // Row 0 is the fallback entry and is left out. Disabled rows are passed over, so the list
        // holds what a user could pick.
        for (int row = 1; row < combo.count(); ++row) {
            if (combo.model()->index(row, 0).flags().testFlag(Qt::ItemIsEnabled))
                choosable.append(combo.itemText(row));
        }
        EXPECT_THAT(choosable, testing::ElementsAre("Chip", "*GPU Shaky", "GPU New", "Use CPU Only"));
        EXPECT_EQ(combo.currentIndex(), expectedRow) << saved;
    }
}

using PreferencesOverThePreview = WindowFixture;

TEST_F(PreferencesOverThePreview, TheLegacyMethodsFollowTheSwitchWhenThePageOpens)
{
    // The capture reads the setting now, before the next line changes it, and the guard puts it
    // back even when an ASSERT ends the test early.
    const auto restore = qScopeGuard(
        [shown = CSettingsManager::isShowLegacyOptions()] { CSettingsManager::setShowLegacyOptions(shown); });
    CSettingsManager::setShowLegacyOptions(false);
    openWindow();
    import({makeRawFile(newScratchDir() + "/a.dng")});
    ASSERT_TRUE(eventually([this] { return child("pbProcessWithPreview").isEnabled(); }));
    const auto openPreview = [this] {
        child("pbProcessWithPreview").click();
        ASSERT_TRUE(eventually([this] { return child("rawNeoKlarQM2Button").isVisible(); }));
    };
    const auto changeLegacyMethods = [this] {
        // Prepared before the action is triggered, as the dialog is modal. The switch starts as
        // false, so one tick turns it on.
        onNextModal([](QWidget& dialog) {
            tick(dialog, "processingTechnologiesCheckbox");
            clickButton(dialog, "pbSave");
        });
        child<QAction>("actionPreferences").trigger();
    };
    openPreview();
    // This reference is used again after the page was closed and reopened, so it relies on the
    // page keeping the same button.
    const auto& klar = child<QAbstractButton>("rawKlarButton");
    EXPECT_FALSE(klar.isVisible());

    changeLegacyMethods();
    EXPECT_FALSE(klar.isVisible()) << "the open page keeps what it offered";
    child("closeButton").click();
    openPreview();
    EXPECT_TRUE(klar.isVisible());
    EXPECT_TRUE(child<QAbstractButton>("rawNorvButton").isVisible());
}
