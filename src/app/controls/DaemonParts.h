#pragma once

#include <QWidget>

class QVBoxLayout;

// The parts of the background mode's windows. GUI thread only.

/// Fills a translucent dialog with the rounded frame and the logo, and returns the column below the logo.
QVBoxLayout* createDaemonFrame(QWidget* dialog);

/// A ring that shrinks as the run goes on, around the remaining time.
class CircularProgressWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// The fraction that is done, 0 to 1.
    void setProgress(double progress);
    void setRemainingSeconds(int seconds);
    void setPaused(bool paused);

    /// "In pause", or the time as [HH:]MM:SS.
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_progress = 0;
    int m_remainingSeconds = 0;
    bool m_paused = false;
};

/// A check mark and "Done" in an empty ring.
class DoneWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The "Full view" link.
class FullViewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FullViewWidget(QWidget* parent = nullptr);

signals:
    void mouseClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
