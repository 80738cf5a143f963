#pragma once

#include <QWidget>

/// A dark strip between two separator lines.
class CQueueBrowserToolBar : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    void hideBottomLine();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_drawBottomLine = true;
};
