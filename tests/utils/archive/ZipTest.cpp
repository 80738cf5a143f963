/*
 * Packs folders and reads them back through the zip helpers, with the unzip tool as a second
 * opinion on the format. Each test works in a scratch folder of its own: files go into source, are
 * packed into archive.zip, and come out in target. CompressDirAndClearContent deletes what it
 * packed, so the tests check the source folder as well as the archive. Entries with hostile names,
 * which the packer would not produce from ordinary files, are forged by patching a finished
 * archive.
 */
#include "utils/archive/Zip.h"

#include "support/Files.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace ARVO_Brisav4;
using namespace TestSupport;

namespace {

class Zip : public testing::Test
{
protected:
    /// An archive whose one entry has any name we like: that of a harmless one is overwritten in place.
    void forgeArchive(const QByteArray& name)
    {
        // The placeholder has as many bytes as the wanted name, so the lengths and offsets stored
        // in the archive stay right after the swap. A zip holds each name twice, before the data
        // and in the directory at its end, and replace() changes both.
        const QByteArray harmless(name.size(), 'Q');
        writeFile(source.filePath(harmless), "payload");
        ASSERT_TRUE(CompressDirAndClearContent(source, archive));
        writeFile(archive.filePath(), readFile(archive.filePath()).replace(harmless, name));
    }

    const QDir root = newScratchDir();
    const QDir source = root.filePath("source");
    const QDir target = root.filePath("target");
    const QFileInfo archive{root.filePath("archive.zip")};
};

} // namespace

TEST_F(Zip, AFolderComesBackWithItsContentsAndTimes)
{
    const QByteArray large = QByteArray("0123456789").repeated(10'000);
    // Zip's basic time field counts in steps of two seconds, so an even second comes back exactly.
    const QDateTime written(QDate(2021, 3, 4), QTime(5, 6, 8));
    QFile deep(writeFile(source.filePath("a/b/写真.txt"), large));
    ASSERT_TRUE(deep.open(QIODevice::ReadWrite) && deep.setFileTime(written, QFile::FileModificationTime));
    writeFile(source.filePath("empty"));
    writeFile(source.filePath(".hidden"));

    ASSERT_TRUE(CompressDirAndClearContent(source, archive));
    EXPECT_EQ(QProcess::execute("unzip", {"-tq", archive.filePath()}), 0);
    // Packed files are deleted, even empty ones, but their folders stay. The hidden file is
    // neither packed nor deleted.
    EXPECT_TRUE(source.exists("a/b") && source.exists(".hidden") && !source.exists("empty"));

    ASSERT_TRUE(DecompressFiles(archive, target));
    EXPECT_EQ(readFile(target.filePath("a/b/写真.txt")), large);
    EXPECT_EQ(QFileInfo(target.filePath("a/b/写真.txt")).lastModified(), written);
    EXPECT_TRUE(target.exists("empty") && !target.exists(".hidden"));
    // Only folders and the hidden file remain, and packing nothing counts as a failure.
    EXPECT_FALSE(CompressDir(source, archive)) << "nothing is left to pack";
}

// A link to a pipe would hold the packing until something wrote to it, and one to a device such as /dev/zero would
// never let it end.
TEST_F(Zip, OnlyLinksToRegularFilesArePackedAndDeleted)
{
    writeFile(source.filePath("a.txt"), "packed");
    const QByteArray pipe = QFile::encodeName(root.filePath("pipe"));
    ASSERT_EQ(::mkfifo(pipe.constData(), S_IRUSR | S_IWUSR), 0);
    for (const QString& special : {QString("/dev/null"), QFile::decodeName(pipe)})
        ASSERT_TRUE(QFile::link(special, source.filePath(QFileInfo(special).fileName())));
    // It answers a packer that opens the pipe, and is let go by the reader below if none does.
    std::thread writer([&pipe] {
        QFile end(QFile::decodeName(pipe));
        if (end.open(QIODevice::WriteOnly))
            end.write("not a file");
    });
    // The result is kept and asserted only after the join: an assertion that returned earlier
    // would destroy a running thread, which ends the program.
    const bool packed = CompressDirAndClearContent(source, archive);
    // Opening for reading without blocking succeeds at once and releases a writer still waiting in
    // its own open. It is closed after the join, because writing to a pipe without a reader raises
    // SIGPIPE.
    const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(reader);

    ASSERT_TRUE(packed);
    // QDir::System is needed for links to devices and pipes to be listed.
    EXPECT_EQ(source.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), (QStringList{"null", "pipe"}));
    ASSERT_TRUE(DecompressFiles(archive, target));
    EXPECT_EQ(target.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"a.txt"});
}

TEST_F(Zip, EntriesAreAppendedEncryptedAndFoundByName)
{
    const auto path = archive.filesystemFilePath();
    for (const char* name : {"One.txt", "Two.txt"}) {
        const std::string file = writeFile(source.filePath(name), name).toStdString();
        // The first round appends to an archive that does not exist yet, which must create it. No
        // base folder is given, and the entry is still stored by its bare name.
        ASSERT_TRUE(ZipMod::addToZipFile(path, ZipMod::Append, {}, {file}, -5, {}));
    }
    // The name is matched regardless of case, but the file comes out spelled as it was packed.
    ASSERT_TRUE(UnZipMod::extractZipArchive(target.filesystemPath(), path, "one.TXT", {}));
    EXPECT_EQ(target.entryList(QDir::Files), QStringList{"One.txt"});

    ASSERT_TRUE(ZipMod::addToZipFile(path, ZipMod::Overwrite, source.filesystemPath(), {"Two.txt"}, 9, "secret"));
    EXPECT_EQ(QProcess::execute("unzip", {"-tq", "-P", "secret", archive.filePath()}), 0);
    // Without the password an encrypted archive must fail to unpack.
    EXPECT_FALSE(DecompressFiles(archive, target));
}

TEST_F(Zip, AFileThatCannotBeReadFailsThePackingAndNothingIsDeleted)
{
    writeFile(source.filePath("a.txt"), "keep me");
    // It opens, but not even root can read its first page.
    ASSERT_TRUE(QFile::link("/proc/self/mem", source.filePath("b.txt")));
    // a.txt comes first by name and can be read, but it may be deleted only once the whole packing
    // has succeeded.
    EXPECT_FALSE(CompressDirAndClearContent(source, archive));
    EXPECT_TRUE(source.exists("a.txt"));
    EXPECT_FALSE(ZipMod::addToZipFile(archive.filesystemFilePath(), ZipMod::Create, {}, {"/missing"}, 1, {}));
}

TEST_F(Zip, NothingIsWrittenOutsideTheDestination)
{
    const QString outside = root.filePath("outside");
    root.mkpath("target/folder");
    QFile::link(root.path(), target.filePath("up"));
    QFile::link(outside, target.filePath("dangling"));

    // In turn: climbing out by "..", an absolute path, a path through a link to the parent, a link
    // whose missing target would be created by writing to it, and a file in the place of an
    // existing folder.
    for (const QString& name : QStringList{"../outside", outside, "up/outside", "dangling", "folder"}) {
        forgeArchive(name.toUtf8());
        EXPECT_FALSE(DecompressFiles(archive, target)) << name.toStdString();
        EXPECT_FALSE(QFile::exists(outside)) << name.toStdString();
    }

    // A trailing slash marks a folder, so the entry makes one, with its parent, although it
    // carries data.
    forgeArchive("new/folder/");
    EXPECT_TRUE(DecompressFiles(archive, target));
    EXPECT_TRUE(QFileInfo(target.filePath("new/folder")).isDir());
}
