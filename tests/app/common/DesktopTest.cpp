#include "app/common/SupportedFilesWatcher.h"
#include "app/common/TaskBarManager.h"
#include "support/Files.h"

#include <QDBusConnection>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gmock/gmock.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using TestSupport::writeFile;

namespace {

// The longest that a wait may take. A wait ends as soon as its condition holds, so only a failing
// test takes this long.
constexpr int kPatienceMs = 60000;

// Plays the dock and writes down each update it receives. The slot is connected by its signature
// as text, so the class needs Q_OBJECT, and, being defined in a source file, the .moc include at
// the end.
class Dock : public QObject
{
    Q_OBJECT

public:
    QStringList updates;

public slots:
    void update(const QString&, const QVariantMap& state)
    {
        // An update that hides the bar is noted as "hidden", whatever progress it carries;
        // otherwise the progress is kept as text, such as "0.42".
        updates.append(state["progress-visible"].toBool() ? state["progress"].toString() : "hidden");
    }
};

} // namespace

TEST(MountWatcher, ReportsEachArrivalOfARealVolumeOnce)
{
    const QByteArray system = "22 1 8:2 / / rw shared:1 - ext4 /dev/sda2 rw\n";
    // The mount table writes a space in a path as \040; the events below must give the path with a
    // real space.
    const QByteArray card = "90 22 8:17 / /media/EOS\\040DIGITAL rw - exfat /dev/sdb1 rw\n";
    const QByteArray noise = "91 22 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
                             "92 22 7:3 / /snap/tool/7 ro - squashfs /dev/loop3 ro\n";
    const QString table = writeFile(TestSupport::newScratchDir() + "/mountinfo", system);
    // The table already holds the root volume here, and what is mounted at the start is not
    // reported.
    Platform::MountWatcher watcher(table);
    QStringList events;
    QObject::connect(&watcher, &Platform::MountWatcher::deviceMounted, [&](auto root) { events << '+' + root; });
    QObject::connect(&watcher, &Platform::MountWatcher::deviceUnmounted, [&](auto root) { events << '-' + root; });

    // Four states in turn: the card arrives (+), stays while the noise arrives (nothing), goes
    // while the noise stays (-), and comes back (+). Neither the tmpfs nor the loop device gives
    // an event.
    for (const QByteArray& mounts : {card, card + noise, noise, card}) {
        writeFile(table, system + mounts);
        watcher.refresh();
    }
    EXPECT_EQ(events, (QStringList{"+/media/EOS DIGITAL", "-/media/EOS DIGITAL", "+/media/EOS DIGITAL"}));
}

TEST(SupportedFilesWatcher, FindsRawFilesButNeitherHiddenOnesNorLinks)
{
    const QString card = TestSupport::newScratchDir();
    const QString stick = TestSupport::newScratchDir();
    const QString raw = writeFile(card + "/DCIM/100/IMG_1.CR3");
    // The stick holds a raw file only in a hidden folder and behind a link, so the search must
    // find nothing on it.
    writeFile(stick + "/.Trash/IMG_2.CR3");
    writeFile(stick + "/notes.txt");
    QFile::link(raw, stick + "/link.cr3");
    // Raw files whose names are not UTF-8, which the import names to the user, at the top and deep down.
    QStringList undecodable;
    // The first name lies at the top of its volume and the second two folders down, so both depths
    // of the walk meet a name that cannot be decoded.
    for (const QByteArray& path : {QByteArray("/IMG_\xff.CR3"), QByteArray("/DCIM/100/IMG_\xe9.NEF")}) {
        const QString other = TestSupport::newScratchDir();
        QDir(other).mkpath("DCIM/100");
        writeFile(other + "/DCIM/100/notes.txt");
        // Built as bytes and opened with the system call, because a QString could not carry these
        // names to the disk unchanged.
        const QByteArray name = QFile::encodeName(other) + path;
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        // A file system that refuses such names stops the test here, not with a puzzling list of
        // roots later.
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
        undecodable << other;
    }

    SupportedFilesWatcher watcher;
    const QSignalSpy found(&watcher, &SupportedFilesWatcher::directoryWithSupportedFilesFound);
    const QSignalSpy finished(&watcher, &SupportedFilesWatcher::threadFinished);
    // The stick is asked for twice, which makes five searches: three here and two for the
    // undecodable names.
    for (const QString& root : QStringList{stick, card, stick} + undecodable)
        watcher.onAddNewSearchingThread(root);

    // Each search reports its end, with or without a find, so five ends mean that no find is still
    // to come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 5; }, kPatienceMs));
    QStringList roots;
    for (const QList<QVariant>& signal : found)
        roots << signal[0].toString();
    // The searches run side by side, so the order of their finds is open; the number of each is
    // not.
    EXPECT_THAT(roots, testing::UnorderedElementsAreArray(QStringList{card} + undecodable));

    // A search that is still running must not outlive the watcher.
    watcher.onAddNewSearchingThread("/usr");
}

