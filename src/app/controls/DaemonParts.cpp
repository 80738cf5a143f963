/*
 * Supplies the building blocks of the daemon dialogs: a frame with a logo, a countdown ring, a
 * ring that says the work is done, and a clickable link. The setters of the countdown only store a
 * value and request a repaint; the painting then derives the arc and the text from what is stored.
 * Both rings share the helpers that draw the track and shrink the text to fit inside it.
 */
#include "app/controls/DaemonParts.h"

#include "resources/Palette.h"
#include "utils/core/LanguageManager.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QSvgWidget>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kRingWidth = 5;
// QPainter measures angles in sixteenths of a degree, counterclockwise from three o'clock, so
// twelve o'clock is at 90 degrees.
constexpr int kFullCircle = 360 * 16;
constexpr int kTwelveOClock = 90 * 16;

/// Draws the track of a ring and returns its square.
QRect drawTrack(QPainter& painter, const QRect& area)
{
    // The pen straddles the outline, so the square must be smaller than the area or the ring would
    // be clipped. In an area of 100 by 100 the square is 90 wide, leaving 5 pixels a side, of
    // which the stroke takes 2.5.
    const int side = std::min(area.width(), area.height()) - 2 * kRingWidth;
    const QRect square = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::hairline, kRingWidth));
    painter.drawEllipse(square);
    return square;
}

// The lower limit for shrinking: a text that is still too wide at this size is drawn as it is.
constexpr qsizetype kSmallestPoints = 7;

/// As at 96 dots per inch, since the ring around the text is measured in pixels.
void setPointSize(QPainter& painter, qsizetype points)
{
    QFont font = painter.font();
    // A point is 1/72 inch, so 9 points become 9 * 96 / 72 = 12 pixels whatever the screen's
    // density.
    font.setPixelSize(qRound(std::max(points, kSmallestPoints) * 96 / 72.0));
    painter.setFont(font);
}

/// At most `points`, and small enough for the text to fit the width: the glyphs of some scripts are twice as wide.
void setPointSizeToFit(QPainter& painter, const QString& text, int width, qsizetype points)
{
    setPointSize(painter, points);
    // Measures again after each step, one point at a time, because glyph widths do not scale
    // evenly with the size.
    while (points > kSmallestPoints && painter.fontMetrics().horizontalAdvance(text) > width)
        setPointSize(painter, --points);
}

} // namespace

// The returned column already holds the logo; callers add their content below it. It belongs to
// the frame, which belongs to the dialog.
QVBoxLayout* createDaemonFrame(QWidget* dialog)
{
    auto* frame = createNamed<QWidget>("wRoundedFrame", dialog);
    createColumn(dialog)->addWidget(frame);

    auto* column = createColumn(frame);
    column->addSpacing(12);
    column->addWidget(createSvgWidget("wHeader", ":/icons/dialogs/logo-header.svg", frame), 0, Qt::AlignCenter);
    column->addSpacing(12);
    return column;
}

void CircularProgressWidget::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void CircularProgressWidget::setRemainingSeconds(int seconds)
{
    // A countdown that has run over shows 00:00, and text() never has to format a negative number.
    m_remainingSeconds = std::max(seconds, 0);
    update();
}

void CircularProgressWidget::setPaused(bool paused)
{
    // The remaining time is kept, so the countdown text returns when the pause ends.
    m_paused = paused;
    update();
}

QString CircularProgressWidget::text() const
{
    if (m_paused)
        return tr("In pause");
    // The hours appear only when there are some: 125 seconds read 02:05, and 3725 seconds read
    // 01:02:05.
    const int hours = m_remainingSeconds / 3600;
    const QString minutes = QString::asprintf("%02d:%02d", m_remainingSeconds / 60 % 60, m_remainingSeconds % 60);
    return hours > 0 ? QString::asprintf("%02d:", hours) + minutes : minutes;
}

void CircularProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect square = drawTrack(painter, rect());
    painter.setPen(QPen(Palette::accentRing, kRingWidth, Qt::SolidLine, Qt::RoundCap));
    // Shows what is left, for a progress from 0 to 1. A negative span runs clockwise: at 0.25 it
    // is -0.75 of the circle, 270 degrees from twelve round to nine o'clock. The arc is full at 0
    // and gone at 1.
    painter.drawArc(square, kTwelveOClock, static_cast<int>((m_progress - 1) * kFullCircle));

    const QString centre = text();
    const QRect inside = square.adjusted(2 * kRingWidth, 0, -2 * kRingWidth, 0);
    // Longer texts start smaller: the 5 characters of 02:05 at 16 points, the 8 of 01:02:05 at 13.
    // A long translation of the pause text can push this below the minimum, which setPointSize()
    // then enforces.
    setPointSizeToFit(painter, centre, inside.width(), 21 - centre.size());
    painter.setPen(Palette::textBright);
    painter.drawText(inside, Qt::AlignCenter, centre);
}

void DoneWidget::paintEvent(QPaintEvent*)
{
    constexpr int markSize = 10;
    constexpr int gap = 8;

    QPainter painter(this);
    const QRect square = drawTrack(painter, rect());
    const QString text = tr("Done");
    // The check mark and its gap share the line with the text, so their width comes off first: a
    // square of 100 leaves 100 - 20 - 10 - 8 = 62 pixels.
    setPointSizeToFit(painter, text, square.width() - 4 * kRingWidth - markSize - gap, 14);
    // Measured after the font is settled. Mark and text are centred as one block, the mark at its
    // left end and the text at its right, which leaves the gap between them.
    const QSize size(markSize + gap + painter.fontMetrics().horizontalAdvance(text), square.height());
    const QRect line = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, square);

    QIcon(":/icons/daemonWidget/icon_check.svg")
        .paint(&painter, QRect(line.left(), line.center().y() - markSize / 2, markSize, markSize));
    painter.setPen(Palette::accentRing);
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, text);
}

FullViewWidget::FullViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto* label = createNamed<QLabel>("fullViewLabel", this);
    // Run once now and again at each change of language. The label is the context of the
    // connection, so the lambda is never called after the label is gone.
    const auto retranslate = [label] { label->setText(tr("Full view")); };
    retranslate();
    connect(&CLanguageManager::instance(), &CLanguageManager::languageChanged, label, retranslate);

    auto* row = createRow(this, {}, 6);
    row->addWidget(createSvgWidget("fullViewIcon", ":/icons/daemonWidget/external-link.svg", this));
    row->addWidget(label);
}

// The press is not passed on, or the window would take it for the start of a drag.
void FullViewWidget::mousePressEvent(QMouseEvent*)
{
    emit mouseClicked();
}
