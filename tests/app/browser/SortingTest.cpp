/*
 * Checks how photos are ordered, grouped under headers and filtered, first through the whole
 * lightbox and at the end on the proxy alone. Each expectation is one line of text, with a group's
 * header in brackets before its photos. The film strip has to show the same photos in the same
 * order without headers. The last test makes random insertions and removals, then compares the
 * rows with those of a rebuild.
 */
#include "LightboxFixture.h"

#include "app/browser/FileDataModelProxy.h"
#include "app/browser/FileDataModelProxyFilter.h"

#include <QRandomGenerator>
#include <QStandardItemModel>

using Mode = Utils::ImageSortingMode;
using Sorting = LightboxFixture;

TEST_F(Sorting, OrdersAndGroupsInEveryMode)
{
    // The values sit on the borders of the groups: a and c are the first and last second of day
    // 18, and 399, 400, 1600 and 1601 lie on either side of the ISO limits.
    add({{"c", "18 23:59:59", 1600},
         {"a", "18 00:00:00", 400},
         {"e", "17 12:00:00", 399},
         {"b", "18 08:00:00", 1601},
         {"d", "18 08:00:00", 800}});
    // Photos b and d have the same time, so they go by name against the chosen order: d before b
    // when ascending, b before d when descending.
    EXPECT_EQ(rows(), "[17] e [18] a d b c");
    EXPECT_EQ(row(0).data().toString(), "Friday, 17 May 2024");
    // Each new sorting moves b to another row, and the selection has to go with it.
    lightbox->select(true, index("b"));
    check(lightbox->filmStripModel());

    // Each case starts from the sorting that the one before it left, and the last returns to where
    // the test began. Sorting by name gives no headers.
    const std::tuple<Mode, bool, QString> cases[] = {
        {Mode::Date, true, "[18] c b d a [17] e"},
        {Mode::Iso, false, "[<400] e [400-1600] a d c [>1600] b"},
        {Mode::Name, false, "a b c d e"},
        {Mode::Name, true, "e d c b a"},
        {Mode::Iso, true, "[>1600] b [400-1600] c d a [<400] e"},
        {Mode::Date, false, "[17] e [18] a d b c"},
    };
    // Taken by value, since the expected text is cut down below.
    for (auto [mode, descending, expected] : cases) {
        lightbox->onImageSortingTypeChanged(mode);
        // The slot takes true for ascending, hence the negation.
        lightbox->onImageSortingOrderChanged(!descending);
        EXPECT_EQ(rows(), expected);
        // Strips each header with the space after it: "[17] e [18] a" becomes "e a".
        EXPECT_EQ(rows(lightbox->filmStripModel()), expected.remove(QRegularExpression(R"(\[.*?\] )")));
        EXPECT_EQ(selection(), "b");
    }
}

TEST_F(Sorting, ABurstWithinOneSecondGoesByItsFractionsOfASecond)
{
    // Photos of one second go by their names against the chosen order: a burst came out backwards.
    add({{"b", "18 08:00:00.55"}, {"c", "18 08:00:00.9"}, {"a", "18 08:00:00.1"}, {"d", "18 08:00:01"}});
    // By name against the order, the first second would read c b a. The fractions .1, .55 and .9
    // decide before the names do.
    EXPECT_EQ(rows(), "[18] a b c d");
    lightbox->onImageSortingOrderChanged(false);
    EXPECT_EQ(rows(), "[18] d c b a");
}

TEST_F(Sorting, PhotosAddedInNameOrderBringNoHeader)
{
    lightbox->applyImageSorting(Mode::Name, false);
    add({{"b", "17 10:00:00"}, {"c", "16 10:00:00"}, {"a", "18 10:00:00"}});
    EXPECT_EQ(rows(), "a b c");

    // The entry moves from the front to the end as soon as its name changes. make() first creates
    // the file that the new path names.
    lightbox->fileModel()->renameEntryBySourcePath(item("a")->sourcePath(), make({"z"}));
    EXPECT_EQ(rows(), "b c z");
}

