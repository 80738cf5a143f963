/*
 * Tests a scanner that reads file sources on a pool thread and hands each file to a receiver,
 * played here by the fixture itself. Two semaphores hold the scan at a known point: entered tells
 * the test that a file has arrived, and permits lets the receiver go on.
 */
#include "app/photos/FilesScanner.h"

#include "app/common/FilesListSource.h"
#include "app/photos/IFileItemReceiverInterface.h"
#include "support/Files.h"
#include "support/Printers.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <gmock/gmock.h>

using namespace TestSupport;
using testing::ElementsAre;

namespace {

class FilesScanner : public testing::Test, IFileItemReceiverInterface
{
protected:
    bool appendToCollection(const QFileInfo& file, const std::function<bool()>& isStopped) override
    {
        // Runs on a pool thread without a lock, so tests read the list after the scan has ended.
        received.append(file.fileName());
        entered.release();
        // Waits a millisecond at a time to notice a stop even if no permit ever comes.
        while (!permits.tryAcquire(1, 1) && !isStopped()) {
        }
        return true;
    }

    void finishAppending(const std::function<bool()>&) override {}

    void add(const QStringList& names)
    {
        QFileInfoList files;
        for (const QString& name : names)
            files.append(QFileInfo(writeFile(folder + '/' + name, "x")));
        scanner->addSource(std::make_unique<CFilesListSource>(files));
    }

    const QString folder = newScratchDir();
    QStringList received;
    QSemaphore entered;
    QSemaphore permits;
    // The receiver base is private, so the conversion has to happen here, inside the class.
    std::unique_ptr<CFilesScanner> scanner =
        std::make_unique<CFilesScanner>(static_cast<IFileItemReceiverInterface&>(*this));
    QSignalSpy started{scanner.get(), &CFilesScanner::scanningStarted};
    QSignalSpy finished{scanner.get(), &CFilesScanner::scanningFinished};
};

} // namespace

TEST_F(FilesScanner, SourcesJoinARunningScanAndTheLastIsReadFirst)
{
    add({"a", "a"});
    entered.acquire();
    add({"b"});
    add({"c"});
    // Three permits suffice because the repeated a is dropped; b and c were added while a was
    // held.
    permits.release(3);

    ASSERT_TRUE(finished.wait(120000));
    EXPECT_THAT(received, ElementsAre("a", "c", "b"));
    EXPECT_EQ(started.size(), 1);
}

TEST_F(FilesScanner, AStopDropsWhatIsLeftAndFinishesTheScan)
{
    add({"a", "b"});
    entered.acquire();
    add({"c"});

    scanner->stop();

    EXPECT_FALSE(scanner->isScanning());
    // Gives a late report the chance to arrive, which would show as a second finish.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_THAT(received, ElementsAre("a"));
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(FilesScanner, AStopBetweenTheEndOfTheWorkAndItsReportFinishesTheScanToo)
{
    permits.release(2);
    add({"a"});
    // The work is done, but its report still waits for the event loop, so stop has to finish the
    // scan.
    QThreadPool::globalInstance()->waitForDone();
    scanner->stop();
    EXPECT_EQ(finished.size(), 1);

    add({"b"});
    EXPECT_EQ(started.size(), 2);
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_THAT(received, ElementsAre("a", "b"));
}

TEST_F(FilesScanner, MayBeDestroyedWhileItsRunStillWaitsForAThread)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    // Occupies the only thread, so the scan stays queued until after the scanner's destruction.
    pool->start([this] { permits.acquire(); });
    add({"a"});

    scanner.reset();
    permits.release();
    pool->waitForDone();

    EXPECT_TRUE(received.isEmpty());
}
