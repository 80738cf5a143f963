/*
 * Checks the file helpers against real folders: comparing names, probing a folder for case
 * sensitivity and write access, emptying it, and validating names, besides counting processes.
 * Most tests work in fresh scratch folders and compare what is left there afterwards. /proc serves
 * as a folder where not even root can create a file.
 */
#include "utils/core/FileUtils.h"

#include "utils/core/Constants.h"
#include "utils/core/FileNameStringValidator.h"
#include "utils/core/SystemUtils.h"
#include "utils/platform/StagedFile.h"

#include "support/Files.h"
#include "support/LogCapture.h"

#include <QProcess>
#include <QValidator>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

using namespace ARVO_Brisav4;
using namespace TestSupport;

namespace {

// Hidden and System are asked for so that dot files and dangling links show up too; a leftover of
// either kind would otherwise go unnoticed.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(FileUtils, ComparesNamesAsACaseSensitiveFileSystemDoes)
{
    const QString p = newScratchDir();
    writeFile(p + "/A.NEF");
    writeFile(p + "/a.nef");
    // Paths are cleaned before they are compared, so ".." and doubled slashes do not matter.
    // Folder and base name are compared apart: "/a/bc" and "/ab/c" have the same letters and still
    // differ.
    const std::tuple<QString, QString, FileCompareCondition, bool> cases[] = {
        {"/x/../a.nef", "//./a.nef", eCompareFullPath, true},
        {"/A.NEF", "/a.nef", eCompareFullPath, false},
        {"/missing/B.NEF", "/missing/b.nef", eCompareFullPath, false},
        {"/Missing/b.nef", "/missing/b.nef", eCompareFullPath, false},
        {"/a/b.c.nef", "/a/b.c.jpg", eCompareFolderAndBaseName, true},
        {"/a/bc.nef", "/ab/c.nef", eCompareFolderAndBaseName, false},
        {"/x/a.nef", "/y/a.nef", eCompareFileName, true},
        {"/x/a.nef", "/y/a.jpg", eCompareBaseName, true},
        {"/x/A.nef", "/y/a.jpg", eCompareBaseName, false},
    };
    for (const auto& [first, second, condition, equal] : cases)
        EXPECT_EQ(isEqualFileOrDirNames(QFileInfo(p + first), QFileInfo(p + second), condition), equal)
            << qPrintable(first);
}

TEST(FileUtils, ProbesLeaveTheFolderAsItWas)
{
    const QString folder = newScratchDir();
    const QString lower = writeFile(folder + '/' + kCaseSensitivityProbeName, "mine");
    const QString upper = writeFile(folder + '/' + kCaseSensitivityProbeNameUpper, "MINE");

    // The folder does not exist yet; the question must be answered without leaving it behind.
    EXPECT_TRUE(isCaseSensitiveDir(QDir(folder + "/not/yet")));
    EXPECT_TRUE(isFolderWritableDirectCheck(folder));
    EXPECT_EQ(entriesOf(folder).size(), 2);
    // The user's files bear the probes' own names, and must be neither overwritten nor removed.
    EXPECT_EQ(readFile(lower) + readFile(upper), "mineMINE");
}

TEST(FileUtils, ProbesThatTheirProcessLeftGoAndALivingOneStays)
{
    // What probes killed between the creation and the removal of their file leave: empty files that nobody holds, in
    // either spelling, with or without the number of a second try.
    const QString folder = newScratchDir();
    writeFile(folder + '/' + kCaseSensitivityProbeName);
    writeFile(folder + '/' + kCaseSensitivityProbeNameUpper + " 0123456789abcdef0123456789abcdef");
    // The first is empty like an abandoned probe, but its suffix is not one of 32 hex digits.
    const QStringList kept = {writeFile(folder + '/' + kCaseSensitivityProbeName + " 1", ""),
                              writeFile(folder + "/Arvo case sensitivity test file", "the user's")};
    const QString held = folder + '/' + kCaseSensitivityProbeName + " ffffffffffffffffffffffffffffffff";
    // Held open by this process, as by a probe still at work; its name alone would mark it for
    // removal.
    std::optional<Platform::HeldFile> living(std::in_place, held);
    ASSERT_FALSE(living->error());

    EXPECT_EQ(clearAbandonedProbes(folder).size(), 2);
    QStringList expected = {QFileInfo(held).fileName()};
    for (const QString& path : kept)
        expected << QFileInfo(path).fileName();
    // QDir sorts names regardless of case by default, so the expected list is put in the same
    // order.
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(entriesOf(folder), expected);
    // Letting go of the held file also removes it.
    living.reset();
    EXPECT_FALSE(QFileInfo::exists(held));
}

TEST(FileUtils, ProbesFailWhereNoFileCanBeCreated)
{
    const LogCapture log;
    EXPECT_FALSE(isFolderWritableDirectCheck("/proc"));
    EXPECT_EQ(log.lines().filter("Folder is write protected, cannot create file/proc/").size(), 3);
    EXPECT_FALSE(isFolderWritableDirectCheck(""));
    EXPECT_FALSE(isCaseSensitiveDir(QDir("/proc")));
    EXPECT_TRUE(log.contains("isCaseSensitiveDir: Cannot create lower case file"));
    // The probe just returned false here, but a failed probe must not make two spellings count as
    // one file.
    EXPECT_FALSE(isEqualFileOrDirNames(QFileInfo("/proc/A"), QFileInfo("/proc/a"), eCompareFullPath));
}

TEST(FileUtils, EmptyingAFolderNeverFollowsLinks)
{
    const QString folder = newScratchDir();
    const QString photo = writeFile(newScratchDir() + "/photo.nef", "raw");
    writeFile(folder + "/.hidden file");
    writeFile(folder + "/sub/file");
    QFile::link("nowhere", folder + "/dangling");
    QFile::link(QFileInfo(photo).path(), folder + "/link");
    QFile::link(QFileInfo(photo).path(), folder + "/sub/link");

    EXPECT_TRUE(removeDirectoryContent(folder, false));
    // Without recursion the files go, hidden ones and dangling links included, while folders and
    // links to folders stay.
    EXPECT_EQ(entriesOf(folder), (QStringList{"link", "sub"}));
    EXPECT_TRUE(removeDirectoryContent(folder, true));
    EXPECT_EQ(entriesOf(folder), QStringList());
    // The links were removed as links: the photo behind them still has its three bytes.
    EXPECT_EQ(calculateFileSize(QFileInfo(photo)), 3);
    EXPECT_FALSE(removeDirectoryContent(folder + "/missing", true));
}

TEST(FileUtils, ValidatesNamesAndPaths)
{
    const std::tuple<QString, bool, bool> cases[] = {
        {"icon.png", true, true},
        {"CON.txt", true, true},
        {QString(260, 'x'), true, true},
        {"a:b", false, true},
        {"/a/../b.jpg", false, true},
        {"a\\b", false, true},
        {"/nul/a", false, true},
        {"", false, false},
        {"Com1", false, false},
        {"a\\NUL", false, false},
        {"../x", false, false},
        {"a..b", false, false},
        {"a?", false, false},
        {"/a/" + QString(261, 'x'), false, false},
    };
    // The flag says whether separators are allowed. Device names are refused regardless of case,
    // but only as the whole last part: "CON.txt" and "/nul/a" pass, "Com1" and "a\NUL" do not. The
    // last part may have 260 characters, not 261.
    for (const auto& [text, asName, asPath] : cases) {
        EXPECT_EQ(validateFileName(text, false), asName) << qPrintable(text);
        EXPECT_EQ(validateFileName(text, true), asPath) << qPrintable(text);
    }
}

TEST(FileUtils, TypedAndGeneratedNamesLoseTheForbiddenCharacters)
{
    QWidget parent;
    const QValidator* const validator = FileNameStringValidator::getValidator(parent);
    const auto accepts = [&](QString text) {
        int position = 0;
        return validator->validate(text, position) == QValidator::Acceptable;
    };
    const QString punctuation = R"(\/:*?"<>|)";
    for (const QChar c : punctuation)
        EXPECT_FALSE(accepts("a" + QString(c))) << c.toLatin1();
    // Empty text is acceptable while typing, though validateFileName refuses it.
    EXPECT_TRUE(accepts("") && accepts("é 1\t.n"));
    // The letters n, r and t in front must survive: it is the control characters that are removed,
    // not the letters that escape them.
    EXPECT_EQ(QString("nrt\n\r\t" + punctuation + " é").remove(FileNameStringValidator::getRegularExpression()),
              "nrt é");
}

