/*
 * Drives the processing queue through appends, moves, drops and removals, and compares its rows
 * with what a user would then see. Photos appended one after another with equal configurations
 * form one batch, and `lettersOf` writes a bar between batches, so one string covers order and
 * grouping alike. Taking, finishing and recording rows plays the part of the saver. Two rows can
 * share one file item, which is why the status of the file and the status that a row reports are
 * checked apart.
 */
#include "support/Queueing.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace TestSupport;
using namespace QueueRole;
using enum ProcessingQueuePlaceholder;
using MoveTarget = ProcessingQueueModel::MoveTarget;
using testing::ElementsAre;

namespace {

class QueueModel : public testing::Test
{
protected:
    QList<int> statuses() const
    {
        QList<int> result;
        for (int row = 0; row < queue.rowCount(); ++row)
            result << queue.index(row).data(StatusRole).toInt();
        return result;
    }

    const ProcessingConfig one = quickConfig("/one");
    const ProcessingConfig other = quickConfig("/other", {Arvo::ExportType::Jpeg, Arvo::ExportType::Dng});
    ProcessingQueueModel queue;
    // Checks the model's signals against its contents at each change and aborts on a
    // contradiction. It points to the queue, so it is declared after it and destroyed before it.
    QAbstractItemModelTester tester{&queue, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(QueueModel, BatchesFollowTheConfigurationsThroughEveryChange)
{
    appendLetters(queue, "ab", one);
    appendLetters(queue, "c", one);
    appendLetters(queue, "de", other);
    EXPECT_EQ(lettersOf(queue), "abc|de");

    // b lands between d and e and splits their batch in two, since its configuration differs from
    // theirs.
    EXPECT_TRUE(dragRows(queue, {1}, 3, PlaceholderBelow));
    EXPECT_EQ(lettersOf(queue), "ac|d|b|e");
    // Rows 4 and 2 are e and d. The repeated 4 and the row 9, which does not exist, must change
    // nothing. With d gone, b joins a and c again.
    queue.removeItems(indexesOf(queue, {4, 2, 4, 9}));
    EXPECT_EQ(lettersOf(queue), "acb");
}

TEST_F(QueueModel, EachRowKeepsItsOwnOutcomeAlsoAfterItsBatchHasPassed)
{
    appendLetters(queue, "ab", one);
    const FileItemList items = appendLetters(queue, "c", other);
    queue.appendItems(items, other, outputNamesFor(items, other));
    // Rows 2 and 3 belong to a batch whose turn has not come, and such rows report psNone. Row 3
    // turns to psQueued below, once the first batch is through.
    EXPECT_THAT(statuses(), ElementsAre(psQueued, psQueued, psNone, psNone));

    finishNextRow(queue, false);
    finishNextRow(queue);
    const ProcessingQueueItemPtr row = queue.takeNextItem();
    queue.recordOutput(row, row->outputNames.first());
    items[0]->setProcessingStatus(psProcessing, false);
    items[0]->setAttribute(faProgress, 0.5, false);

    EXPECT_THAT(statuses(), ElementsAre(psFailed, psProcessed, psProcessing, psQueued));
    // One of the two outputs is written and the second is half done: (1 + 0.5) / 2 = 0.75. Row 3
    // shares the file item but has no work of its own, so it stays at 0.
    EXPECT_EQ(queue.index(2).data(ProgressRole).toDouble(), 0.75);
    EXPECT_EQ(queue.index(3).data(ProgressRole).toDouble(), 0);
}

TEST_F(QueueModel, NoMoveOrDropDisturbsTheRowInWorkOrThoseBeforeIt)
{
    appendLetters(queue, "abcdef", one);
    queue.moveItems(indexesOf(queue, {0, 2, 3}), MoveTarget::Next);
    EXPECT_EQ(lettersOf(queue), "acdbef");

    finishNextRow(queue);
    finishNextRow(queue);
    queue.takeNextItem();
    // Moved rows keep the order in which they are passed, so f comes before e. They go behind d,
    // which is in work at row 2.
    queue.moveItems(indexesOf(queue, {5, 4}), MoveTarget::Next);
    EXPECT_EQ(lettersOf(queue), "acdfeb");
    // c is finished and d is in work, so of the three rows only f moves.
    queue.moveItems(indexesOf(queue, {1, 2, 3}), MoveTarget::Last);
    EXPECT_EQ(lettersOf(queue), "acdebf");

    // Refused in turn: a place before the row in work, a place among the finished rows, the row in
    // work itself, the place where b already is, and no target row.
    EXPECT_FALSE(dragRows(queue, {5}, 2, PlaceholderAbove));
    EXPECT_FALSE(dragRows(queue, {5}, 0, PlaceholderBelow));
    EXPECT_FALSE(dragRows(queue, {2}, 5, PlaceholderBelow));
    EXPECT_FALSE(dragRows(queue, {4}, 5, PlaceholderAbove));
    EXPECT_FALSE(dragRows(queue, {4}, -1, PlaceholderAbove));
    EXPECT_TRUE(dragRows(queue, {5}, 2, PlaceholderBelow));
    EXPECT_EQ(lettersOf(queue), "acdfeb");
}

TEST_F(QueueModel, RemovalUnqueuesTheFileAndCancelsOnlyTheRowInWork)
{
    const FileItemList items = appendLetters(queue, "abcd", one);
    const QSignalSpy cancels(&queue, &ProcessingQueueModel::cancelCurrentProcessingItem);
    queue.removeRows(0, 1);
    EXPECT_EQ(cancels.size(), 0);
    EXPECT_EQ(items[0]->processingStatus(), psNone);

    // The saver has its requests, but has not begun.
    queue.takeNextItem();
    queue.removeRows(0, 1);
    EXPECT_EQ(cancels.size(), 1);

    // A status set after queueing is not the queue's own, so clearing keeps it, while d falls back
    // from queued to psNone.
    items[2]->setProcessingStatus(psFailed, false);
    queue.clear();
    EXPECT_EQ(items[2]->processingStatus(), psFailed);
    EXPECT_EQ(items[3]->processingStatus(), psNone);
}

// The same photo queued twice, as a second Process of a selection does.
TEST_F(QueueModel, AFileQueuedTwiceStaysQueuedUntilItsLastWaitingRowLeaves)
{
    const FileItemList items = makeRawItems("a");
    items[0]->setProcessingStatus(psFailed, false);
    queue.appendItems(items, one, outputNamesFor(items, one));
    queue.appendItems(items, other, outputNamesFor(items, other));

    queue.removeRows(0, 1);
    EXPECT_EQ(items[0]->processingStatus(), psQueued);
    queue.removeRows(0, 1);
    // The status from before the first append comes back, not the psQueued that the second append
    // found.
    EXPECT_EQ(items[0]->processingStatus(), psFailed);

    // Taken out in its work, with the other row still waiting.
    queue.appendItems(items, one, outputNamesFor(items, one));
    queue.appendItems(items, other, outputNamesFor(items, other));
    const ProcessingQueueItemPtr inWork = queue.takeNextItem();
    queue.removeRows(0, 1);
    // Removing the row in work leaves the file's status alone until this call, which must still
    // heed the row that waits.
    queue.unqueueFile(*inWork);
    EXPECT_EQ(items[0]->processingStatus(), psQueued);
    queue.clear();
    EXPECT_EQ(items[0]->processingStatus(), psFailed);
}

// As a second Process of a selection does while the saver is at work on one of its photos.
TEST_F(QueueModel, AFileQueuedAgainInItsWorkShowsItsWorkGoingOn)
{
    const FileItemList items = appendLetters(queue, "a", one);
    queue.takeNextItem();
    items[0]->setProcessingStatus(psProcessing, false);
    items[0]->setAttribute(faProgress, 0.5, false);

    queue.appendItems(items, other, outputNamesFor(items, other));
    EXPECT_EQ(items[0]->processingStatus(), psProcessing);
    EXPECT_THAT(statuses(), ElementsAre(psProcessing, psNone));
    EXPECT_EQ(queue.index(0).data(ProgressRole).toDouble(), 0.5);

    queue.removeRows(1, 1);
    EXPECT_EQ(items[0]->processingStatus(), psProcessing);
}

} // namespace
