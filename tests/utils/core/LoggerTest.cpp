/*
 * Checks the logger against real files: what a start writes, when files are rolled over, which
 * levels pass and what happens when the disk does not cooperate. Each case gets a new data folder
 * and an empty queue of pending lines, then calls initLogger and reads the log back as text. Lines
 * logged before that call are held back and written after the banner. One case changes the user of
 * the whole process and needs root.
 */
#include "utils/core/Logger.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/core/StorageLocation.h"

#include "support/Files.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>

#include <unistd.h>

#include <gmock/gmock.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;
using testing::ContainsRegex;
using testing::MatchesRegex;

namespace {

// Points the storage location at a folder of the case's own, which it names but does not create;
// one case puts a plain file there instead.
class Logger : public testing::Test
{
protected:
    Logger()
    {
        CStorageLocation::setDataDirectory(m_data);
        // Lines logged before a logger exists are kept for it, so leftovers from before the case
        // would turn up in its file and upset the line counts.
        drainPendingLines([](int, const std::string&) {});
    }

    QString path(const QString& suffix = {}) const { return m_data + "/Logs/Brisav4.txt" + suffix; }
    std::string text() const { return readFile(path()).toStdString(); }

    const QString m_data = newScratchDir() + "/données";
};

} // namespace

TEST_F(Logger, WritesTheBannerThenTheEarlyLinesThenQtsMessages)
{
    // The percent sign must come out as written, which shows that the text is not treated as a
    // format.
    logString(LogLevel::Debug, "early 100%");
    logString(LogLevel::Error, "échec");
    EXPECT_EQ(getLoggerFileBaseName(), "");
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    initLogger("Brisav4.txt", FileLogger);
    // Qt does format its messages, so "%%2" arrives as "%2".
    QMessageLogger().warning("from Qt %%2");
    EXPECT_EQ(getLoggerFileBaseName(), "Brisav4.txt");

    const QByteArrayList lines = readFile(path()).trimmed().split('\n');
    // Eight banner lines come first, at 0 to 7, then the two early ones, the file's path, the
    // level and Qt's message at 12.
    ASSERT_EQ(lines.size(), 13) << text();
    EXPECT_THAT(lines[2].toStdString(), MatchesRegex(R"([0-9]+\.[0-9]{3} \[[0-9]+\] INFO Brisav4.txt <> - )"
                                                     "ARVO_Brisav4::initLogger: Arvo Brisa 4 Version: 4.8.1.1"));
    EXPECT_THAT(lines[5].toStdString(), ContainsRegex("ArvoFramework version: [0-9.]+, LibRaw 0\\.[0-9]+\\.[0-9]+$"));
    // Only whole seconds are compared, because the times around the start were taken without
    // milliseconds.
    EXPECT_GE(lines[0].split('.')[0].toLongLong(), before);
    EXPECT_LE(lines[0].split('.')[0].toLongLong(), QDateTime::currentSecsSinceEpoch());
    const char* const endings[] = {"DEBUG Brisav4.txt <> - early 100%", "ERROR Brisav4.txt <> - échec",
                                   "/Logs/Brisav4.txt", "Log level: 10000", "WARN Brisav4.txt <> - from Qt %2 (:0, )"};
    for (int i = 0; i < 5; ++i)
        EXPECT_THAT(lines[8 + i].toStdString(), testing::EndsWith(endings[i]));
}

TEST_F(Logger, RollsOverAtEveryStartAndWhenFull)
{
    writeFile(path(), "previous run");
    writeFile(path(".19"), "nineteen");
    writeFile(path(".20"), "oldest");
    // The start moves every file up by one number: the old log becomes .1 and .19 becomes .20,
    // whose earlier contents are dropped.
    initLogger("Brisav4.txt", FileLogger);
    EXPECT_EQ(readFile(path(".1")), "previous run");
    EXPECT_EQ(readFile(path(".20")), "nineteen");

    // The text alone is as long as the limit, so with its prefix it overfills the file. It is
    // still written whole, and the next line opens a new file.
    logString(LogLevel::Info, std::string(2 * 1024 * 1024, 'x'));
    logString(LogLevel::Info, "afterwards");
    EXPECT_THAT(text(), MatchesRegex("[^\n]* - afterwards\n"));
    EXPECT_TRUE(readFile(path(".1")).endsWith("xxx\n"));
    EXPECT_EQ(readFile(path(".2")), "previous run");
    EXPECT_FALSE(QFile::exists(path(".21")));
}

TEST_F(Logger, AProgramThatTheRunStartsHoldsNoneOfItsLogs)
{
    const auto openInAChild = [] {
        QProcess child;
        // Lists the child's own open files with the paths they lead to, so an inherited log handle
        // would show up by name.
        child.start("ls", {"-l", "/proc/self/fd/"});
        EXPECT_TRUE(child.waitForFinished());
        return QString::fromLocal8Bit(child.readAllStandardOutput()).count("/Logs/Brisav4.txt");
    };
    initLogger("Brisav4.txt", FileLogger);
    EXPECT_EQ(openInAChild(), 0);

    // A roll opens a new file, whose handle has to be kept from children just like the first.
    logString(LogLevel::Info, std::string(2 * 1024 * 1024, 'x'));
    logString(LogLevel::Info, "in the next file");
    ASSERT_TRUE(QFile::exists(path(".1")));
    EXPECT_EQ(openInAChild(), 0);
}

