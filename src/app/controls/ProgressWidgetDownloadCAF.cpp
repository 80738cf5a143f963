/*
 * Stacks two labels over a bar of fixed width, with a cancel button at the bar's right, and passes
 * the button's click on as cancelDownload(). No text or progress is set here: the labels and the
 * bar only get their object names and their looks.
 */
#include "app/controls/ProgressWidgetDownloadCAF.h"

#include "app/controls/ProgressControls.h"
#include "app/controls/ProgressLine.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGridLayout>
#include <QLabel>

using namespace ARVO_Brisav4;

ProgressWidgetDownloadCAF::ProgressWidgetDownloadCAF(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("ProgressWidgetDownloadCAF");

    auto* line = createNamed<ProgressLine>("progressWidget", this);
    line->setFixedWidth(249);
    line->setBackgroundColor(Qt::white);
    line->setRunningColors(QColor(0xa5c1d3), QColor(0x8cabbf), QColor(0x688fa7));

    auto* controls = createNamed<ProgressControls>("progressControls", this);
    controls->setFixedSize(24, 24);
    controls->hidePauseResumeButtons();
    connect(controls, &ProgressControls::cancelClicked, this, &ProgressWidgetDownloadCAF::cancelDownload);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(3);
    grid->addWidget(createNamed<QLabel>("lbDownloadedSize", this), 1, 0);
    grid->addWidget(createNamed<QLabel>("lbDownloadedPart", this), 1, 1, Qt::AlignRight);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(controls, 2, 2);
    // The empty rows 0 and 3 share the spare height equally, which keeps the labels and the bar
    // together and centred.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(3, 1);
}
