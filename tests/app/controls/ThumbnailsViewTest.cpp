/*
 * Checks which rows the view reports to its model as coming into or going out of sight. The view
 * reports through setData() with a bool, and the recording model keeps these calls as "+3" or
 * "-0". Each step scrolls, hides or swaps something, then compares the reports made since the
 * previous step.
 */
#include "app/controls/ThumbnailsView.h"

#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

struct RecordingModel : QStandardItemModel
{
    RecordingModel()
        : QStandardItemModel(1000, 1)
    {}

    QVariant data(const QModelIndex&, int role) const override
    {
        return role == Qt::SizeHintRole ? QVariant(QSize(80, 80)) : QVariant();
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        EXPECT_EQ(role, 283);
        reports << (value.toBool() ? "+" : "-") + QString::number(index.row());
        return true;
    }

    QStringList reports;
};

/// Cells of 80 pixels, 20 apart, so the corner of the viewport starts in a gap.
struct ThumbnailsView : testing::Test
{
    ThumbnailsView()
    {
        view.setSpacing(10);
        view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(250, 150);
        view.setModel(&model);
    }

    QString reportsOfAPaint()
    {
        // grab() paints at once, without the event loop. The exchange empties the list, so the
        // next call returns only what is new.
        view.grab();
        return std::exchange(model.reports, {}).join(' ');
    }

    // Declared before the view and therefore destroyed after it, so the view never outlives its
    // model.
    RecordingModel model;
    CThumbnailsView view;
};

} // namespace

TEST_F(ThumbnailsView, ReportsWhatAStripScrollsInAndOut)
{
    view.show();
    EXPECT_EQ(reportsOfAPaint(), "+0 +1 +2");
    EXPECT_EQ(reportsOfAPaint(), "");
    // Row 0 ends at pixel 90 and row 3 starts at 310, so a viewport 250 wide that starts at 95 has
    // lost the one and reached the other.
    view.horizontalScrollBar()->setValue(95);
    EXPECT_EQ(reportsOfAPaint(), "-0 +3");
    view.hide();
    EXPECT_EQ(model.reports.join(' '), "-1 -2 -3");
}

TEST_F(ThumbnailsView, ReportsAGridPastHiddenRowsAndWithdrawsFromAnOldModel)
{
    view.setWrapping(true);
    view.setRowHidden(1, true);
    view.show();
    // Two cells fit across and two down. Row 1 is hidden and takes no cell, so row 4 moves up into
    // view.
    EXPECT_EQ(reportsOfAPaint(), "+0 +2 +3 +4");

    view.scrollTo(model.index(501, 0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(reportsOfAPaint(), "-0 -2 -3 -4 +501 +502 +503 +504");
    view.setModel(nullptr);
    EXPECT_EQ(reportsOfAPaint(), "-501 -502 -503 -504");
}
