#include "app/controls/ProgressWidgetProcessStandalone.h"

#include "app/controls/ProgressErrorCounter.h"
#include "app/controls/ProgressLine.h"
#include "utils/widgets/Layouts.h"

#include <QLabel>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

namespace {

constexpr int kTextsGap = 12;

} // namespace

ProgressWidgetProcessStandalone::ProgressWidgetProcessStandalone(QWidget* parent)
    : ProgressWidgetProcessBase(parent)
{
    setObjectName("uiProgressWidgetProcessStandalone");

    auto* texts = createRow();
    texts->addWidget(progressLabel());
    // Where the bar is short of room the stretch is gone, and the two texts would read as one.
    texts->addSpacing(kTextsGap);
    texts->addStretch();
    texts->addWidget(helpWidget());
    texts->addWidget(errorCounter());
    texts->addWidget(remainingTimeLabel());

    auto* column = createColumn(nullptr, {}, 4);
    column->addStretch();
    column->addLayout(texts);
    column->addWidget(progressLine());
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
