#pragma once

#include <QFrame>

/// A frame that tells when the pointer enters and leaves it.
class HoveredFrame : public QFrame
{
    Q_OBJECT

public:
    explicit HoveredFrame(QWidget* parent = nullptr);

signals:
    void hoverEnter();
    void hoverLeave();

protected:
    bool event(QEvent* event) override;
};
