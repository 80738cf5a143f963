/*
 * Pairs a check box without text with a wrapping label beside it, and forwards clicks on the label
 * to the box.
 */
#include "app/controls/CheckBoxWordWrap.h"

#include "app/controls/ClickableLabel.h"
#include "utils/widgets/Layouts.h"

#include <QCheckBox>

CheckBoxWordWrap::CheckBoxWordWrap(QWidget* parent)
    : QWidget(parent)
    , m_checkBox(new QCheckBox(this))
    , m_label(new ClickableLabel(this))
{
    m_checkBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_label->setWordWrap(true);
    // click() acts like a click on the box itself: it toggles, emits the signals, and does nothing
    // while the box is disabled.
    connect(m_label, &ClickableLabel::clicked, m_checkBox, &QCheckBox::click);

    auto* row = ARVO_Brisav4::createRow(this, {0, 2, 0, 2}, 3);
    row->addWidget(m_checkBox);
    row->addWidget(m_label, 1);
}

QString CheckBoxWordWrap::text() const
{
    return m_label->text();
}

void CheckBoxWordWrap::setText(const QString& text)
{
    m_label->setText(text);
    // The box has no text of its own for a screen reader to read.
    m_checkBox->setAccessibleName(text);
    // The size hint depends on the text, so the parent layout has to ask again.
    updateGeometry();
}

QSize CheckBoxWordWrap::sizeHint() const
{
    if (text().isEmpty())
        return QWidget::sizeHint();
    // The row has no side margins, so box, gap and text add up to the width, with one pixel to
    // spare.
    const int width =
        m_checkBox->sizeHint().width() + layout()->spacing() + m_label->fontMetrics().horizontalAdvance(text()) + 1;
    return {width, heightForWidth(width)};
}
