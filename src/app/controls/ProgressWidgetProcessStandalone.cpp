#include "app/controls/ProgressWidgetProcessStandalone.h"

#include "app/controls/ProgressErrorCounter.h"
#include "app/controls/ProgressLine.h"
#include "utils/widgets/Layouts.h"

#include <QLabel>
#include <QSvgWidget>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kTextsGap = 12;

} // namespace

ProgressWidgetProcessStandalone::ProgressWidgetProcessStandalone(QWidget* parent)
    : ProgressWidgetProcessBase(parent)
    , m_texts(createRow())
    , m_belowLine(createRow())
{
    setObjectName("uiProgressWidgetProcessStandalone");

    m_texts->addWidget(progressLabel());
    // Where the bar is short of room the stretch is gone, and the two texts would read as one.
    m_texts->addSpacing(kTextsGap);
    m_texts->addStretch();
    m_texts->addWidget(helpWidget());
    m_texts->addWidget(errorCounter());
    m_texts->addWidget(remainingTimeLabel());
    m_belowLine->addStretch();

    auto* column = createColumn(nullptr, {}, 4);
    column->addStretch();
    column->addLayout(m_texts);
    column->addWidget(progressLine());
    column->addLayout(m_belowLine);
    column->addStretch();

    auto* row = createRow(this, {}, 12);
    row->addLayout(column, 1);
    row->addWidget(progressControls());

    errorCounter()->enableSideMargins();
    progressControls()->setCancelText(QT_TRANSLATE_NOOP("ProgressControls", "Cancel all Batches"));
}

void ProgressWidgetProcessStandalone::retranslate()
{
    ProgressWidgetProcessBase::retranslate();
    remainingTimeLabel()->clear();
    progressControls()->updateCancelButton();
}

void ProgressWidgetProcessStandalone::setTextsMayGiveWay(bool may)
{
    ProgressWidgetProcessBase::setTextsMayGiveWay(may);
    QHBoxLayout* const to = may ? m_belowLine : m_texts;
    if (to->indexOf(errorCounter()) >= 0)
        return;
    (may ? m_texts : m_belowLine)->removeWidget(errorCounter());
    // Beside the remaining time, or below it.
    to->insertWidget(may ? to->count() : to->indexOf(remainingTimeLabel()), errorCounter());
}

// Below the line the link shares no row with the texts, and the column needs only the wider of the two.
int ProgressWidgetProcessStandalone::roomTextsGiveUp() const
{
    const int link = errorCounter()->sizeHint().width();
    const int texts = leastTextsWidth() + kTextsGap + (helpWidget()->isHidden() ? 0 : helpWidget()->width());
    return ProgressWidgetProcessBase::roomTextsGiveUp() + std::min(link, texts);
}
