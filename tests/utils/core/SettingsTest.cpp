/*
 * Checks the settings, the record of how the last run ended, and the folders derived from the
 * preferences file. Results are compared with the files that appear below the folders named by
 * XDG_CONFIG_HOME and XDG_DATA_HOME, so both variables must be set. Storage mode and storage
 * location are static state shared by the whole process: a case sets them first and then creates
 * the objects that use them.
 */
#include "utils/core/Settings.h"
#include "utils/core/AppStatus.h"
#include "utils/core/Constants.h"
#include "utils/core/SharedUtils.h"
#include "utils/core/StorageLocation.h"

#include "support/Files.h"

#include <QDir>

#include <gmock/gmock.h>

#include <thread>

using namespace ARVO_Brisav4;
using namespace TestSupport;

namespace {

QString configFile(const QString& name)
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + '/' + name;
}

// The result ends with a slash, so callers append names directly, and cut the slash off where a
// path without it is expected.
QString productFolder(const QString& product = kApplicationName)
{
    return qEnvironmentVariable("XDG_DATA_HOME") + "/Arvo_Labs/" + product + '/';
}

} // namespace

TEST(Settings, TestModeLeavesTheUsersSettingsAloneButSharesTheUserId)
{
    CSettings().setValue("k", "user");
    const QString userId = getUserID();
    // Kept byte for byte, to show at the end that work in the temporary store has not touched the
    // user's file.
    const QByteArray stored = readFile(configFile("Arvo/Arvo Brisa 4.conf"));
    EXPECT_TRUE(stored.contains("k=user"));
    // A UUID written without braces: 32 digits and 4 hyphens. It has a file of its own, apart from
    // the application's settings.
    EXPECT_EQ(userId.size(), 36);
    EXPECT_TRUE(readFile(configFile("ArvoLabs.conf")).contains("UserID=" + userId.toUtf8()));

    // The mode holds for all settings objects, so it is set before the next one is created.
    CSettings::setStorageMode(CSettings::TemporaryStore);
    CSettings settings;
    EXPECT_FALSE(settings.contains("k"));
    settings.beginGroup("A");
    settings.beginGroup("B");
    settings.setValue("k", 1);
    // Closes only the inner group. The listing is therefore relative to "A" and shows the key as
    // "B/k", not "A/B/k".
    settings.endGroup();
    EXPECT_EQ(settings.qSettings().allKeys(), QStringList{"B/k"});
    settings.clear();
    EXPECT_FALSE(settings.contains("B/k"));

    // The id is the exception: it is the same in both modes.
    EXPECT_EQ(getUserID(), userId);
    EXPECT_EQ(readFile(configFile("Arvo/Arvo Brisa 4.conf")), stored);
}

TEST(Settings, ThreadsShareTheTemporaryStore)
{
    CSettings::setStorageMode(CSettings::TemporaryStore);
    {
        // The threads are joined when the vector leaves this block, so the count after it sees all
        // the writes.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < 4; ++thread) {
            threads.emplace_back([thread] {
                for (int i = 0; i < 10; ++i)
                    CSettings().setValue(QString("t%1/k%2").arg(thread).arg(i), i);
            });
        }
    }
    // Four threads with ten keys each, none of them shared, so a lost write shows as fewer than
    // 40.
    EXPECT_EQ(CSettings().qSettings().allKeys().size(), 40);
}

TEST(Settings, OnlyZeroTurnsASwitchOff)
{
    EXPECT_TRUE(isLoggerEnabled() && isCrashWatcherEnabled() && isFirstLaunch());
    EXPECT_FALSE(isSentryDebugLoggingEnabled());

    // Texts such as "false" and "no" leave a switch on; only the number 0 turns it off. "no" even
    // turns on the one switch that is off by default.
    CSettings().setValue("loggerEnabled", "false");
    CSettings().setValue("CrashWatcherEnabled", 0);
    CSettings().setValue("SentryDebugLoggingEnabled", "no");
    setNotFirstLaunch();
    EXPECT_TRUE(isLoggerEnabled() && isSentryDebugLoggingEnabled());
    EXPECT_FALSE(isCrashWatcherEnabled() || isFirstLaunch());
}

