#pragma once

#include <QListView>

/// The list of the queue page. It reports what the pointer does, in viewport coordinates, and leaves the meaning to
/// ProcessingQueueModelController. GUI thread only.
class ProcessingQueueView : public QListView
{
    Q_OBJECT

public:
    explicit ProcessingQueueView(QWidget* parent = nullptr);

    /// Never a row of a collapsed batch.
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    /// Comes on the press, before the selection changes.
    void leftClickOnItem(const QPoint& point, const QModelIndex& index);
    void mouseMoveOnItem(const QPoint& point, const QModelIndex& index);
    /// An invalid index means that the dragged rows would land nowhere.
    void aboutToDropAbove(const QModelIndex& index);
    void aboutToDropBelow(const QModelIndex& index);
    void queueShown();
    void resized();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QModelIndex indexNear(const QPoint& position) const;
    void dragStack(const QModelIndexList& indexes);

    QPoint m_lastMousePosition;
};
