#include "LightboxFixture.h"
#include "support/LogCapture.h"

#include <QDir>

#include <mutex>

#include <sys/inotify.h>
#include <unistd.h>

using namespace TestSupport;
using Arvo::ExportType;

namespace {

/// What the tile of a photo tells: the file named under it, whether it is ticked, and its status.
class DiskChanges : public LightboxFixture
{
protected:
    QString tile(const QString& name) const
    {
        const QModelIndex cell = index(name);
        return QStringLiteral("%1 %2 %3")
            .arg(QFileInfo(cell.data(ImagePathRole).toString()).fileName(),
                 cell.data(ProcessedPathRole).toString().isEmpty() ? "-" : "ticked")
            .arg(cell.data(ProcessingStatusRole).toInt());
    }

    /// The tile once the lightbox has heard of what happened on disk.
    QString tileAfterChanges(const QString& name, const QString& expected) const
    {
        static_cast<void>(QTest::qWaitFor([&] { return tile(name) == expected; }, kPatienceMs));
        return tile(name);
    }
};

/// Takes every inotify watch that a user of its own may have, in whose name the lightbox watches from then on, so that
/// what it adds next cannot be watched. Others' watches are left alone. Needs root.
class WatchesRunOut
{
public:
    explicit WatchesRunOut(CFileDataModel& model)
    {
        const qint64 limit =
            QString(TestSupport::readFile("/proc/sys/fs/inotify/max_user_watches")).trimmed().toLongLong();
        constexpr int kInstances = 64;
        const QString folder = TestSupport::newScratchDir();
        for (qint64 file = 0; file <= limit / kInstances; ++file)
            m_files.append(QFile::encodeName(TestSupport::writeFile(folder + '/' + QString::number(file))));

        // A user's watches are counted against the user who made their instance.
        EXPECT_EQ(::seteuid(m_user), 0);
        for (int instance = 0; instance < kInstances; ++instance)
            m_instances.append(::inotify_init1(IN_CLOEXEC));
        EXPECT_TRUE(model.clear());
        EXPECT_EQ(::seteuid(0), 0);
        for (const int instance : std::as_const(m_instances)) {
            if (fill(instance))
                return;
        }
        ADD_FAILURE() << "There were watches to spare";
    }

    ~WatchesRunOut()
    {
        for (const int instance : std::as_const(m_instances))
            ::close(instance);
    }

    /// As another program does that ends.
    void freeSome() { ::close(m_instances.takeLast()); }

    /// Takes again what freeSome() let go of and the lightbox has not taken since, as another program that starts.
    void takeTheRest()
    {
        EXPECT_EQ(::seteuid(m_user), 0);
        m_instances.append(::inotify_init1(IN_CLOEXEC));
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_TRUE(fill(m_instances.last())) << "There were watches to spare";
    }

private:
    /// Whether the watches ran out.
    bool fill(int instance) const
    {
        return std::ranges::any_of(m_files, [instance](const QByteArray& file) {
            return ::inotify_add_watch(instance, file.constData(), IN_MODIFY) < 0;
        });
    }

    const uid_t m_user = 2'000'000'000 + ::getpid();
    QList<QByteArray> m_files;
    QList<int> m_instances;
};

/// Keeps what Qt warns of from then on, on any thread.
class QtWarnings
{
public:
    QtWarnings()
    {
        s_warnings.clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            const std::lock_guard lock(s_mutex);
            if (type == QtWarningMsg || type == QtCriticalMsg)
                s_warnings.append(text);
        });
    }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }

    QStringList about(const QString& text) const
    {
        const std::lock_guard lock(s_mutex);
        return s_warnings.filter(text);
    }

private:
    static inline std::mutex s_mutex;
    static inline QStringList s_warnings;
    QtMessageHandler m_previous;
};

} // namespace

