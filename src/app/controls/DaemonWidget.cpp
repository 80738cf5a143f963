/*
 * Shows a run's state in a small window that stays on top, as four stacked pages: idle, done, in
 * progress and failed. The run's signals drive it: a start turns to the progress page, progress
 * moves the ring and the counters, and the results are copied into fields before the done or the
 * failed page comes up. updateTexts() and updateCounters() write the labels from those fields and
 * the run, so a change of language just runs them again. Both need the labels, so createPages()
 * must come first.
 */
#include "app/controls/DaemonWidget.h"

#include "app/controls/DaemonParts.h"
#include "app/controls/IProcessingRun.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kSize(240, 240);

/// In the order in which they are added.
enum Page { NoProcessingPage, DonePage, ProcessingPage, FailPage };

QLabel* addLabel(QVBoxLayout* page, const QString& objectName)
{
    auto* label = createNamed<QLabel>(objectName, page->parentWidget());
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    page->addWidget(label);
    return label;
}

template <typename Ring>
Ring* addRing(QVBoxLayout* page, const QString& objectName)
{
    auto* ring = createNamed<Ring>(objectName, page->parentWidget());
    page->setContentsMargins(0, 10, 0, 12);
    page->addWidget(ring, 1);
    page->addSpacing(4);
    return ring;
}

} // namespace

DaemonWidget::DaemonWidget(const IProcessingRun& run)
    : CKTBaseDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint, true)
    , m_run(run)
    , m_pages(createNamed<QStackedWidget>("stackedWidget", this))
{
    setObjectName("DaemonWidget");
    setFixedSize(kSize);
    createPages();
    updateTexts();

    auto* bottom = createNamed<QWidget>("bottomWidget", this);
    auto* link = createNamed<FullViewWidget>("fullViewWidget", bottom);
    createRow(bottom, {0, 0, 0, 16})->addWidget(link, 0, Qt::AlignHCenter);

    QVBoxLayout* column = createDaemonFrame(this);
    column->addWidget(m_pages, 1);
    column->addWidget(bottom);

    connect(link, &FullViewWidget::mouseClicked, this, &DaemonWidget::onFullViewWidgetClicked);
    connect(&run, &IProcessingRun::processingStarted, this, &DaemonWidget::onProcessingStarted);
    connect(&run, &IProcessingRun::resultsReady, this, &DaemonWidget::onProcessingFinished);
    connect(&run, &IProcessingRun::optimizingPaused, this, &DaemonWidget::updateCounters);
    connect(&run, &IProcessingRun::optimizingResumed, this, &DaemonWidget::updateCounters);
    connect(&run, &IProcessingRun::nextItemIsProcessed, this, &DaemonWidget::updateCounters);
    connect(&run, &IProcessingRun::optimizingProgressChanged, this, &DaemonWidget::onOptimizingProgressChanged);

    // A window made in the middle of a run shows the progress page at once, without waiting for a
    // signal.
    if (run.isProcessingInprogress())
        onProcessingStarted();
}

QVBoxLayout* DaemonWidget::addPage(const QString& objectName)
{
    auto* page = createNamed<QWidget>(objectName, m_pages);
    m_pages->addWidget(page);
    return createColumn(page, {}, 2);
}

// Pages are numbered as they are added, so the order here must be that of Page, or
// setCurrentIndex() would show the wrong one. The first page added becomes the current one, so a
// new window starts idle.
void DaemonWidget::createPages()
{
    m_idleLabel = addLabel(addPage("noProcessingPage"), "noOngoingProcessLabel");

    QVBoxLayout* done = addPage("donePage");
    addRing<DoneWidget>(done, "doneWidget");
    m_processedLabel = addLabel(done, "numProcessedImagesLabel");
    m_completedOnLabel = addLabel(done, "completedOnLabel");

    QVBoxLayout* processing = addPage("processingPage");
    m_ring = addRing<CircularProgressWidget>(processing, "countDownWidget");
    m_toProcessLabel = addLabel(processing, "numImagesToProcessLabel");
    m_doneLabel = addLabel(processing, "numImagesDoneLabel");

    QVBoxLayout* fail = addPage("failPage");
    fail->addStretch();
    fail->addWidget(createSvgWidget("alertIconLabel", ":/icons/daemonWidget/icon-alert-red.svg", fail->parentWidget()),
                    0, Qt::AlignCenter);
    fail->addSpacing(8);
    m_failedLabel = addLabel(fail, "processingFailedLabel");
    m_detailsLabel = addLabel(fail, "moreDetailsLabel");
    fail->addStretch();
}

