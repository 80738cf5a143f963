/*
 * Paints buttons, combo boxes and labels whose text is shortened to the room they have. Just the
 * painted copy is shortened, so text() still returns the whole. The button and the combo box
 * change the text in a style option and let the style draw it, while the two text widgets share
 * drawElidedText().
 */
#include "app/controls/ElidedWidgets.h"

#include "utils/widgets/WidgetUtils.h"

#include <QFontMetricsF>
#include <QStyleOption>
#include <QStylePainter>
#include <QtMath>

namespace {

constexpr int kWidestButton = 270;
constexpr int kButtonIconGap = 4;

void drawElidedText(QWidget* widget, const QString& text, Qt::TextElideMode mode, Qt::Alignment alignment,
                    QPalette::ColorRole role)
{
    QPainter painter(widget);
    painter.setPen(widget->palette().color(role));
    painter.drawText(widget->rect(), alignment | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, mode, widget->width()));
}

} // namespace

ElidePushButton::ElidePushButton(QWidget* parent)
    : QPushButton(parent)
{}

QSize ElidePushButton::sizeHint() const
{
    return QPushButton::sizeHint().boundedTo({kWidestButton, QWIDGETSIZE_MAX});
}

void ElidePushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // Compared with the base class's hint, as this class's own stops at 270: a text that needs 340
    // would seem to fit a button 270 wide.
    if (width() < QPushButton::sizeHint().width()) {
        const int contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
        // Contents 250 wide with an icon of 16 leave 250 - (16 + 4) = 230 for the text.
        const int room = contents - (icon().isNull() ? 0 : iconSize().width() + kButtonIconGap);
        option.text = option.fontMetrics.elidedText(option.text, Qt::ElideMiddle, room, Qt::TextShowMnemonic);
    }
    QStylePainter(this).drawControl(QStyle::CE_PushButton, option);
}

ElidedComboBox::ElidedComboBox(QWidget* parent)
    : QComboBox(parent)
{}

void ElidedComboBox::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void ElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));

    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The edit field leaves out the arrow, which the text must not run under.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = painter.fontMetrics().elidedText(option.currentText, m_elideMode, field.width());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

ElidedTextWidget::ElidedTextWidget(QWidget* parent)
    : QWidget(parent)
{}

void ElidedTextWidget::setText(const QString& text)
{
    m_text = text;
    setToolTip(ARVO_Brisav4::literalToolTip(text));
    updateGeometry();
    update();
}

void ElidedTextWidget::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void ElidedTextWidget::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ElidedTextWidget::sizeHint() const
{
    if (m_text.isEmpty())
        return QWidget::sizeHint();
    // Eliding measures the fractional advance, so the ink's bounding box would cut a text that was given its hint.
    return {qCeil(QFontMetricsF(font()).horizontalAdvance(m_text)), fontMetrics().height()};
}

void ElidedTextWidget::paintEvent(QPaintEvent*)
{
    drawElidedText(this, m_text, m_elideMode, m_alignment, QPalette::Text);
}

ElidedLabel::ElidedLabel(QWidget* parent)
    : QLabel(parent)
{
    // Left to guess, QLabel would measure a text that looks like markup as rich text, while
    // paintEvent() draws it literally.
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const
{
    // No minimum width, so that a layout may squeeze the label below its text's width and
    // paintEvent() gets to shorten it.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    drawElidedText(this, text(), Qt::ElideMiddle, Qt::AlignCenter, QPalette::WindowText);
}