// The tile went on naming an output that another program had taken away, ticked as processed, until the photo was
// processed again; so did its filter, its result commands and the rename of originals, which takes only photos that
// are not processed.
TEST_F(DiskChanges, AnOutputTakenAwayBehindTheProgramLeavesTheTileAsANewScanWouldShowIt)
{
    const std::pair<const char*, std::function<void(const QString&)>> changes[] = {
        {"deleted", [](const QString& output) { ASSERT_TRUE(QFile::remove(output)); }},
        {"renamed", [](const QString& output) { ASSERT_TRUE(QFile::rename(output, output + ".old")); }},
        {"folder gone", [](const QString& output) { ASSERT_TRUE(QDir(QFileInfo(output).path()).removeRecursively()); }},
        {"folder renamed",
         [](const QString& output) {
             const QString folder = QFileInfo(output).path();
             ASSERT_TRUE(QDir().rename(folder, folder + " renamed"));
         }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        const QString raw = make({"a"});
        const QString output = makeOutputFile(raw, ExportType::Jpeg);
        add({{"b"}});
        addToModel(*lightbox->fileModel(), {raw});
        ASSERT_EQ(tile("a"), "a.jpg ticked 3");

        apply(output);
        EXPECT_EQ(tileAfterChanges("a", "a.dng - 0"), "a.dng - 0");
        EXPECT_EQ(lightbox->fileModel()->rowCount(), 2);
        EXPECT_EQ(tile("b"), "b.dng - 0");
        lightbox->onClearRequest();
    }
}

// As processing twice without overwriting leaves them.
TEST_F(DiskChanges, APhotoWhoseOutputIsTakenAwayShowsTheEarlierOneOfItsFormat)
{
    const QString raw = make({"a"});
    const QString earlier = makeOutputFile(raw, ExportType::Dng);
    addToModel(*lightbox->fileModel(), {raw});
    const QString later = makeOutputFile(raw, ExportType::Dng, QFileInfo(earlier).path() + "/a_1.dng");
    markProcessed(*item("a"), later);
    ASSERT_EQ(tileAfterChanges("a", "a_1.dng ticked 3"), "a_1.dng ticked 3");

    ASSERT_TRUE(QFile::remove(later));
    EXPECT_EQ(tileAfterChanges("a", "a.dng ticked 3"), "a.dng ticked 3");
    EXPECT_EQ(QFileInfo(index("a").data(ImagePathRole).toString()), QFileInfo(earlier));
    ASSERT_TRUE(QFile::remove(earlier));
    EXPECT_EQ(tileAfterChanges("a", "a.dng - 0"), "a.dng - 0");
    EXPECT_EQ(lightbox->fileModel()->rowCount(), 1);
}

// As a run leaves it that wrote one of its formats and failed in another.
TEST_F(DiskChanges, APhotoThatFailedAndWhoseOutputIsTakenAwayStaysFailedWithNoTick)
{
    add({{"a"}});
    const QString output = process("a");
    item("a")->setProcessingStatus(psFailed, true);
    ASSERT_EQ(tileAfterChanges("a", "a.jpg ticked 4"), "a.jpg ticked 4");

    ASSERT_TRUE(QFile::remove(output));
    EXPECT_EQ(tileAfterChanges("a", "a.dng - 4"), "a.dng - 4");
}

// As a card that is unmounted and mounted again leaves them. Adding its photos again did not bring their outputs back.
TEST_F(DiskChanges, OutputsThatWereGoneReturnWhenTheirPhotoIsAddedAgain)
{
    const QString raw = make({"a"});
    const QString folder = QFileInfo(makeOutputFile(raw, ExportType::Jpeg)).path();
    addToModel(*lightbox->fileModel(), {raw});
    ASSERT_TRUE(QDir().rename(folder, folder + " away"));
    ASSERT_EQ(tileAfterChanges("a", "a.dng - 0"), "a.dng - 0");

    ASSERT_TRUE(QDir().rename(folder + " away", folder));
    addToModel(*lightbox->fileModel(), {raw});
    EXPECT_EQ(tileAfterChanges("a", "a.jpg ticked 3"), "a.jpg ticked 3");
    EXPECT_EQ(lightbox->fileModel()->rowCount(), 2);
    addToModel(*lightbox->fileModel(), {raw});
    EXPECT_EQ(lightbox->fileModel()->rowCount(), 2);
}

// A change to a photo in work, or to its outputs, is left to its run; it was dropped, and the tile went on showing what
// had been there until the folder changed again. Beside it, a photo that is not in work tells when the change was
// heard.
TEST_F(DiskChanges, WhatChangesWhileAPhotoIsInWorkShowsOnceItsWorkEnds)
{
    const auto replaceOver = [](const QString& photo, const QString& replacement) {
        ASSERT_TRUE(QFile::remove(photo) && QFile::rename(replacement, photo));
    };
    // Applies the change to a photo and tells whether its tile shows it.
    const std::pair<const char*, std::function<std::function<bool()>(const QString&)>> changes[] = {
        {"output deleted",
         [&](const QString& name) {
             EXPECT_TRUE(QFile::remove(QFileInfo(index(name).data(ImagePathRole).toString()).filePath()));
             return [this, name] { return tile(name) == name + ".dng - 0"; };
         }},
        {"photo replaced",
         [&](const QString& name) {
             const CAbstractFileItemPtr before = item(name);
             replaceOver(before->sourcePath(), make({"elsewhere/" + name, "18 09:00:00", 3200}));
             return [this, name, before] { return item(name) && item(name) != before; };
         }},
        // As a run that replaces the photo's earlier output and fails in another format leaves it.
        {"output written over",
         [&](const QString& name) {
             const QFileInfo output(index(name).data(ImagePathRole).toString());
             const CFileItemPtr before = lightbox->fileModel()->filesCollection().itemBySourcePath(output);
             makeOutputFile(item(name)->sourcePath(), ExportType::Jpeg, output.filePath());
             return [this, name, output, before] {
                 const CFileItemPtr now = lightbox->fileModel()->filesCollection().itemBySourcePath(output);
                 return now && now != before && index(name).data(ImagePathRole).toString() == output.filePath();
             };
         }},
    };
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        for (const QString name : {"a", "b"}) {
            const QString raw = make({name});
            makeOutputFile(raw, ExportType::Jpeg);
            addToModel(*lightbox->fileModel(), {raw});
        }
        ASSERT_EQ(tile("a"), "a.jpg ticked 3");
        item("a")->setProcessingStatus(psQueued, true);

        const std::function<bool()> showsOnA = apply("a");
        const std::function<bool()> showsOnB = apply("b");
        ASSERT_TRUE(eventually(showsOnB));
        EXPECT_FALSE(showsOnA());

        item("a")->setProcessingStatus(psNone, true);
        EXPECT_TRUE(eventually(showsOnA));
        lightbox->onClearRequest();
    }
}

