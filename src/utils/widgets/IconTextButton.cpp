/*
 * Measures and paints an icon with a text behind it. contentSize() serves both the size hint and
 * the painting, so that the space asked for and the space drawn in agree. Hover and press states
 * come from the base class as an icon mode.
 */
#include "utils/widgets/IconTextButton.h"

#include "resources/Palette.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace ARVO_Brisav4 {

CIconTextButton::CIconTextButton(QWidget* parent)
    : CBaseButton(parent)
{}

void CIconTextButton::setIconTextStyle(IconTextStyle style)
{
    m_style = style;
    updateGeometry();
    update();
}

void CIconTextButton::setTextIsActive(bool active)
{
    m_textIsActive = active;
    update();
}

void CIconTextButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    updateGeometry();
    update();
}

QSize CIconTextButton::shownIconSize() const
{
    // iconSize() has a value even without an icon, and would reserve empty space.
    return icon().isNull() ? QSize(0, 0) : iconSize();
}

QSize CIconTextButton::contentSize() const
{
    const QSize picture = shownIconSize();
    if (text().isEmpty() || m_style == Filling)
        return picture;
    const QSize line = fontMetrics().size(Qt::TextSingleLine, text());
    // A 16 by 16 icon, a gap of 6 and a text of 50 by 15 give 72 by 16.
    const int gap = picture.isEmpty() ? 0 : m_spacing;
    return {picture.width() + gap + line.width(), std::max(picture.height(), line.height())};
}

QSize CIconTextButton::sizeHint() const
{
    // Style sheets can change the font, so they must apply before the text is measured.
    ensurePolished();
    return contentSize().grownBy(contentsMargins());
}

void CIconTextButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const QIcon::Mode mode = iconMode();
    if (m_style == Filling) {
        icon().paint(&painter, contentsRect(), Qt::AlignCenter, mode, iconState());
        return;
    }
    if (m_style == Framed) {
        QStyleOptionButton option;
        initStyleOption(&option);
        // Only the bevel is drawn; the full control would add its own icon and text.
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    }

    const QRect content = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, contentSize(), contentsRect());
    // The icon takes the left end of the content and the text the right end, which leaves the
    // spacing between them.
    const QRect picture =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, shownIconSize(), content);
    icon().paint(&painter, picture, Qt::AlignCenter, mode, iconState());

    // A disabled button is never lit, as its mode is Disabled.
    const bool lit = m_textIsActive && (mode == QIcon::Active || mode == QIcon::Selected);
    painter.setPen(lit ? Palette::textBright : palette().color(QPalette::ButtonText));
    painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

} // namespace ARVO_Brisav4
