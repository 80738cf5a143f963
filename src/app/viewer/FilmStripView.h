#pragma once

#include "app/controls/ThumbnailsView.h"

#include <QTimer>

/// The list inside a film strip: one row without scroll bars, which scrolls with the wheel and, by itself, while the
/// pointer rests near one of its ends. The user moves its current index but never its selection. GUI thread only.
class CFilmStripView : public CThumbnailsView
{
    Q_OBJECT

public:
    explicit CFilmStripView(QWidget* parent = nullptr);

    void setSideMargins(int margin) { setViewportMargins(margin, 0, margin, 0); }

signals:
    /// `selRegClicked`: the click hit the selection square, and the current index has not moved.
    void clicked(const QModelIndex& idx, bool selRegClicked);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onAppStateChanged(Qt::ApplicationState state);
    void armAutoScroll();
    void doAdvancedScrolling();

    QTimer m_autoScrollTimer;
    /// As a fraction of the width.
    double m_pointerPosition = -1;
    bool m_pointerInside = false;
    /// Edge scrolling would undo what the wheel did, so it waits until the pointer has left the edge.
    bool m_wheelUsed = false;
};
