/*
 * Wraps the content of a subclass in a widget of fixed size and makes it the action's default
 * widget. build() comes first and measures at toolTipWidth(); fitInto() then trades width for
 * height where the area is too low, and does nothing before build().
 */
#include "app/controls/ToolTipAction.h"

#include "utils/widgets/Layouts.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int kUsualWidth = 260;
constexpr int kGapBelow = 14;
constexpr int kWideningStep = 20;

} // namespace

ToolTipAction::ToolTipAction(QObject* parent)
    : QWidgetAction(parent)
{}

void ToolTipAction::build()
{
    auto* widget = new QWidget;
    auto* column = ARVO_Brisav4::createColumn(widget, {0, 0, 0, kGapBelow});
    if (QWidget* content = createContent())
        column->addWidget(content);

    // Polishing applies the style's fonts and paddings, without which the heights below would be
    // measured wrongly.
    widget->ensurePolished();
    const int width = toolTipWidth();
    widget->setFixedSize(width,
                         widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
    setDefaultWidget(widget);
}

void ToolTipAction::fitInto(const QSize& area)
{
    QWidget* widget = defaultWidget();
    if (!widget || !widget->hasHeightForWidth())
        return;
    int width = toolTipWidth();
    // In an area 350 wide the tries run 260, 280 and so on to 340, then 350. At the full width the
    // loop ends even if the content is still too high.
    while (widget->heightForWidth(width) > area.height() && width < area.width())
        width = std::min(width + kWideningStep, area.width());
    widget->setFixedSize(width, widget->heightForWidth(width));
}

int ToolTipAction::toolTipWidth() const
{
    return kUsualWidth;
}

QWidget* ToolTipAction::createLabel(const QString& markup)
{
    auto* label = new QLabel(markup);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}
