/*
 * Floats small labelled boxes over a target widget: a busy box that can be delayed, a zoom level
 * that goes away by itself and a caption that fades out. The base class finds the target in the
 * parent's coordinates, centres the box horizontally and stops pending timers when it is hidden.
 * The derived classes adapt size, height on the target and timing. No layout ties a box to its
 * target, so its position holds until reposition() runs again.
 */
#include "app/controls/ProgressPainter.h"

#include "app/controls/AnimatedLabel.h"
#include "app/controls/ElidedWidgets.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace ARVO_Brisav4 {
namespace {

constexpr int kBusyHeight = 65;
constexpr auto kBusyDelay = 300ms;

constexpr QSize kZoomSize(100, 41);
constexpr int kZoomOffset = 15;
constexpr int kZoomMargin = 10;
constexpr auto kZoomTime = 1000ms;

constexpr int kCaptionHeight = 36;
constexpr int kCaptionLetters = 36;
constexpr double kCaptionOpacity = 0.79;
constexpr int kCaptionFadeMsecs = 1000;

void setUpSingleShot(QTimer& timer, std::chrono::milliseconds delay, QWidget* widget, void (QWidget::*slot)())
{
    timer.setSingleShot(true);
    timer.setInterval(delay);
    QObject::connect(&timer, &QTimer::timeout, widget, slot);
}

} // namespace

BaseProgressPainter::BaseProgressPainter(QWidget* parent, QWidget* target, const QString& labelObjectName,
                                         bool elidedLabel)
    : QWidget(parent)
    , m_target(target)
    , m_label(elidedLabel ? new ElidedLabel(this) : new QLabel(this))
{
    setObjectName("processingWidget");
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    m_label->setObjectName(labelObjectName);
    m_label->setTextFormat(Qt::PlainText);
    (new QHBoxLayout(this))->addWidget(m_label);
    // During construction this reaches the base class's own setVisible() and stopTimers(), since
    // the derived parts do not exist yet.
    hide();
}

void BaseProgressPainter::setText(const QString& text)
{
    m_label->setText(text.isEmpty() ? QCoreApplication::translate("ProgressPainter", "Processing") : text);
    updateSize();
}

QRect BaseProgressPainter::targetRect() const
{
    if (!m_target)
        return {};
    // Going through global coordinates works whether or not the target lies inside the parent. A
    // target at (500, 300) on the screen, in a parent at (400, 200), gives (100, 100). Without a
    // parent the box is placed in global coordinates.
    const QPoint corner = m_target->mapToGlobal(QPoint());
    return {parentWidget() ? parentWidget()->mapFromGlobal(corner) : corner, m_target->size()};
}

void BaseProgressPainter::moveCentredTo(int y)
{
    const QRect target = targetRect();
    move(target.x() + (target.width() - width()) / 2, y);
    raise();
}

void BaseProgressPainter::reposition(int)
{
    const QRect target = targetRect();
    // Leaves three quarters of the free height above the box: a target 465 high and a box 65 high
    // leave 400, so the box starts 300 below the target's top.
    moveCentredTo(target.y() + (target.height() - height()) / 4 * 3);
}

void BaseProgressPainter::updateSize()
{
    setFixedHeight(kBusyHeight);
    adjustSize();
}

void BaseProgressPainter::setVisible(bool visible)
{
    // show() and hide() both pass through here, so a hide by whatever route also cancels a pending
    // show, which would otherwise bring the box back.
    if (!visible)
        stopTimers();
    QWidget::setVisible(visible);
}

void BaseProgressPainter::paintEvent(QPaintEvent*)
{
    paintStyledBackground(this);
}

void BaseProgressPainter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setText({});
    QWidget::changeEvent(event);
}

ProgressPainter::ProgressPainter(QWidget* parent, QWidget* target)
    : BaseProgressPainter(parent, target, "processLabel", false)
{
    setUpSingleShot(m_showTimer, kBusyDelay, this, &QWidget::show);
    setUpSingleShot(m_hideTimer, kBusyDelay, this, &QWidget::hide);
    layout()->addWidget(AnimatedLabel::createBusyDots(this));
    // Set after the dots are added, so that the size worked out for the text includes them.
    setText({});
}

