#include "utils/widgets/KTBaseDialog.h"

#include "utils/widgets/WidgetUtils.h"

#include <QLayout>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace ARVO_Brisav4 {
namespace {

constexpr double kLargestShareOfScreen = 0.85;

Qt::WindowFlags framelessFlags(Qt::WindowFlags flags)
{
    return (flags | Qt::FramelessWindowHint) & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
}

/// While an X11 window manager adopts a frameless window, Qt can be left believing that it lies at the screen's
/// origin, which misplaces its menus and balloons. Asking for the position again, once it is up, sets that right.
class PositionKeeper : public QObject
{
public:
    explicit PositionKeeper(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move && !event->spontaneous())
            m_requested = m_window->pos();
        else if (event->type() == QEvent::Show)
            m_justShown = true;
        else if (event->type() == QEvent::WindowActivate && std::exchange(m_justShown, false))
            restore();
        return false;
    }

private:
    void restore()
    {
        QWindow* handle = m_window->windowHandle();
        if (handle && handle->position().isNull() && !m_requested.isNull())
            handle->setPosition(m_requested);
    }

    QWidget* m_window;
    QPoint m_requested;
    bool m_justShown = false;
};

} // namespace

CKTBaseDialog::CKTBaseDialog(QWidget* parent, Qt::WindowFlags flags, bool translucent)
    : QDialog(parent, framelessFlags(flags))
{
    new PositionKeeper(this);
    if (translucent)
        makeTranslucent(this);
}

void CKTBaseDialog::showEvent(QShowEvent* event)
{
    // A height other than the one granted last is a new wish of the subclass.
    if (height() != m_grantedHeight)
        m_wantedHeight = height();
    QDialog::showEvent(event);
    updateHeight();
    m_firstTimeShown = false;
}

// Content that cannot give way, as widgets of fixed size, takes more than the share, up to the whole screen: squeezed
// into less, its widgets were cut off and laid over each other.
void CKTBaseDialog::updateHeight()
{
    const QRect screen = widgetScreenGeometry(this);
    const int least = layout() ? layout()->totalMinimumSize().height() : 0;
    const int most =
        std::min(screen.height(), std::max(static_cast<int>(screen.height() * kLargestShareOfScreen), least));
    m_grantedHeight = std::min(m_wantedHeight, most);
    setFixedHeight(m_grantedHeight);
    if (isWindow() && (m_grantedHeight < m_wantedHeight || !screen.contains(geometry())))
        move(movedInside(geometry().translated(0, (m_wantedHeight - m_grantedHeight) / 2), screen).topLeft());
}

void CKTBaseDialog::mousePressEvent(QMouseEvent* event)
{
    const QRect header(0, 0, width(), m_headerHeight > 0 ? m_headerHeight : height());
    if (event->button() == Qt::LeftButton && header.contains(event->position().toPoint()))
        m_dragOffset = event->globalPosition().toPoint() - pos();
    else
        QDialog::mousePressEvent(event);
}

void CKTBaseDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!event->buttons().testFlag(Qt::LeftButton))
        m_dragOffset.reset();
    if (m_dragOffset)
        move(event->globalPosition().toPoint() - *m_dragOffset);
    else
        QDialog::mouseMoveEvent(event);
}

void CKTBaseDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}

} // namespace ARVO_Brisav4
