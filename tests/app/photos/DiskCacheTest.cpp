/*
 * Exercises the image cache on disk: the layout of its index and data files, its limits, and its
 * behaviour with damaged files, full disks, links and missing folders. A cache writes its index
 * when it is destroyed and the next one reads it, so reopen() and cache.reset() mark the end of a
 * run. Tests that meddle with the files close the cache first and then open it again to see what
 * is left. The program's shared cache is tried in a process of its own.
 */
#include "app/photos/PebbleDiskCache.h"
#include "app/photos/QImageDiskCache.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/OwnProcess.h"
#include "support/Preferences.h"
#include "support/Printers.h"
#include "utils/core/Settings.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QRandomGenerator>

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <future>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestSupport;
using DiskCache::CQImageDiskCache;
using DiskCache::IndexData;

namespace {

QImage picture(QColor color, QSize size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

/// Files of this process cannot grow beyond `bytes` while it lives, as on a disk that is full.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the cache can handle.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit goes down, so the destructor may raise it again without privileges.
        const rlimit limit{bytes, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

/// This process can open no more files while it lives, as in a folder that takes no new file.
class NoNewFiles
{
public:
    NoNewFiles()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_before);
        // dup() returns the lowest free number, and new descriptors have to stay below the limit.
        // If it returns 7, numbers 0 to 6 are in use and a limit of 7 leaves none for a new file.
        // Files already open go on working, and a number closed meanwhile can be used again.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        const rlimit limit{rlim_t(lowestFree), m_before.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoNewFiles() { ::setrlimit(RLIMIT_NOFILE, &m_before); }

private:
    rlimit m_before{};
};

class ImageDiskCache : public testing::Test
{
protected:
    // An existing source is left as it is, because rewriting it would change its modification
    // time, by which the cache tells outdated images.
    QFileInfo source(const QString& name) const
    {
        const QString path = sources + '/' + name;
        return QFileInfo(QFile::exists(path) ? path : writeFile(path, "x"));
    }

    void reopen(qint64 maxEntries = 3)
    {
        cache.reset();
        cache.emplace(folder, maxEntries);
    }

    bool store(const QString& name) { return cache->storeImage(picture(Qt::red), source(name), name); }
    bool has(const QString& name) { return !cache->loadImage(source(name)).isNull(); }
    QString file(const QString& extension) const { return folder.entryInfoList({"*." + extension})[0].filePath(); }

    const QString sources = newScratchDir();
    const QDir folder{newScratchDir()};
    std::optional<CQImageDiskCache> cache{std::in_place, folder, 3};
};

} // namespace

TEST_F(ImageDiskCache, WritesItsFilesInTheFixedLayoutForTheOwnerAlone)
{
    store("a");
    store("b");
    cache->removeImage(source("a"));
    cache.reset();
    const QByteArray data = readFile(file("idb"));
    const QByteArray jpeg = data.sliced(0x30000);
    EXPECT_FALSE(QImage::fromData(jpeg, "JPG").isNull());

    const auto hex = [](qint64 value, int bytes) { return QString("%1").arg(value, 2 * bytes, 16, QChar('0')); };
    const QString path = source("b").filePath();
    // A path is stored as its length in bytes and then its UTF-16 units, high byte first: a path
    // of 10 characters begins with 00000014, and its letter "b" is 0062.
    QString key = hex(2 * path.size(), 4);
    for (const QChar character : path)
        key += hex(character.unicode(), 2);
    // Two images took the slots at 0 and 0x30000, hence the data size of 0x60000. With "a" removed
    // one entry remains, at 0x30000, and the slot at 0 is listed as free; the final 0x30000 is the
    // size of a slot. The back reference demands that the order list repeats the time captured in
    // the entry.
    const QString expected = "000000034a5047" + hex(0x60000, 8) + hex(3, 8) + hex(700, 4)            // header
                             + hex(1, 4) + key + hex(0x30000, 8) + hex(jpeg.size(), 8)               // entry
                             + hex(source("b").lastModified().toMSecsSinceEpoch(), 8) + "(.{16})"    // its times
                             + "0000000b" + "0000000a00000000020062" + ".{8}"                        // its data, crc
                             + hex(1, 4) + "\\g{1}" + key + hex(1, 4) + hex(0, 8) + hex(0x30000, 8); // order, free
    const QString index = readFile(file("idx")).toHex();
    EXPECT_TRUE(QRegularExpression('^' + expected + '$').match(index).hasMatch()) << qPrintable(index);

    // The mask keeps the bits for owner, group and others and leaves out Qt's separate bits for
    // the current user. 0x6000 is read and write for the owner alone.
    for (const char* extension : {"idx", "idb"})
        EXPECT_EQ(QFile::permissions(file(extension)).toInt() & 0x7077, 0x6000);
}

TEST_F(ImageDiskCache, KeepsBoundedImagesAcrossRunsUntilTheirSourceChanges)
{
    // Images are bounded to 700 pixels a side, so 1500 by 1000 becomes 700 by 466. The third call
    // brings a smaller picture for an unchanged source: the stored image stays and only the user
    // data turns from 1 to 3. "a" and "A" are different sources.
    ASSERT_TRUE(cache->storeImage(picture(Qt::blue, {1500, 1000}), source("a"), 1));
    ASSERT_TRUE(cache->storeImage(picture(Qt::red), source("A"), 2));
    ASSERT_TRUE(cache->storeImage(picture(Qt::red), source("a"), 3));
    reopen();

    EXPECT_EQ(cache->loadImage(source("a")).size(), QSize(700, 466));
    EXPECT_EQ(cache->userData(source("a")), 3);
    EXPECT_EQ(cache->userData(source("A")), 2);
    EXPECT_FALSE(cache->isOutdated(source("a")));

    QFile changed(source("a").filePath());
    changed.open(QIODevice::ReadWrite);
    changed.setFileTime(QDateTime::currentDateTime().addDays(1), QFile::FileModificationTime);
    EXPECT_TRUE(cache->isOutdated(source("a")));
    store("a");
    EXPECT_EQ(cache->loadImage(source("a")).size(), QSize(64, 48));
}

TEST_F(ImageDiskCache, DropsTheOldestAndKeepsItsFirstSize)
{
    for (const char* name : {"a", "b", "c"})
        store(name);
    // The limit of 100 has no effect on files made for 3 entries, so "d" still pushes out "a".
    // Later the place freed by "c" takes "e" without another loss.
    reopen(100);
    store("d");
    EXPECT_FALSE(has("a"));

    cache->removeImage(source("c"));
    store("e");
    EXPECT_TRUE(has("b") && has("d") && has("e"));
    EXPECT_LE(QFileInfo(file("idb")).size(), 3 * IndexData::kDefaultSlotSize);
}

TEST(DiskCacheIndex, EvictsEntriesOfOneMillisecondInOrder)
{
    IndexData index(5);
    // The loop is quick enough for many entries to share a time, so time alone cannot tell which
    // is older. Of 100 entries in an index for 5, the last ones, 95 to 99, have to remain.
    for (int i = 0; i < 100; ++i)
        index.insertEntry(QString::number(i)).dataSize = 1;

    index = IndexData::fromBytes(index.toBytes()).value();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(index.find(QString::number(i)) != nullptr, i >= 95) << i;
}

TEST_F(ImageDiskCache, AnImageThatCanNeverFitCostsNoOtherItsPlace)
{
    for (const char* name : {"a", "b", "c"})
        store(name);
    QImage noise(700, 700, QImage::Format_RGB32);
    // Random pixels hardly compress, which makes the JPEG too large, and the fixed seed gives the
    // same picture in each run.
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(noise.bits()), 700 * 700);

