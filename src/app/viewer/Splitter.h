#pragma once

#include <QSplitter>

class QGraphicsView;

/// Paints two views of its own size, the one left of its handle and the other right of it. Its two panes are empty
/// and only take the mouse. GUI thread only.
class Splitter : public QSplitter
{
    Q_OBJECT

public:
    /// The views must outlive every paint.
    Splitter(QGraphicsView* beforeView, QGraphicsView* afterView, QWidget* parent);

    QWidget* beforePane() const { return widget(0); }
    QWidget* afterPane() const { return widget(1); }
    /// The first column of the after picture.
    int splitPosition() const;

signals:
    // The left button, on the line or on its grip. Every press is followed by a release.
    void handleMousePress();
    void handleMouseRelease();

protected:
    QSplitterHandle* createHandle() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QGraphicsView* m_beforeView;
    QGraphicsView* m_afterView;
};
