#include "app/window/ProcessingQueuePage.h"

#include "utils/widgets/Layouts.h"

#include <QLayout>
#include <QResizeEvent>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kSideMargin = 215;
/// The list is as wide as this at least, as far as the page allows.
constexpr int kLeastListWidth = 600;

} // namespace

ProcessingQueuePage::ProcessingQueuePage(QWidget* parent)
    : QWidget(parent)
{
    createColumn(this, {kSideMargin, 0, kSideMargin, 0});
}

void ProcessingQueuePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int margin = std::clamp((event->size().width() - kLeastListWidth) / 2, 0, kSideMargin);
    layout()->setContentsMargins(margin, 0, margin, 0);
}