    EXPECT_FALSE(cache->storeImage(noise, source("noise"), {}));
    EXPECT_TRUE(has("a") && has("b") && has("c"));
}

TEST_F(ImageDiskCache, RecoversFromEveryKindOfDamage)
{
    using Damage = std::function<void(const QString& path)>;
    const auto bytes = [](std::function<QByteArray(QByteArray)> change) {
        return [=](const QString& path) { writeFile(path, change(readFile(path))); };
    };
    // Offset 27 follows a header of 4 + 3 + 8 + 8 + 4 bytes and holds the number of entries, which
    // becomes 0x7fffffff. The last three bytes belong to the slot size and turn it from 0x30000
    // into 16. The changed data keeps its length, so only its content can give it away.
    const std::tuple<const char*, const char*, Damage> cases[] = {
        {"cut data", "idb", bytes([](QByteArray bytes) { return bytes.first(100); })},
        {"changed data", "idb", bytes([](QByteArray bytes) { return bytes.replace(bytes.size() - 20, 4, "oops"); })},
        {"cut index", "idx", bytes([](QByteArray bytes) { return bytes.chopped(9); })},
        {"garbage index", "idx", bytes([](QByteArray bytes) { return bytes.fill('\x7f'); })},
        {"endless entries", "idx", bytes([](QByteArray bytes) { return bytes.replace(27, 4, "\x7f\xff\xff\xff"); })},
        {"slots too small", "idx",
         bytes([](QByteArray bytes) { return bytes.chopped(3) + QByteArray("\0\0\x10", 3); })},
        // Larger than the memory, as a damaged volume may make it: it was read whole, and every thumbnail failed.
        {"huge index", "idx", [](const QString& path) { ASSERT_TRUE(QFile::resize(path, qint64(1) << 40)); }},
    };
    for (const auto& [name, extension, damage] : cases) {
        SCOPED_TRACE(name);
        cache->removeCache();
        reopen();
        store("a");
        store("b");
        // Closed before the damage, as closing writes the index and would cover up what was done
        // to it.
        cache.reset();
        damage(file(extension));

        reopen();
        EXPECT_FALSE(has("b"));
        EXPECT_TRUE(store("b"));
        reopen();
        EXPECT_TRUE(has("b"));
    }
}

