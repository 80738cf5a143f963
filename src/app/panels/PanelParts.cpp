#include "app/panels/PanelParts.h"

#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

/// The width of a check box's indicator and the gap behind it.
constexpr int kIndent = 22;
constexpr int kIndentedSpacing = 6;
constexpr int kLargestValue = 100;
constexpr int kGapBeforeSpinBox = 14;

class ScrolledColumn : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize minimumSizeHint() const override
    {
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(), 0};
    }
};

} // namespace

QHBoxLayout* createIndentedRow(QWidget* widget)
{
    return createRow(widget, {kIndent, 0, 0, 0}, kIndentedSpacing);
}

QScrollArea* createScrolledColumn(const QString& name, const QList<QWidget*>& widgets, QWidget* parent)
{
    auto* area = createNamed<ScrolledColumn>(name, parent);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* contents = createNamed<QWidget>(name + "WidgetContents", area);
    QVBoxLayout* column = createColumn(contents);
    for (QWidget* widget : widgets)
        column->addWidget(widget);
    column->addStretch();
    area->setWidget(contents);
    return area;
}

QSlider* addSliderWithSpinBox(QHBoxLayout* row, const QString& name, int minimum)
{
    auto* slider = createNamed<QSlider>(name + "Slider", row->parentWidget());
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(minimum, kLargestValue);

    auto* spinBox = createNamed<QSpinBox>(name + "SpinBox", row->parentWidget());
    spinBox->setAlignment(Qt::AlignCenter);
    spinBox->setRange(minimum, kLargestValue);
    // A typed number reaches the slider, and whoever follows it, once: when editing ends, not at each digit.
    spinBox->setKeyboardTracking(false);

    QObject::connect(slider, &QSlider::valueChanged, spinBox, &QSpinBox::setValue);
    QObject::connect(spinBox, &QSpinBox::valueChanged, slider, &QSlider::setValue);

    row->addWidget(slider, 1);
    row->addSpacing(kGapBeforeSpinBox);
    row->addWidget(spinBox);
    return slider;
}

void equalizeSpinBoxWidths(QWidget* widget)
{
    const QList<QSpinBox*> spinBoxes = widget->findChildren<QSpinBox*>();
    int widest = 0;
    for (const QSpinBox* spinBox : spinBoxes)
        widest = std::max(widest, spinBox->sizeHint().width());
    for (QSpinBox* spinBox : spinBoxes)
        spinBox->setFixedWidth(widest);
}

QString withoutMnemonics(QString text)
{
    return text.replace('&', "&&");
}

void setStyleFlag(QWidget* widget, const char* property, bool value)
{
    widget->setProperty(property, value);
    repolish(widget);
}
