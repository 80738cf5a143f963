/*
 * Puts a tooltip window with a caption, a line and a settings text near the pointer, and closes it
 * once the pointer leaves a given area or the user clicks, scrolls or changes focus. showTip()
 * reuses the visible tip or builds one, then sets the area, places the tip and shows it. From
 * there an event filter on the whole application closes it, at once or after a short delay through
 * hideSoon().
 */
#include "app/queue/ProcessingQueueItemToolTip.h"

#include "app/queue/ProcessingQueueItemToolTipGenerator.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr auto kHideDelay = 50ms;
constexpr int kMaxWidth = 520;
constexpr QPoint kPointerOffset(16, 16);
/// Added to the tip's size when it has to go to the other side of the pointer.
constexpr QPoint kFlipOffset(4, 24);

QLabel* createRichLabel(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* const label = createNamed<QLabel>(objectName, parent);
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    return label;
}

} // namespace

void ProcessingQueueItemToolTip::showTip(QWidget* widget, const QPoint& globalPos, const QRect& rect, int batchNumber,
                                         const ProcessingConfig& config,
                                         const ExportToApplication::ExportData& exportData)
{
    static QPointer<ProcessingQueueItemToolTip> instance;
    if (!instance || !instance->isVisible()) {
        // A closed tip lives on until the event loop deletes it, so it may still be here, hidden.
        // If it is gone, the QPointer is null and the delete does nothing.
        delete instance;
        instance =
            new ProcessingQueueItemToolTip("<b>" + tr("Processing settings for Batch #%1").arg(batchNumber) + "</b>",
                                           ProcessingQueueItemToolTipGenerator::generate(config, exportData));
    }
    instance->setTipRect(widget, rect);
    instance->placeTip(globalPos);
    instance->showNormal();
}

ProcessingQueueItemToolTip::ProcessingQueueItemToolTip(const QString& caption, const QString& settings)
    : QFrame(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setObjectName("processingQueueItemToolTip");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    // Without tracking, moves over the tip itself would reach eventFilter() only while a button is
    // held.
    setMouseTracking(true);

    auto* const line = createNamed<QFrame>("line", this);
    line->setFrameStyle(QFrame::HLine | int(QFrame::Sunken));

    auto* const layout = new QVBoxLayout(this);
    layout->setSpacing(9);
    layout->setContentsMargins(0, 9, 0, 10);
    layout->addWidget(createRichLabel("captionLabel", caption, this));
    layout->addWidget(line);
    QLabel* const info = createRichLabel("processingInfoLabel", settings, this);
    layout->addWidget(info);
    layout->addStretch();

    // Measured before it wraps, or even short lines would be squeezed into a narrow column.
    ensurePolished();
    const int width = std::min(sizeHint().width(), kMaxWidth);
    info->setWordWrap(true);
    // A hint of 700 gives a width of 520, one of 300 stays 300. The size is fixed now because
    // placeTip() needs it before the tip is first shown.
    setFixedSize(width, layout->totalHeightForWidth(width));

    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::close);
    qApp->installEventFilter(this);
}

void ProcessingQueueItemToolTip::setTipRect(QWidget* widget, const QRect& rect)
{
    ASSERT_X_RETURN(widget || rect.isNull(), "Cannot pass null widget if rect is set");
    m_widget = widget;
    m_rect = rect;
}

void ProcessingQueueItemToolTip::placeTip(const QPoint& globalPos)
{
    QScreen* const ownScreen = m_widget ? m_widget->screen() : QGuiApplication::primaryScreen();
    const QScreen* const screenAtPointer = ownScreen->virtualSiblingAt(globalPos);
    const QRect area = (screenAtPointer ? screenAtPointer : ownScreen)->geometry();

    // With a height of 100, a pointer at y 1000 and a screen ending at 1079, the tip would span
    // 1016 to 1115. Moved up by 124 it spans 892 to 991, above the pointer.
    QRect place(globalPos + kPointerOffset, size());
    if (place.right() > area.right())
        place.translate(-width() - kFlipOffset.x(), 0);
    if (place.bottom() > area.bottom())
        place.translate(0, -height() - kFlipOffset.y());
    move(movedInside(place, area).topLeft());
}

void ProcessingQueueItemToolTip::hideSoon()
{
    // A running timer is left alone, or a stream of mouse moves would keep putting off the
    // closing.
    if (!m_hideTimer.isActive())
        m_hideTimer.start(kHideDelay);
}

bool ProcessingQueueItemToolTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        // The object outlives close() until its deferred deletion, so the filter goes first to
        // keep later events from coming back here.
        qApp->removeEventFilter(this);
        close();
        break;
    case QEvent::Leave:
        hideSoon();
        break;
    case QEvent::MouseMove:
        // Moves over the tip count as well as those over the widget, so the position is taken
        // globally and mapped into the widget. With a null rect, moves do not hide the tip.
        if (m_widget && !m_rect.isNull() && (watched == m_widget || watched == this)) {
            const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (!m_rect.contains(m_widget->mapFromGlobal(pointer)))
                hideSoon();
        }
        break;
    default:
        break;
    }
    return false;
}