TEST_F(ImageDiskCache, AFullDiskAtClosingCostsOnlyWhatThisRunStored)
{
    store("a");
    store("b");
    reopen();
    store("c");
    const LogCapture log;
    {
        // The limit covers the closing only, where the index is written. As that fails, the index
        // of the run before has to stay usable, which knows "a" and "b" but not "c".
        const FileSizeLimit full(16);
        cache.reset();
    }
    EXPECT_TRUE(log.contains("Cannot write the index")) << qPrintable(log.lines().join('\n'));

    reopen();
    EXPECT_TRUE(has("a") && has("b"));
    EXPECT_FALSE(has("c"));
    const QDir::Filters files = QDir::Files | QDir::Hidden;
    // Hidden files are listed too, so a temporary file left by the failed write would show as an
    // extra name.
    EXPECT_EQ(folder.entryList(files), folder.entryList({"*.idx", "*.idb", ".hidden"}, files));
}

// A folder that its user may not add files to, while its files are the user's to write: what a run stored was lost at
// every end, and its thumbnails were made again at every start.
TEST_F(ImageDiskCache, AFolderThatTakesNoNewFileStillKeepsWhatEachRunStored)
{
    store("a");
    reopen();
    store("b");
    {
        // The first run has made the files already. With no number free for another descriptor,
        // the index has to be written through one that is open or gets closed on the way.
        const NoNewFiles folder;
        cache.reset();
    }

    reopen();
    EXPECT_TRUE(has("a") && has("b"));
    const QDir::Filters files = QDir::Files | QDir::Hidden;
    EXPECT_EQ(folder.entryList(files), folder.entryList({"*.idx", "*.idb", ".hidden"}, files));
}