void ProgressPainter::stopTimers()
{
    m_showTimer.stop();
    m_hideTimer.stop();
}

void ProgressPainter::onStartProgress(bool async)
{
    // A run that starts within 300 ms of a delayed stop keeps the box on screen, without a flicker
    // between the two.
    m_hideTimer.stop();
    updateSize();
    if (async)
        m_showTimer.start();
    else
        show();
}

void ProgressPainter::onStopProgress(bool async)
{
    // A run that stops after 200 ms cancels the delayed show, so its box does not appear at all.
    stopTimers();
    if (async)
        m_hideTimer.start();
    else
        hide();
}

void ProgressPainter::showEvent(QShowEvent* event)
{
    BaseProgressPainter::showEvent(event);
    // The target may have moved during the delay, so the place is worked out when the box appears.
    reposition(0);
}

ZoomPainter::ZoomPainter(QWidget* parent, QWidget* target)
    : BaseProgressPainter(parent, target, "zoomLabel", false)
{
    setObjectName("zoomWidget");
    setUpSingleShot(m_hideTimer, kZoomTime, this, &QWidget::hide);
    label()->setAlignment(Qt::AlignCenter);
    layout()->setContentsMargins({});
    updateSize();
}

void ZoomPainter::showZoom(int percent)
{
    setText(QString("%1 %").arg(percent));
    reposition(kZoomOffset);
    show();
    // Starting a running timer restarts it, so during quick zooming the box stays until 1000 ms
    // after the last step.
    m_hideTimer.start();
}

void ZoomPainter::reposition(int offset)
{
    // With the offset that showZoom() passes, the box lies 15 + 10 = 25 pixels below the target's
    // top.
    moveCentredTo(targetRect().y() + offset + kZoomMargin);
}

void ZoomPainter::updateSize()
{
    setFixedSize(kZoomSize);
}

ComparisonModePainter::ComparisonModePainter(QWidget* parent, QWidget* target)
    : BaseProgressPainter(parent, target, "comparisonModeLabel", true)
{
    setObjectName("comparisonModeWidget");
    setFixedHeight(kCaptionHeight);
    setOpacity(kCaptionOpacity);
    layout()->setContentsMargins({});

    m_fade.setTargetObject(this);
    // Given as a string, so the compiler does not notice when the property is renamed.
    m_fade.setPropertyName("opacity");
    m_fade.setStartValue(kCaptionOpacity);
    m_fade.setEndValue(0.0);
    m_fade.setDuration(kCaptionFadeMsecs);
    connect(&m_fade, &QPropertyAnimation::finished, this, &QWidget::hide);
}

void ComparisonModePainter::showCaption(const QString& text)
{
    // Stopping a fade halfway does not emit finished(), so the new caption is not hidden by the
    // old fade. The opacity has to be reset, since the fade leaves it where it stopped.
    m_fade.stop();
    setOpacity(kCaptionOpacity);
    setText(text);
    reposition(1);
    show();
}

void ComparisonModePainter::startHiding()
{
    m_fade.start();
}

void ComparisonModePainter::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    // The text is fully opaque at the caption's normal opacity: 0.79 gives 255, half of that about
    // 128, and 0 gives 0.
    const long alpha = std::clamp(std::lround(opacity / kCaptionOpacity * 255), 0L, 255L);
    label()->setStyleSheet(QString("color: rgba(255, 255, 255, %1);").arg(alpha));
    update();
}

void ComparisonModePainter::reposition(int offset)
{
    const QRect target = targetRect();
    // Counted from the bottom edge: with a target from 100 to 700, an offset of 1 and a height of
    // 36, the box starts at 663 and ends one pixel short of the edge.
    moveCentredTo(target.y() + target.height() - offset - height());
}

void ComparisonModePainter::updateSize()
{
    adjustSize();
    // Caps the width at 36 times that of an x: with an x of 7 pixels, no caption gets a box wider
    // than 252.
    resize(std::min(width(), kCaptionLetters * fontMetrics().horizontalAdvance('x')), height());
}

void ComparisonModePainter::paintEvent(QPaintEvent*)
{
    paintStyledBackground(this, m_opacity);
}

} // namespace ARVO_Brisav4
