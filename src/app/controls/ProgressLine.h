#pragma once

#include <QPixmap>
#include <QWidget>

/// A thin bar whose fill is a texture of diagonal stripes that its owner can make travel. GUI thread only.
class ProgressLine : public QWidget
{
    Q_OBJECT

public:
    explicit ProgressLine(QWidget* parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double percent);

    void setRunningColors(const QColor& first, const QColor& second, const QColor& third);
    void setPausedColors(const QColor& first, const QColor& second, const QColor& third);
    void setBackgroundColor(const QColor& color);
    /// Chooses between the two sets of colours.
    void setPaused(bool paused);

    /// Moves the stripes one pixel to the left.
    void advanceAnimation();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_runningTexture;
    QPixmap m_pausedTexture;
    QColor m_background = Qt::black;
    bool m_paused = false;
    int m_textureOffset = 0;
    double m_progress = 0;
};
