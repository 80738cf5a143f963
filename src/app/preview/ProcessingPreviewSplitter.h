#pragma once

#include <QWidget>

#include <optional>

class QSvgWidget;

/// A line with a handle that divides an area between two widgets. They are not its children: they lie below it, in a
/// widget with the same origin. Mouse input beside the handle goes to its parent. GUI thread only.
class ProcessingPreviewSplitter : public QWidget
{
    Q_OBJECT

public:
    ProcessingPreviewSplitter(QWidget* left, QWidget* right, QWidget* parent);

signals:
    /// The widgets were laid out, with the right one starting there.
    void splitterPosChanged(int newPos);
    /// The drag has come that far.
    void splitterMoved(int newPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Drag
    {
        int pressX;
        int handlePosAtPress;
    };

    void layoutLeftAndRightWidgets();
    void updateHandle();

    QWidget* const m_left;
    QWidget* const m_right;
    QSvgWidget* const m_handle;
    int m_handlePos = -1;
    double m_ratio = 0.5;
    bool m_hovered = false;
    std::optional<Drag> m_drag;
};