TEST_F(Sorting, FiltersByStatusAndDropsEmptyGroups)
{
    using namespace QueueBrowser;
    add({{"new", "16 10:00:00"}, {"failed", "17 10:00:00"}, {"queued", "17 11:00:00"}, {"done", "18 10:00:00"}});
    item("failed")->setProcessingStatus(psFailed, true);
    item("queued")->setProcessingStatus(psQueued, true);
    process("done");
    EXPECT_EQ(rows(), "[16] new [17] failed queued [18] done");

    // A filter that is set also selects what it shows. The empty filter in the last case shows all
    // photos again but leaves the selection at the queued one.
    const std::tuple<FilterTypes, QString, QString> cases[] = {
        {Processed, "[18] done", "done"},
        {Unprocessed | Processed, "[16] new [17] failed [18] done", "new failed done"},
        {AwaitingProcessing, "[17] queued", "queued"},
        {{}, "[16] new [17] failed queued [18] done", "queued"},
    };
    for (const auto& [filter, shown, selected] : cases) {
        const QSignalSpy changes(lightbox, &CLocalDriveController::selectionChanged);
        lightbox->setFilter(filter);
        // Setting the same filter again must change nothing: the spy below counts one signal for
        // the two calls.
        lightbox->setFilter(filter);
        EXPECT_EQ(rows(), shown);
        EXPECT_EQ(selection(), selected);
        EXPECT_EQ(changes.size(), 1);
        // The item count leaves out headers, just as the film strip does.
        EXPECT_EQ(lightbox->filmStripModel()->rowCount(), lightbox->itemCount());
    }

    lightbox->setFilter(AwaitingProcessing);
    item("new")->setProcessingStatus(psQueued, true);
    EXPECT_EQ(rows(), "[16] new [17] queued");
    // A photo that comes into view under the filter by its new status joins the selection as well.
    EXPECT_EQ(selection(), "new queued");

    // The failed photo of day 17 remains in the model, hidden by the filter. Its day must lose the
    // header along with the queued photo, the last one shown there.
    lightbox->removeSelectedItems();
    EXPECT_EQ(rows(), "") << "a header stayed for a photo that the filter hides";
}

// The proxy handles single changes by one path and a full rebuild by another, and both must lead
// to the same rows. The steps are random, but the result to compare with comes from the proxy
// itself.
TEST_F(Sorting, RowByRowChangesEndAsARebuildWould)
{
    QStandardItemModel source(0, 1);
    CFileDataModelProxy proxy;
    check(&proxy);
    proxy.setSourceModel(&source);
    const auto texts = [&] {
        QStringList all;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, 0);
            const QModelIndex mapped = proxy.mapToSource(index);
            // A header has no row in the source, so its mapping is invalid and its text is taken
            // from the proxy. Photos must map to the source and back to the same index.
            all.append(mapped.isValid() ? mapped.data().toString() : nameOf(index));
            EXPECT_TRUE(!mapped.isValid() || proxy.mapFromSource(mapped) == index);
        }
        return all;
    };

    // A fixed seed gives the same steps on every run, so a failure can be repeated.
    QRandomGenerator random(1);
    for (const Mode mode : {Mode::Date, Mode::Iso}) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            // A static call that is not made on this proxy; the rebuild() after it lets the proxy
            // start from the new parameters with no rows.
            CFileDataModelProxy::setSortParameters(mode, order);
            source.setRowCount(0);
            proxy.rebuild();
            for (int step = 0; step < 60; ++step) {
                auto* photo = new QStandardItem(QString::number(step));
                // Steps 0, 9, 18 and so on stay without a date, so photos that have none are
                // sorted and grouped too.
                if (step % 9 != 0)
                    photo->setData(QDateTime({2024, 5, random.bounded(1, 9)}, {random.bounded(3), 0}), DisplayDateRole);
                // Gives 0, 400 and so on up to 2000, which reaches all three ISO groups and brings
                // many equal values.
                photo->setData(400 * random.bounded(6), IsoRole);
                source.insertRow(random.bounded(source.rowCount() + 1), photo);
                // After every fifth insertion three neighbouring rows go. At step 4 there are five
                // rows, so the first one removed is 0, 1 or 2 and the three fit. A round ends with
                // 60 - 36 = 24 photos.
                if (step % 5 == 4)
                    source.removeRows(random.bounded(source.rowCount() - 2), 3);
            }
            // Has to be read before rebuild(), which replaces the rows under test.
            const QStringList incremental = texts();
            proxy.rebuild();
            EXPECT_EQ(incremental, texts());
        }
    }
}
