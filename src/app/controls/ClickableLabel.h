#pragma once

#include <QLabel>

class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    /// At the press of the left button.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