// As an editor that saves in place leaves it, or a second card of the same numbering copied over the first.
TEST_F(DiskChanges, APhotoReplacedBehindTheProgramIsReadAgain)
{
    const auto writeOver = [](const QString& photo, const QString& replacement) {
        QFile source(replacement);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        ASSERT_TRUE(source.remove());
        QFile target(photo);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate) && target.write(bytes) == bytes.size());
    };
    const std::pair<const char*, std::function<void(const QString&, const QString&)>> replacements[] = {
        {"moved over it",
         [](const QString& photo, const QString& replacement) {
             ASSERT_TRUE(QFile::remove(photo) && QFile::rename(replacement, photo));
         }},
        {"written over it", writeOver},
    };
    for (const auto& [replacement, apply] : replacements) {
        SCOPED_TRACE(replacement);
        add({{"a", "17 10:00:00", 200}});
        const CAbstractFileItemPtr before = item("a");
        ASSERT_EQ(index("a").data(IsoRole).toInt(), 200);

        apply(before->sourcePath(), make({"elsewhere/a", "18 09:00:00", 3200}));

        EXPECT_TRUE(QTest::qWaitFor([&] { return item("a") && item("a") != before; }, kPatienceMs));
        EXPECT_EQ(index("a").data(IsoRole).toInt(), 3200);
        EXPECT_EQ(rows(), "[18] a");
        lightbox->onClearRequest();
    }
}

// The photo read again came as a new row, and the user's choice of it was gone, as if it were another photo.
TEST_F(DiskChanges, APhotoReplacedBehindTheProgramStaysSelected)
{
    add({{"a", "17 10:00:00", 200}, {"b", "17 11:00:00", 200}, {"c", "17 12:00:00", 200}});
    click(index("a"));
    click(index("c"), Qt::ControlModifier);
    ASSERT_EQ(selection(), "a c");
    const CAbstractFileItemPtr before = item("a");
    const QString photo = before->sourcePath();

    ASSERT_TRUE(QFile::remove(photo) && QFile::rename(make({"elsewhere/a", "17 10:00:00", 3200}), photo));
    ASSERT_TRUE(eventually([&] { return item("a") && item("a") != before && index("a").isValid(); }));
    EXPECT_EQ(index("a").data(IsoRole).toInt(), 3200);
    EXPECT_EQ(selection(), "a c");
}

