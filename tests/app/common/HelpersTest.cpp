/*
 * Checks the small helpers that the rest of the program leans on: stored settings, the choice of
 * when to show the onboarding page, file extensions, text for sizes and shooting data, and the
 * list of files as a source. Settings are written through one function and read through another,
 * or put in the store by hand to see how odd values are read. The other helpers are checked by
 * plain calls with values at their limits.
 */
#include "app/common/FileExtensions.h"
#include "app/common/FilesListSource.h"
#include "app/common/OnboardingSettings.h"
#include "app/common/SettingsManager.h"
#include "app/common/TextFormat.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "utils/core/Settings.h"

#include <gmock/gmock.h>

using ARVO_Brisav4::CSettings;

// The argument of getPicturesDestDir() says whether the folder is to be created: after false the
// default folder is still missing, after true it can be removed.
TEST(SettingsManager, UploadFolderIsUsedOnlyWhileItExists)
{
    const TestSupport::LogCapture log;
    CSettingsManager manager;
    const QString pictures = QDir::homePath() + "/Pictures/";
    const QString upload = TestSupport::newScratchDir();
    manager.setUploadDirectory(upload);
    EXPECT_EQ(manager.getPicturesDestDir(false), upload);

    // The setting still names the folder, but the folder has gone, so the default one takes its
    // place and the log says so.
    QDir().rmdir(upload);
    EXPECT_EQ(manager.getPicturesDestDir(false), pictures);
    EXPECT_TRUE(log.contains("Switching to default directory"));
    EXPECT_FALSE(QFileInfo::exists(pictures));
    EXPECT_EQ(manager.getPicturesDestDir(true), pictures);

    ASSERT_TRUE(QDir().rmdir(pictures));
    // A plain file now has the name of the folder, so it cannot be created, and no path is given
    // back.
    TestSupport::writeFile(QDir::homePath() + "/Pictures");
    EXPECT_EQ(manager.getPicturesDestDir(true), QString());
}

TEST(SettingsManager, FlagsKeepTheirStoredForms)
{
    EXPECT_FALSE(CSettingsManager::isSendStatEnabled());
    CSettingsManager::setShowLegacyOptions(false);
    EXPECT_EQ(CSettings().value("showLegacyOptions").toString(), "0");
    // The stored form for off is "0"; the word false is not read as that, so the options count as
    // shown.
    CSettings().setValue("showLegacyOptions", "false");
    EXPECT_TRUE(CSettingsManager::isShowLegacyOptions());

    // Three states: until the user has chosen there is no value, which differs from a stored no.
    EXPECT_EQ(CSettingsManager::autoOpenQueueBrowserWhenDriveConnected(), std::nullopt);
    CSettingsManager::setAutoOpenQueueBrowserWhenDriveConnected(false);
    EXPECT_EQ(CSettingsManager::autoOpenQueueBrowserWhenDriveConnected(), std::optional(false));

    // Only 2 is accepted. Both 3 and -1 are out of range, and they leave the stored 2 as it was
    // instead of replacing it.
    for (const int hierarchy : {2, 3, -1})
        CSettingsManager().setFolderHierarhy(hierarchy);
    EXPECT_EQ(CSettings().value("FolderHierarchy").toInt(), 2);
}

TEST(OnboardingSettings, DecideWhetherThePageOpens)
{
    // Nothing is stored yet, so the page opens on the first run.
    EXPECT_TRUE(isOnboardingShowNeeded());

    setOnboardingShowFrequency(OnboardingFrequency::OnceAWeek);
    EXPECT_FALSE(isOnboardingShowNeeded());
    // Five days after the last showing are too few, seven are enough.
    for (const int days : {5, 7}) {
        CSettings().setValue("kWebViewOnboardingLastShownDateKey", QDate::currentDate().addDays(-days));
        EXPECT_EQ(isOnboardingShowNeeded(), days == 7);
    }

    setOnboardingShowFrequency(OnboardingFrequency::ForUpdatesOnly);
    EXPECT_TRUE(isOnboardingShowNeeded());
    // Marks the page as shown, after which this setting keeps it closed.
    markOnboardingShown();
    EXPECT_FALSE(isOnboardingShowNeeded());

    // A stored number that stands for no known frequency must not open the page.
    setOnboardingShowFrequency(static_cast<OnboardingFrequency>(9));
    EXPECT_FALSE(isOnboardingShowNeeded());
}

TEST(FileExtensions, MapNamesToFormatsAndBack)
{
    using Arvo::ExportType;
    for (const ExportType type : {ExportType::Jpeg, ExportType::Tiff, ExportType::Dng})
        EXPECT_EQ(exportTypeForExtension("a." + extensionForExportType(type)), type);
    EXPECT_EQ(exportTypeForExtension("g"), ExportType::Jpeg);

    EXPECT_TRUE(hasSupportedExtension("/card/A.CR3"));
    // The name ends in the letters cr3 but has no dot before them, so it has no extension.
    EXPECT_FALSE(hasSupportedExtension("/card/acr3"));
    EXPECT_TRUE(isSupportedExtension(QFileInfo("a.TIF")));
    // A TIFF can be opened as well as written, but a JPEG is an output format only.
    EXPECT_FALSE(isSupportedExtension(QFileInfo("a.jpg")));
    // The empty extension is left out; it would otherwise become the pattern "*." in the filter.
    EXPECT_EQ(fileDialogFilter({"nef", "", "dng"}), "*.nef;*.dng");
}

TEST(TextFormat, WritesSizesAndShootingData)
{
    // The unit is chosen before rounding: 1048575 bytes are just under 1 MB, so they stay in KB
    // and round to 1024. MB is the largest unit, hence 3072 MB for 3 GB.
    const std::pair<qint64, const char*> sizes[] = {
        {0, "0 B"}, {1023, "1023 B"}, {1536, "1.5 KB"}, {1048575, "1024 KB"}, {3LL << 30, "3072 MB"}};
    for (const auto& [bytes, text] : sizes) {
        const FileSizeTextItem item(bytes, FileSizeTextItem::kNoSize, 3);
        EXPECT_EQ(item.size + ' ' + item.unit, text);
        EXPECT_EQ(item.buddyKind, 0);
    }
    // The second size goes by the unit of the first: 500 bytes beside 20 MB round to 0.
    EXPECT_EQ(FileSizeTextItem(20 << 20, 500, 3).secondSize, "0");

    EXPECT_EQ(CQueueBrowserUtils::formatAperture(8), "ƒ/8.0");
    // Times below a second are written as a fraction, 1 / 0.004 = 250; a whole second gets two
    // decimals, and 0 gives no text.
    EXPECT_EQ(CQueueBrowserUtils::formatExposureTime(0.004), "1/250”");
    EXPECT_EQ(CQueueBrowserUtils::formatExposureTime(1), "1.00”");
    EXPECT_EQ(CQueueBrowserUtils::formatExposureTime(0), "");
}

TEST(FilesListSource, DeliversEachFileOnce)
{
    CFilesListSource source({QFileInfo("a"), QFileInfo("b")});
    QStringList names;
    // Calls start() again after each file. If that went back to the beginning, the loop would give
    // "a" for ever.
    for (QFileInfo file; source.next(file); source.start())
        names.append(file.fileName());
    EXPECT_EQ(names, (QStringList{"a", "b"}));
}