TEST_F(Logger, TheFirstLetterOfTheSettingChoosesTheLevel)
{
    // The case of the letter counts: "W" means warnings, while "w" is not recognised and lets
    // everything through. An empty setting gives Debug.
    const std::pair<const char*, int> cases[] = {
        {"Warnings", LogLevel::Warning}, {"w", LogLevel::Trace}, {"", LogLevel::Debug}, {"F", LogLevel::Fatal}};
    for (const auto& [setting, lowest] : cases) {
        CSettings().setValue("loggerLevel", setting);
        // Each start rolls the log over, so the text read below holds only the lines of the
        // present setting.
        initLogger("Brisav4.txt", FileLogger);
        for (int level = LogLevel::Trace; level <= LogLevel::Fatal; level += LogLevel::Debug) {
            // The mark closes the number, so that no level can be found as the beginning of
            // another.
            const std::string line = "at " + std::to_string(level) + '!';
            logString(level, line);
            EXPECT_EQ(text().find(line) != std::string::npos, level >= lowest) << setting << ' ' << level;
        }
    }
}

TEST_F(Logger, GoesOnWithoutAFileWhenTheFolderCannotBeMade)
{
    // A plain file where the data folder should be makes it impossible to create the log folder
    // below it.
    writeFile(m_data, "a file in the way");
    initLogger("Brisav4.txt", FileLogger);
    LOG_ERROR("goes nowhere");
    EXPECT_NE(loggerInstance(), nullptr);
    EXPECT_EQ(readFile(m_data), "a file in the way");
}

// Once the run's lines pass the limit, a roll would empty the file, and without one the file would fill the disk.
TEST_F(Logger, ALogThatCannotBeMovedAsideIsKeptAndTheRunGoesOnAfterIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to become a user who may write the log but not its folder";
    const FolderForNobody root("brisa-logs");
    CStorageLocation::setDataDirectory(root.path());
    const QString log = writeFile(root.filePath("Logs/Brisav4.txt"), "the last run\n");
    // The log belongs to the other user but its folder does not. Lines can be appended, while
    // renaming, which needs write access to the folder, fails.
    ASSERT_EQ(::chown(qPrintable(log), kNobody, kNobody), 0);
    constexpr qint64 kLimit = 2 * 1024 * 1024;
    // At more than 100 bytes a line this comes to over 3 million bytes, well past the limit of
    // 2,097,152.
    constexpr int kLines = 30'000;

    // The saved user id stays 0, which is what allows the return to root further down.
    ASSERT_EQ(::setresuid(kNobody, kNobody, 0), 0);
    initLogger("Brisav4.txt", FileLogger);
    LOG_INFO("this run");
    ASSERT_EQ(::setresuid(0, 0, 0), 0);
    // The old log could not be moved aside at the start, so the new lines follow it.
    EXPECT_THAT(readFile(log).toStdString(), MatchesRegex("the last run\n.*this run\n"));

    ASSERT_EQ(::setresuid(kNobody, kNobody, 0), 0);
    for (int line = 0; line < kLines; ++line)
        logString(LogLevel::Info, "line " + std::to_string(line) + ' ' + std::string(100, 'x'));
    LOG_INFO("past the limit");
    ASSERT_EQ(::setresuid(0, 0, 0), 0);
    const QByteArray text = readFile(log);
    EXPECT_LE(text.size(), kLimit);
    // At least half the limit must remain, so making room may drop the oldest lines but not empty
    // the file. It then begins with a complete line and ends with the newest.
    EXPECT_GE(text.size(), kLimit / 2);
    EXPECT_THAT(text.left(200).toStdString(), ContainsRegex("^[0-9]+\\.[0-9]{3} \\[[0-9]+\\] INFO "));
    EXPECT_THAT(text.right(400).toStdString(),
                ContainsRegex("line " + std::to_string(kLines - 1) + " x+\n[^\n]*past the limit\n$"));
}

TEST_F(Logger, TheConsoleLoggerWritesEveryLevel)
{
    testing::internal::CaptureStdout();
    initLogger("Brisav4.txt", ConsoleLogger);
    // Trace lies below the level that a file logger has without a setting, yet the console shows
    // it.
    logString(LogLevel::Trace, "fine detail");
    // A console entry starts with its line break instead of ending with one.
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                ContainsRegex("\n\\[Process: [0-9]+ Thread: [0-9A-F]{16}\\([^)]*\\) Time: [0-9]+\\] fine detail$"));
    EXPECT_EQ(getLoggerFileBaseName(), "");
}
