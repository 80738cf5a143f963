#pragma once

#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace ARVO_Brisav4 {

/// A small overlay that floats over a target widget and lets all input through. It starts hidden. GUI thread only.
class BaseProgressPainter : public QWidget
{
    Q_OBJECT

public:
    BaseProgressPainter(QWidget* parent, QWidget* target, const QString& labelObjectName, bool elidedLabel);

    /// An empty text shows "Processing".
    void setText(const QString& text);

    /// Centres the overlay on the target, three quarters of the way down. Subclasses count the offset from an edge.
    virtual void reposition(int offset);
    virtual void updateSize();
    virtual void stopTimers() {}

    /// Hiding also stops the timers.
    void setVisible(bool visible) override;

protected:
    QLabel* label() const { return m_label; }
    /// In the coordinates of the overlay's parent.
    QRect targetRect() const;
    void moveCentredTo(int y);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> m_target;
    QLabel* m_label;
};

/// The busy indicator. It appears and disappears 300 ms late when asked asynchronously, so short work does not flash
/// it.
class ProgressPainter : public BaseProgressPainter
{
    Q_OBJECT

public:
    ProgressPainter(QWidget* parent, QWidget* target);

    void stopTimers() override;

public slots:
    void onStartProgress(bool async = true);
    void onStopProgress(bool async = true);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer m_showTimer;
    QTimer m_hideTimer;
};

/// Shows the zoom percentage at the top of the target for a second.
class ZoomPainter : public BaseProgressPainter
{
    Q_OBJECT

public:
    ZoomPainter(QWidget* parent, QWidget* target);

    void showZoom(int percent);

    void reposition(int offset) override;
    void updateSize() override;
    void stopTimers() override { m_hideTimer.stop(); }

private:
    QTimer m_hideTimer;
};

/// A caption at the bottom of the target, which fades out.
class ComparisonModePainter : public BaseProgressPainter
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    ComparisonModePainter(QWidget* parent, QWidget* target);

    /// Also ends a fade.
    void showCaption(const QString& text);

    /// Of the background. The text is opaque from 0.79 up and fades with the background below that.
    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

    void reposition(int offset) override;
    void updateSize() override;

public slots:
    void startHiding();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_opacity = -1;
    QPropertyAnimation m_fade;
};

} // namespace ARVO_Brisav4