// Where others may write into the folder, as in one that the settings name, a link would aim the cache at any file.
TEST_F(ImageDiskCache, WritesNothingThroughLinksInItsFolder)
{
    // The cache's files are named after a hash of the application name, and the seed 0 keeps it
    // the same in each process.
    const QString base = QString::number(qHash(QStringView(QCoreApplication::applicationName()), 0));
    const std::pair<QString, bool> links[] = {
        {base + ".idx", true},
        {base + ".idb", true},
        {base + ".idb", false},
        {".hidden", true},
    };
    for (const auto& [name, targetExists] : links) {
        SCOPED_TRACE(qPrintable(name + (targetExists ? " to a file" : " to nothing")));
        cache->removeCache();
        cache.reset();
        QFile::remove(folder.filePath(".hidden"));
        const QString target = newScratchDir() + "/own";
        if (targetExists) {
            writeFile(target, "the user's own");
            // Readable by others, unlike the cache's own files, so a change of permissions made
            // through the link would show as well.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        }
        ASSERT_TRUE(QFile::link(target, folder.filePath(name)));

        reopen();
        store("a");
        cache.reset();
        EXPECT_EQ(readFile(target), targetExists ? "the user's own" : "");
        EXPECT_EQ(QFile::exists(target), targetExists);
        EXPECT_EQ(QFile::permissions(target).toInt() & 0x7077, targetExists ? 0x6004 : 0);
        QFile::remove(folder.filePath(name));
        reopen();
    }
}

// Where the cache may not write its files it reads them, through a link too. A pipe under one of their names held the
// opening, and with it the first thumbnail or the GUI thread, until someone wrote into the pipe.
TEST_F(ImageDiskCache, ReadsOnlyRegularFilesThatItMayNotWrite)
{
    const QString base = QString::number(qHash(QStringView(QCoreApplication::applicationName()), 0));
    for (const char* extension : {".idx", ".idb"}) {
        SCOPED_TRACE(extension);
        cache->removeCache();
        cache.reset();
        const QByteArray pipe = QFile::encodeName(folder.filePath(base + extension));
        ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);

        // Opened in another thread, because opening a pipe for reading can wait for a writer. If
        // it does, the writer opened and closed below lets it go on, so the test fails instead of
        // hanging.
        std::future<void> opening = std::async(std::launch::async, [this] { reopen(); });
        const bool isOpened = opening.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
        if (!isOpened)
            ::close(::open(pipe.constData(), O_WRONLY | O_NONBLOCK));
        opening.wait();
        EXPECT_TRUE(isOpened);
        EXPECT_FALSE(store("a"));
        ::unlink(pipe.constData());
        reopen();
    }

    ASSERT_TRUE(store("a"));
    cache.reset();
    const QString elsewhere = newScratchDir();
    for (const char* extension : {".idx", ".idb"}) {
        // The files move only after the cache is closed, and the links then lead to a complete
        // cache: it can be read, but nothing can be stored.
        ASSERT_TRUE(QFile::rename(folder.filePath(base + extension), elsewhere + '/' + base + extension));
        ASSERT_TRUE(QFile::link(elsewhere + '/' + base + extension, folder.filePath(base + extension)));
    }
    reopen();
    EXPECT_TRUE(has("a"));
    EXPECT_FALSE(store("b"));
}

TEST_F(ImageDiskCache, IsEmptyWithoutItsFolder)
{
    cache.emplace(QDir(sources + "/missing"), 3);
    EXPECT_FALSE(store("a"));
    EXPECT_FALSE(has("a"));
    EXPECT_EQ(cache->boundSize(), 0);
}

// Left empty, or relative to whatever folder the program was started from, the location put the cache's files there.
TEST(ProgramDiskCache, StaysInItsOwnFolderWhereTheSettingsNameNoneOfTheirOwn)
{
    for (const char* location : {"", "thumbnails"}) {
        SCOPED_TRACE(location);
        // instance() gives one cache per process, so each location needs a process of its own. The
        // setting has to be there for that first call only and is removed right after.
        inOwnProcess([&] {
            usePreferences();
            const QString started = newScratchDir();
            // mkdir() fails for the empty name, which needs no folder.
            ASSERT_TRUE(QDir(started).mkdir(location) || QString(location).isEmpty());
            ASSERT_TRUE(QDir::setCurrent(started));
            ARVO_Brisav4::CSettings().setValue("FileBrowserCacheLocation", location);
            CPebbleDiskCache& cache = CPebbleDiskCache::instance();
            ARVO_Brisav4::CSettings().remove("FileBrowserCacheLocation");

            EXPECT_TRUE(cache.storeImage(picture(Qt::red), QFileInfo(writeFile(newScratchDir() + "/a.dng", "x")), {}));
            const QDir own(ARVO_Brisav4::CStorageLocation::diskCacheLocation());
            EXPECT_EQ(own.entryList({"*.idb"}, QDir::Files | QDir::Hidden).size(), 1);
            QStringList strays;
            for (QDirIterator files(started, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 files.hasNext();)
                strays.append(files.next());
            EXPECT_THAT(strays, testing::IsEmpty());
        });
    }
}
