#pragma once

#include "app/controls/ThumbnailsView.h"

#include <QTimer>

/// The lightbox grid. A click toggles one photo and keeps the rest of the selection, a click on a header toggles its
/// whole group, and one on the header's left end folds the group. GUI thread only.
class CFileDataModelView : public CThumbnailsView
{
    Q_OBJECT

public:
    enum ViewState { vsIdle = 0, vsScanning = 1, vsScanFinished = 2 };

    explicit CFileDataModelView(QWidget* parent = nullptr);

    ViewState viewState() const { return m_viewState; }
    virtual void setViewState(ViewState state) { m_viewState = state; }
    virtual void resetStateWhenEmpty();

    bool isFilterActive() const { return m_filterActive; }
    void setFilterActive(bool active);
    void setHeaderRowsVisible(bool visible);
    /// Runs updateHeaderSelectionForAll() that much later.
    void startHeaderSelectionTimer(int msec) { m_headerSelectionTimer.start(msec); }

signals:
    /// A receiver that sets the flag keeps the click from changing the selection.
    void itemLeftClick(QRect rVisual, QPoint eventPos, bool& clickWasProcessedInSlot);
    void itemRightClick(QPoint eventPos);
    void itemDoubleClick(QPoint eventPos);
    void clearSelectionRequest();
    void startDragAction();
    void headerToggled();

public slots:
    void onNotifyAboutScanStarted() { setViewState(vsScanning); }
    void onNotifyAboutScanFinished() { setViewState(vsScanFinished); }
    /// Tells each header whether all of its photos are selected.
    void updateHeaderSelectionForAll();

protected:
    virtual void onHoverAt(const QPoint& viewportPos) = 0;
    /// A click while there is no row.
    virtual void onEmptyAreaClicked(const QPoint& viewportPos) = 0;
    /// Paints over the cells.
    virtual void paintViewContent() {}

    int rowCount() const { return model() ? model()->rowCount() : 0; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;

private:
    /// Notes the top left row before the cells move, to scroll back to it once they have settled.
    void holdAnchor();
    void onResizeTimer();
    void handleClick(QMouseEvent* event);
    void handleHeaderClick(const QModelIndex& header, const QPoint& position);
    void selectGroup(const QModelIndex& header);
    QModelIndexList groupItems(const QModelIndex& header) const;
    bool canHoldCursor(const QModelIndex& index) const;
    QModelIndex photoBeside(const QModelIndex& index, int step) const;
    QModelIndex photoInColumn(const QModelIndex& index, int direction) const;

    QPersistentModelIndex m_anchorIndex;
    QPoint m_pressPos;
    bool m_clickWasProcessed = false;
    bool m_doubleClicked = false;
    ViewState m_viewState = vsIdle;
    bool m_filterActive = false;
    QTimer m_resizeTimer;
    QTimer m_headerSelectionTimer;
};
