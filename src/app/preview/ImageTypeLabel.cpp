/*
 * Shows a text with at most one of three dots before it, and resizes itself when a type or a text
 * is set.
 */
#include "app/preview/ImageTypeLabel.h"

#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kDotSize(4, 4);
constexpr int kGapBehindDot = 4;

} // namespace

// The dots must stand in the order of Type, because setType() uses the type as the index: 0 is
// green, 1 red, 2 gray.
ImageTypeLabel::ImageTypeLabel(QWidget* parent)
    : QFrame(parent)
    , m_dots{createSvgWidget("statusGreen", ":/icons/processingPreview/green-dot.svg", this, kDotSize),
             createSvgWidget("statusRed", ":/icons/processingPreview/red-dot.svg", this, kDotSize),
             createSvgWidget("statusGray", ":/icons/processingPreview/gray-dot.svg", this, kDotSize)}
    , m_label(createNamed<QLabel>("label", this))
{
    QHBoxLayout* row = createRow(this);
    for (QWidget* dot : m_dots)
        row->addWidget(dot);
    row->addSpacing(kGapBehindDot);
    row->addWidget(m_label);
    hideType();
}

void ImageTypeLabel::setType(Type type)
{
    // Such a value would index outside m_dots. It leaves the present dot as it is.
    if (type < UpToDate || type > Rendering)
        return;
    hideType();
    m_dots[type]->show();
    adjustSize();
}

void ImageTypeLabel::hideType()
{
    for (QWidget* dot : m_dots)
        dot->hide();
}

void ImageTypeLabel::setText(const QString& text)
{
    m_label->setText(text);
    adjustSize();
}
