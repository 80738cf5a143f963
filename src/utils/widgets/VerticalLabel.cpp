/*
 * Measures and paints a line of text turned by 270 degrees, with the same margins in both.
 */
#include "utils/widgets/VerticalLabel.h"

#include <QPainter>

namespace ARVO_Brisav4 {

CVerticalLabel::CVerticalLabel(QWidget* parent)
    : QLabel(parent)
{}

void CVerticalLabel::setLeftMargin(int margin)
{
    m_leftMargin = margin;
    updateGeometry();
    update();
}

void CVerticalLabel::setTopMargin(int margin)
{
    m_topMargin = margin;
    updateGeometry();
    update();
}

QSize CVerticalLabel::sizeHint() const
{
    ensurePolished();
    // Measured as read, then turned: text of 60 by 12 with margins 5 and 2 needs 14 by 65.
    return (fontMetrics().size(Qt::TextSingleLine, text()) + QSize(m_leftMargin, m_topMargin)).transposed();
}

void CVerticalLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // From the bottom left corner, the turned x axis runs up and y to the right.
    painter.translate(0, height());
    painter.rotate(270);
    const QRect line = rect().transposed().adjusted(m_leftMargin, m_topMargin, 0, 0);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

} // namespace ARVO_Brisav4