// The walk of a card that is pulled may still meet a raw file in what the system held of the card.
TEST(SupportedFilesWatcher, ACardPulledDuringItsSearchIsNotReported)
{
    const QString card = TestSupport::newScratchDir();
    writeFile(card + "/DCIM/100/IMG_1.CR3");
    SupportedFilesWatcher watcher;
    const QSignalSpy found(&watcher, &SupportedFilesWatcher::directoryWithSupportedFilesFound);
    const QSignalSpy finished(&watcher, &SupportedFilesWatcher::threadFinished);
    const QSignalSpy removed(&watcher, &SupportedFilesWatcher::volumeRemoved);

    watcher.onAddNewSearchingThread(card);
    // Follows at once on the start of the search, before any find could be delivered to this
    // thread.
    watcher.onVolumeRemoved(card);
    // The search still reports its end although its volume is gone, so whoever counts searches
    // stays right.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, kPatienceMs));
    EXPECT_TRUE(found.isEmpty());
    // The watcher also hears of the volumes that other programs unmount meanwhile.
    EXPECT_EQ(std::ranges::count_if(removed, [&](const QList<QVariant>& signal) { return signal[0] == card; }), 1);

    // Put back, it is asked about again.
    watcher.onAddNewSearchingThread(card);
    // The spy goes on counting from the first search, so the second end makes 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }, kPatienceMs));
    // The one find is that of the second search: the removal must not silence the folder for good.
    EXPECT_EQ(found.size(), 1);
}

// A private bus keeps the test off the user's desktop, and a second connection to it listens as
// the dock would.
TEST(TaskBarManager, ProgressReachesTheDockAndNeverMovesBack)
{
    QProcess bus;
    bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // Stops the daemon on every way out, also when an ASSERT below ends the test early.
    const auto stopBus = qScopeGuard([&] {
        bus.kill();
        bus.waitForFinished();
    });
    // The daemon prints its address once it is ready, so the first line serves as the sign that it
    // can be used.
    ASSERT_TRUE(bus.waitForReadyRead(kPatienceMs));
    const QByteArray address = bus.readLine().trimmed();
    // Must be set before this process first opens its session bus, since Qt then keeps that
    // connection.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    Dock dock;
    QDBusConnection listener = QDBusConnection::connectToBus(address, "dock");
    // With service and path left open, updates from any sender and object are received; only
    // interface and signal name are fixed.
    ASSERT_TRUE(listener.connect({}, {}, "com.canonical.Unity.LauncherEntry", "Update", &dock,
                                 SLOT(update(QString, QVariantMap))));
    // The bus answers in order, so the subscription is in force once this has returned.
    listener.registerService("test.Dock");

    const QWindow window;
    CTaskBarManager taskBar;
    taskBar.startProgress();
    taskBar.setOptimizationProgress(5, 10, 42);
    // 30 is less than the 42 already shown, so it is dropped and the bar does not move back.
    taskBar.setOptimizationProgress(5, 10, 30);
    // More photos done than there are in all: no "0.9" may reach the dock.
    taskBar.setOptimizationProgress(11, 10, 90);
    taskBar.startProgress();
    // A new run starts from zero, so 10 is shown although the first run had reached 42.
    taskBar.setOptimizationProgress(1, 10, 10);
    // The same 10 again gives no second update with "0.1".
    taskBar.setOptimizationProgress(10, 10, 10);
    taskBar.stopProgress();

    EXPECT_TRUE(QTest::qWaitFor([&] { return dock.updates.size() >= 4; }, kPatienceMs));
    // Two runs, each with one progress value and one hiding, are all that may come of these calls.
    EXPECT_EQ(dock.updates, (QStringList{"0.42", "hidden", "0.1", "hidden"}));
}

#include "DesktopTest.moc"
