#include "app/controls/ToolTipAction.h"

#include "utils/widgets/Layouts.h"

#include <QLabel>

namespace {

constexpr int kUsualWidth = 260;
constexpr int kGapBelow = 14;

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

    widget->ensurePolished();
    const int width = toolTipWidth();
    widget->setFixedSize(width,
                         widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height());
    setDefaultWidget(widget);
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