// Past the system's number of watches a photo could not be watched, and never was: no change to it showed.
TEST_F(DiskChanges, APhotoThatCouldNotBeWatchedIsWatchedOnceItsFolderIsScannedAgain)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to run out of the watches of a user of its own";
    add({{"z"}});
    WatchesRunOut watches(*lightbox->fileModel());
    add({{"a", "17 10:00:00", 200}});
    const CAbstractFileItemPtr before = item("a");
    const QString photo = before->sourcePath();

    watches.freeSome();
    addToModel(*lightbox->fileModel(), {photo});
    ASSERT_TRUE(QFile::remove(photo) && QFile::rename(make({"elsewhere/a", "18 09:00:00", 3200}), photo));
    EXPECT_TRUE(eventually([&] { return item("a") && item("a") != before; }));
    EXPECT_EQ(index("a").data(IsoRole).toInt(), 3200);
}

// A photo that could not be watched beside one that was was tried again at each change to their folder, and each try
// told again that changes could not be followed; Qt warned of each path at each try, which in a day of changes on a
// card filled the log.
TEST_F(DiskChanges, WhatCouldNotBeWatchedIsToldOfOnceWhileItsFolderChanges)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Needs root, to run out of the watches of a user of its own";
    add({{"z"}});
    WatchesRunOut watches(*lightbox->fileModel());
    watches.freeSome();
    add({{"a", "17 10:00:00", 200}});
    watches.takeTheRest();
    const LogCapture log;
    const QtWarnings warnings;
    add({{"b", "17 11:00:00", 200}});

    for (const int iso : {400, 800, 1600}) {
        const CAbstractFileItemPtr before = item("a");
        const QString photo = before->sourcePath();
        ASSERT_TRUE(QFile::remove(photo) && QFile::rename(make({"elsewhere/a", "17 10:00:00", iso}), photo));
        ASSERT_TRUE(eventually([&] { return item("a") && item("a") != before; })) << iso;
        EXPECT_EQ(index("a").data(IsoRole).toInt(), iso);
    }
    EXPECT_EQ(log.lines().filter("Changes by other programs cannot be followed").size(), 1)
        << log.lines().join('\n').toStdString();
    // A scan tries again too, as the retries from time to time do.
    add({{"c", "17 12:00:00", 200}});
    for (const char* photo : {"/a.dng", "/b.dng", "/c.dng"})
        EXPECT_LE(warnings.about(photo).size(), 1) << warnings.about(photo).join('\n').toStdString();
}

// A copy over it, read before it was complete, made the photo leave the lightbox as a damaged file does.
TEST_F(DiskChanges, APhotoThatIsBeingWrittenOverKeepsItsRow)
{
    add({{"a", "17 10:00:00", 200}});
    const CAbstractFileItemPtr before = item("a");
    QFile replacement(make({"elsewhere/a", "18 09:00:00", 3200}));
    ASSERT_TRUE(replacement.open(QIODevice::ReadOnly));
    const QByteArray bytes = replacement.readAll();
    QFile photo(before->sourcePath());
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly | QIODevice::Truncate) && photo.write(bytes.first(64)) == 64);
    photo.flush();

    QSignalSpy scans(lightbox->fileModel(), &CFileDataModel::scanningWasFinished);
    ASSERT_TRUE(scans.wait(kPatienceMs));
    EXPECT_EQ(rows(), "[17] a");

    ASSERT_EQ(photo.write(bytes.sliced(64)), bytes.size() - 64);
    photo.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return item("a") && item("a") != before; }, kPatienceMs));
    EXPECT_EQ(rows(), "[18] a");
}

// A copy that keeps the times of a camera whose clock is ahead, or a card that states local time, dates the photo
// hours from now: it counted as being written until then, and was looked at again every half second meanwhile.
TEST_F(DiskChanges, APhotoReplacedWithATimeAheadOfTheClockIsReadAgain)
{
    add({{"a", "17 10:00:00", 200}});
    const CAbstractFileItemPtr before = item("a");
    const QString photo = before->sourcePath();
    const QString replacement = make({"elsewhere/a", "18 09:00:00", 3200});
    QFile copy(replacement);
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite)
                && copy.setFileTime(QDateTime::currentDateTime().addSecs(3 * 3600), QFileDevice::FileModificationTime));
    copy.close();
    ASSERT_TRUE(QFile::remove(photo) && QFile::rename(replacement, photo));

    EXPECT_TRUE(QTest::qWaitFor([&] { return item("a") && item("a") != before; }, kPatienceMs));
    EXPECT_EQ(rows(), "[18] a");
}
