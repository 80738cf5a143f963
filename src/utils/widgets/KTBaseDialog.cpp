#include "utils/widgets/KTBaseDialog.h"

#include "utils/widgets/WidgetUtils.h"

#include <QMouseEvent>

#include <algorithm>

namespace ARVO_Brisav4 {
namespace {

constexpr double kLargestShareOfScreen = 0.85;

Qt::WindowFlags framelessFlags(Qt::WindowFlags flags)
{
    return (flags | Qt::FramelessWindowHint) & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
}

} // namespace

CKTBaseDialog::CKTBaseDialog(QWidget* parent, Qt::WindowFlags flags, bool translucent)
    : QDialog(parent, framelessFlags(flags))
{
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

void CKTBaseDialog::updateHeight()
{
    const QRect screen = widgetScreenGeometry(this);
    m_grantedHeight = std::min(m_wantedHeight, static_cast<int>(screen.height() * kLargestShareOfScreen));
    setFixedHeight(m_grantedHeight);
    if (m_grantedHeight < m_wantedHeight && isWindow())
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