TEST(FileUtils, SizesChangeTheirUnitAboveEachLimit)
{
    // A unit is kept up to and including 1024 of it: 1024 bytes are "1024B", one more gives
    // "1.0KB". MB is the largest, so 5 GiB read 5 * 1024 = "5120.0MB".
    const std::pair<qint64, const char*> cases[] = {
        {0, "0B"},          {1024, "1024B"},        {1025, "1.0KB"}, {1536, "1.5KB"}, {1048576, "1024.0KB"},
        {1048577, "1.0MB"}, {5LL << 30, "5120.0MB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(convertFileSizeToString(bytes), text);
}

TEST(SystemUtils, CountsTheProcessesOfAnExecutableEvenAfterItWasReplaced)
{
    // A private copy of cat has a path that no other process runs from, so the counts are exact.
    const QString program = newScratchDir() + "/cat";
    ASSERT_TRUE(QFile::copy("/bin/cat", program));
    EXPECT_FALSE(isProcessExists(program, 1));

    QProcess process;
    // Without arguments cat waits for its input, and so runs until the write channel is closed
    // below.
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(-1));
    // Linux then adds " (deleted)" to the path it reports for the running program, and the process
    // must be found all the same.
    QFile::remove(program);
    EXPECT_TRUE(isProcessExists(program, 1));
    // The number must match exactly, neither more nor fewer, and a bare name does not stand for
    // the full path.
    EXPECT_FALSE(isProcessExists(program, 2) || isProcessExists(program, 0) || isProcessExists("cat", 1));
    process.closeWriteChannel();
    process.waitForFinished(-1);
}
