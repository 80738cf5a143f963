/*
 * Paints a rounded background and over it a fill as wide as the progress, textured with a small
 * repeating tile of diagonal stripes. There is one tile for the running and one for the paused
 * state. A change of progress also moves the stripes, and the owner can call advanceAnimation() to
 * move them while the progress stands still.
 */
#include "app/controls/ProgressLine.h"

#include <QImage>
#include <QPainter>

#include <array>

namespace {

constexpr int kTileWidth = 6;
constexpr int kBarHeight = 4;
constexpr double kRadius = kBarHeight / 2.0;

QPixmap stripeTexture(const QColor& first, const QColor& second, const QColor& third)
{
    // Each row starts one entry further on, which slants the stripes: row 0 begins first, first,
    // second and row 1 first, second, third. The index wraps at the tile width, so tiles side by
    // side join without a seam.
    const std::array<QColor, kTileWidth> diagonals{first, first, second, third, third, second};
    QImage tile(kTileWidth, kBarHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kBarHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x)
            tile.setPixelColor(x, y, diagonals[(x + y) % kTileWidth]);
    }
    return QPixmap::fromImage(tile);
}

} // namespace

ProgressLine::ProgressLine(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kBarHeight);
}

void ProgressLine::setProgress(double percent)
{
    // A repeated value must not move the stripes.
    if (qFuzzyCompare(percent, m_progress))
        return;
    m_progress = percent;
    advanceAnimation();
}

void ProgressLine::setRunningColors(const QColor& first, const QColor& second, const QColor& third)
{
    m_runningTexture = stripeTexture(first, second, third);
    update();
}

void ProgressLine::setPausedColors(const QColor& first, const QColor& second, const QColor& third)
{
    m_pausedTexture = stripeTexture(first, second, third);
    update();
}

void ProgressLine::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void ProgressLine::setPaused(bool paused)
{
    m_paused = paused;
    update();
}

void ProgressLine::advanceAnimation()
{
    if (--m_textureOffset < -kTileWidth)
        m_textureOffset = 0;
    update();
}

void ProgressLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(0, 0, width(), kBarHeight), kRadius, kRadius);

    // At 50 percent, a bar 300 wide is filled for 150 pixels. At 0.3 percent it would be 0.9,
    // which is not drawn.
    const double fillWidth = m_progress / 100 * width();
    if (fillWidth > 1) {
        painter.setBrush(m_paused ? m_pausedTexture : m_runningTexture);
        // Shifting the origin moves the texture while the outline of the fill stays put.
        painter.setBrushOrigin(m_textureOffset, 0);
        painter.drawRoundedRect(QRectF(0, 0, fillWidth, kBarHeight), kRadius, kRadius);
    }
}
