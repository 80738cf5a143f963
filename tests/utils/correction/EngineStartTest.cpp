/*
 * Starts and releases the engine and checks what its log lets through. The tests read the captured
 * application log, where engine messages carry the prefix "CE: ", and set the level through the
 * stored settings, which CeLog::setup reads when it is called.
 */
#include "utils/correction/CEInit.h"

#include "support/LogCapture.h"
#include "utils/core/Settings.h"
#include "utils/correction/CEDevice.h"
#include "utils/correction/CELogger.h"

#include <arvo/Logging.h>

#include <gtest/gtest.h>

namespace {

using Arvo::Engine::InitializationStatus;
using ARVO_Brisav4::CSettings;

TEST(EngineStart, RunsOnTheCpuWithTheFilesBesideTheProgram)
{
    const TestSupport::LogCapture log;
    CSettings().setValue("Arvo_FileLogLevel", 1);
    // A stored device that no longer exists must not stop the start: another one is chosen and the
    // switch is logged.
    CEDevice::saveDeviceIdToSettings("a graphics card that was removed");

    EXPECT_EQ(CeUtils::initializeArvoEngine({"WinMLUseGraphicQueue"}), InitializationStatus::Ok);
    EXPECT_TRUE(log.contains("Cannot find device with ID a graphics card that was removed, switching to"));
    EXPECT_TRUE(log.contains("WinMLUseGraphicQueue = true"));
    EXPECT_TRUE(log.contains("EnableQM2NoiseTuning = true"));
    EXPECT_FALSE(log.contains("ASSERT"));

    CeUtils::releaseArvoEngine();
    // Even an error is dropped after the release, because the engine's messages no longer reach
    // the application log.
    ARVO_LOG(Error, "after the release");
    EXPECT_TRUE(log.contains("CeUtils::releaseArvoEngine: CE finalized"));
    EXPECT_FALSE(log.contains("after the release"));
}

TEST(EngineLog, BadLevelSettingKeepsTheLevelInUse)
{
    const TestSupport::LogCapture log;
    CSettings().setValue("Arvo_FileLogLevel", 2);
    CeLog::setup();
    // 9 is refused and 2 stays in force, which hides Debug and shows Info.
    CSettings().setValue("Arvo_FileLogLevel", 9);
    CeLog::setup();
    ARVO_LOG(Debug, "hidden");
    ARVO_LOG(Info, "shown %d", 1);

    EXPECT_TRUE(log.contains("Invalid custom log level: 9"));
    EXPECT_FALSE(log.contains("hidden"));
    EXPECT_TRUE(log.contains("CE: shown 1"));
}

TEST(EngineLog, OddMessagesAreContained)
{
    const TestSupport::LogCapture log;
    CeLog::setup();
    // A message is cut to 4999 characters, not counting the prefix, so 6000 come out shortened.
    // Narrow and wide formats share this limit.
    const QString cut = "CE: " + QString(4999, 'x');

    Arvo::Log("test", Arvo::LogLevel{17}, "unknown level");
    EXPECT_EQ(log.lines().last(), "CE: unknown level");
    ARVO_LOG(Error, "%s", std::string(6000, 'x').c_str());
    EXPECT_EQ(log.lines().last(), cut);
    ARVO_LOG(Error, L"%ls", std::wstring(6000, L'x').c_str());
    EXPECT_EQ(log.lines().last(), cut);
}

} // namespace
