/*
 * Pins down which entries the pixmap cache gives up when its pictures cost more than the budget.
 * Pictures leave in the order in which they first came, those off screen before those on it, while
 * an entry without a picture stays. Costs are given as picture heights, and the budget of each
 * test's fresh cache comes to 100 of them.
 */
#include "app/photos/FileBrowserThumbnailPixmapCache.h"

#include <gtest/gtest.h>

namespace {

CFileBrowserThumbnailPixmap costing(int cost)
{
    return {QPixmap(1000, cost), tsHiResDone};
}

class PixmapCache : public testing::Test
{
protected:
    bool has(const char* key) const { return cache.find(key); }

    CFileBrowserThumbnailPixmapCache cache{100 * 1000 * 4};
};

} // namespace

TEST_F(PixmapCache, EvictsThePictureThatCameFirstAndNoBareState)
{
    cache.insert("waiting", {QPixmap(), tsExifPending});
    cache.insert("a", costing(40));
    cache.insert("b", costing(40));
    cache.insert("a", costing(40));
    cache.insert("c", costing(40));

    EXPECT_TRUE(has("waiting") && !has("a") && has("b") && has("c"));
    EXPECT_EQ(cache.totalCost(), 80);
}

TEST_F(PixmapCache, KeepsPicturesOnScreenUpToAFewTimesItsBudget)
{
    cache.insert("gone", costing(40));
    for (const char* key : {"a", "b", "c", "d", "e"}) {
        cache.setOnScreen(key, true);
        cache.insert(key, costing(90));
    }
    EXPECT_TRUE(!has("gone") && !has("a") && has("b") && has("e"));

    for (const char* key : {"c", "d", "e"})
        cache.setOnScreen(key, false);
    // With c, d and e off screen again, b at 90 and f at 10 fill the budget of 100 exactly.
    cache.insert("f", costing(10));
    EXPECT_TRUE(has("b"));
    EXPECT_EQ(cache.totalCost(), 100);
}

TEST_F(PixmapCache, TheOldestEntryMayGrowAtTheCostOfOthers)
{
    cache.insert("a", costing(40));
    cache.insert("b", costing(40));
    cache.insert("a", costing(90));

    EXPECT_TRUE(has("a") && !has("b"));
    EXPECT_EQ(cache.totalCost(), 90);
}

TEST_F(PixmapCache, AnEntryThatLosesItsPictureLosesItsAge)
{
    cache.insert("a", costing(40));
    cache.insert("b", costing(40));
    // A height of 0 makes a null pixmap, so a queues up behind b when its picture returns.
    cache.insert("a", costing(0));
    cache.insert("a", costing(40));
    cache.insert("c", costing(40));
    EXPECT_TRUE(has("a") && !has("b"));

    // A picture dearer than the whole budget is not held, but its state is; the 40 left are those
    // of c.
    const CFileBrowserThumbnailPixmap held = cache.insert("a", costing(101));
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(held.state(), tsHiResDone);
    EXPECT_EQ(cache.totalCost(), 40);
}
