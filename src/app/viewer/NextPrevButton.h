#pragma once

#include <QPointer>
#include <QWidget>

/// A dark band with an arrow, over the left or right edge of a sibling, that shows while the pointer is on it. Being
/// hidden at other times, it watches the application's events for the pointer. GUI thread only.
class CNextPrevButton : public QWidget
{
    Q_OBJECT

public:
    CNextPrevButton(bool isNext, QWidget* target, QWidget* parent);

    /// To be called when the target's geometry has changed.
    void placeOnTarget();

public slots:
    void stayHidden() { setAvailable(false); }
    void stayVisible() { setAvailable(true); }
    /// Whether the band may show at all.
    void setAvailable(bool available);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(bool hovered);

    QPointer<QWidget> m_target;
    const bool m_isNext;
    bool m_hovered = false;
    bool m_available = true;
};

class CNextButton : public CNextPrevButton
{
public:
    CNextButton(QWidget* target, QWidget* parent)
        : CNextPrevButton(true, target, parent)
    {}
};

class CPrevButton : public CNextPrevButton
{
public:
    CPrevButton(QWidget* target, QWidget* parent)
        : CNextPrevButton(false, target, parent)
    {}
};