// The window starts centred on the icon, is pushed to one edge of the area and is then brought
// inside it. With an area of 1920 x 1040 at the origin and a 24 x 24 icon at (1700, 1050), the
// icon's centre is (1711, 1061) and the window starts at (1591, 941). The centre is in neither the
// left nor the upper half and the icon ends short of the right edge, so the window's bottom moves
// to 1039 and its corner to (1591, 800).
void DaemonWidget::moveNearTaskbar(const QRect& trayIconGeometry, const QRect& availableGeometry)
{
    const QRect& area = availableGeometry;
    const QPoint icon = trayIconGeometry.center();
    QRect window(icon - QPoint(width() / 2, height() / 2), size());
    if (trayIconGeometry.isEmpty())
        window.moveBottomRight(area.bottomRight());
    else if (icon.x() < area.center().x())
        window.moveLeft(area.left());
    else if (icon.y() < area.center().y())
        window.moveTop(area.top());
    else if (trayIconGeometry.right() >= area.right())
        window.moveRight(area.right());
    else
        window.moveBottom(area.bottom());
    move(movedInside(window, area).topLeft());
}

void DaemonWidget::setRemainingSeconds(int seconds)
{
    m_ring->setRemainingSeconds(seconds);
}

void DaemonWidget::onFullViewWidgetClicked()
{
    // Opening the full view puts the done page away, while a failure stays up until another run
    // starts or ends.
    if (m_pages->currentIndex() == DonePage)
        m_pages->setCurrentIndex(NoProcessingPage);
    emit showFullView();
}

void DaemonWidget::onProcessingStarted()
{
    // A start may come more than once in a run, so the counts are not cleared here but when the
    // run finishes.
    m_pages->setCurrentIndex(ProcessingPage);
    m_ring->setProgress(m_run.currentProgress());
    updateCounters();
}

void DaemonWidget::onProcessingFinished()
{
    // Not at the start, which the run announces again for each of its photos.
    setRemainingSeconds(0);
    const IProcessingRun::Outcome outcome = m_run.outcome();
    m_processedCount = outcome.written;
    m_totalCount = outcome.total;
    m_writtenCount = 0;
    m_failedCount = 0;
    m_completedOn = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm");
    m_cancelled = outcome.cancelled;
    // Failures choose the page, not the cancel: a run cancelled after 4 of 10 photos without a
    // failure goes to the done page, which then says "Cancelled on".
    m_pages->setCurrentIndex(m_run.failedCount() < 1 ? DonePage : FailPage);
    updateTexts();
}

void DaemonWidget::onOptimizingProgressChanged(qsizetype writtenCount, qsizetype, double currentProgress,
                                               qsizetype failedCount)
{
    if (writtenCount != m_writtenCount || failedCount != m_failedCount) {
        m_writtenCount = writtenCount;
        m_failedCount = failedCount;
        updateCounters();
    }
    m_ring->setProgress(currentProgress);
}

void DaemonWidget::changeEvent(QEvent* event)
{
    CKTBaseDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        updateTexts();
}

void DaemonWidget::updateTexts()
{
    m_idleLabel->setText(tr("No ongoing process."));
    m_processedLabel->setText(tr("%1 images processed").arg(m_processedCount));
    m_completedOnLabel->setText((m_cancelled ? tr("Cancelled on %1") : tr("Completed on %1")).arg(m_completedOn));
    m_failedLabel->setText(failureText());
    m_detailsLabel->setText(tr("More details in the application."));
    updateCounters();
}

// A run that wrote some of its photos has not failed, though it had errors: the main window tells it so.
QString DaemonWidget::failureText() const
{
    if (m_processedCount == 0)
        return tr("Processing failed.");
    const char* text =
        m_cancelled ? "Photos written before the processing was cancelled: %1 of %2." : "Photos written: %1 of %2.";
    // The sentence is looked up in another class's translation context, so its words must match
    // the entry there exactly. With 7 of 10 written it reads "Photos written: 7 of 10."
    return QCoreApplication::translate("CQueueBrowserMessagesManager", text).arg(m_processedCount).arg(m_totalCount);
}

// Asks the run for its pause state each time, so one slot serves pausing, resuming and the next
// item.
void DaemonWidget::updateCounters()
{
    const bool paused = m_run.isPaused();
    m_ring->setPaused(paused);
    m_toProcessLabel->setText(
        (paused ? tr("%1 images pending to process…") : tr("%1 images to process…")).arg(m_run.remainingItemsCount()));

    QString done = tr("%1 images done").arg(m_writtenCount);
    // 5 written and 2 failed give "5 images done / 2 errors"; without failures the second part is
    // left out.
    if (m_failedCount != 0)
        done += " / " + tr("%1 errors").arg(m_failedCount);
    m_doneLabel->setText(done);
}
