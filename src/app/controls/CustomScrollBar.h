#pragma once

#include <QScrollBar>

/// A flat vertical scroll bar that paints itself; its handle lightens under the pointer. GUI thread only.
class CustomScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CustomScrollBar(QWidget* parent = nullptr);

    bool event(QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect handleRect() const;
    void updateHoverState();
    void setHovered(bool hovered);

    bool m_hovered = false;
};
