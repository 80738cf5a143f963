#pragma once

#include <QListView>
#include <QPersistentModelIndex>

/// A list view that tells its model which rows are on screen, so that it can fetch just those thumbnails.
/// It writes true or false under VisibilityRole, hidden rows first, with the model's signals blocked. GUI thread only.
class CThumbnailsView : public QListView
{
    Q_OBJECT

public:
    static constexpr int VisibilityRole = 283;

    explicit CThumbnailsView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

protected:
    /// Runs at every paint; a subclass that paints by itself calls it too.
    void updateVisibleItems();

    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using Indexes = QList<QPersistentModelIndex>;

    QModelIndex indexOfRow(int row) const;
    int firstRowInView() const;
    Indexes visibleIndexes() const;
    void setVisibleIndexes(Indexes indexes);
    void notifyAboutVisibilityChanges(const Indexes& indexes, bool visible);

    Indexes m_visibleIndexes;
};