TEST(AppStatus, TellsHowThePreviousRunEnded)
{
    {
        AppStatus running("module");
        EXPECT_EQ(running.previousState(), "");
        // A second object finds the state that the first one wrote on creation, just as a new run
        // does after one that never ended properly.
        EXPECT_EQ(AppStatus("module").previousState(), "appStarted");
        running.onCrashOccured();
        EXPECT_TRUE(readFile(configFile("Arvo/Arvo Brisa 4.conf")).contains("module=crashed"));
    }
    // The first object was destroyed normally after the crash was reported, and its "appFinished"
    // replaced "crashed".
    EXPECT_EQ(AppStatus("module").previousState(), "appFinished");
}

TEST(StorageLocation, ThrowsUntilInitialisedAndThenUsesTheProductFolder)
{
    // Until a preferences file has been named there is no folder to work with, so even a call that
    // brings a default value throws.
    EXPECT_THROW(CSettings::getBoolFromPreferencesFile("k", true), std::runtime_error);
    EXPECT_THROW(CStorageLocation::dbDataPath(), std::runtime_error);
    EXPECT_THROW(CStorageLocation::getCafDbFilePathTemporary(), std::runtime_error);

    CStorageLocation::initializeFromPreferencesFile(CStorageLocation::getDefaultPreferencesFilePath());
    EXPECT_EQ(CStorageLocation::getCurrentPreferencesFilePath(), productFolder() + "Preferences.ini");
    EXPECT_EQ(CStorageLocation::getCafDbFilePathCurrent(), productFolder() + "Modules/CAFList.db");
    // The default file need not exist, and naming it does not create it.
    EXPECT_FALSE(QFile::exists(productFolder() + "Preferences.ini"));

    // Removes the folder to show that asking for the path of the temporary one creates it again.
    ASSERT_TRUE(QDir(CStorageLocation::crashFilesPath()).removeRecursively());
    EXPECT_EQ(CStorageLocation::crashTempFilesPath(), productFolder() + "CrashReports/temp/");
    EXPECT_TRUE(QDir(productFolder() + "CrashReports/temp").exists());
}

TEST(StorageLocation, FollowsThePreferencesFile)
{
    const QString root = newScratchDir();
    // The data directory is written with a detour and a doubled slash and must come out as root +
    // "/données". The database path is left empty, so it falls back to the Modules folder there,
    // while the temporary database follows the modules path.
    const QString text = QString("[GlobalSettings]\nDataDirectory=%1/x/../données//\n"
                                 "[CAF]\nCafDbFilePath=\nCafModulesPath=%1/lenses\n[Statistic]\nUseSandbox=1\n")
                             .arg(root);
    CStorageLocation::initializeFromPreferencesFile(writeFile(root + "/p.ini", text.toUtf8()));

    EXPECT_EQ(CStorageLocation::loggerFilesPath(), root + "/données/Logs/");
    EXPECT_EQ(CStorageLocation::getCafDbFilePathCurrent(), root + "/données/Modules/CAFList.db");
    EXPECT_EQ(CStorageLocation::getCafDbFilePathTemporary(), root + "/lenses/TmpCAFList.db");
    // The default passed is false, so true can only come from the file's 1.
    EXPECT_TRUE(CSettings::getBoolFromPreferencesFile("Statistic/UseSandbox", false));
}

TEST(StorageLocation, FindsTheMakersOtherProducts)
{
    EXPECT_EQ(CStorageLocation::cafDataPathOfCalvexLatestVersion(), "");
    const QString other = qEnvironmentVariable("XDG_DATA_HOME") + "/Arvo/Other";
    for (const QString& folder :
         {productFolder(), productFolder("Arvo Calvex 10/Modules"), productFolder("Arvo Cal Vex 9/Modules"), other})
        QDir().mkpath(folder);

    // Version 10 wins over 9, which a comparison of the numbers as text would turn round.
    EXPECT_EQ(CStorageLocation::cafDataPathOfCalvexLatestVersion(), productFolder("Arvo Calvex 10/Modules"));
    // The list covers the folders of both makers' names, leaves out the running product and gives
    // the paths without a final slash.
    EXPECT_THAT(CStorageLocation::dataDirectoryArvoProductsWithoutCurrent(),
                testing::UnorderedElementsAre(productFolder("Arvo Calvex 10").chopped(1),
                                              productFolder("Arvo Cal Vex 9").chopped(1), other));
}
