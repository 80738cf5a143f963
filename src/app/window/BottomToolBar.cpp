/*
 * Lays out the bar and drives its progress widget from the processing manager's signals.
 * setProgressData() announces a batch and makes the widget, and the manager's reports then move
 * m_status and the numbers until onOptimizingFinished() settles how the run ended.
 * onProcessingFinished() clears the area at once or starts the timer that does. Pause, resume and
 * cancel leave as signals, and m_status decides which of them count. Apart from the run,
 * updateShortOfRoom() switches the row between full texts and icons whenever its width or its
 * contents change.
 */
#include "app/window/BottomToolBar.h"

#include "app/controls/ProgressWidgetProcessStandalone.h"
#include "app/processing/IProcessManager.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QLayout>
#include <QPushButton>

#include <utility>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

// How long the outcome of a run stays on display, unless it was cancelled or holds errors not yet
// seen.
constexpr auto kResultDisplayTime = 5000ms;
constexpr int kQueueButtonHeight = 23;
constexpr int kGapAfterProgress = 208;

// Has no default, so that a compiler can point out a status added later. Cancelled is the one that
// leaves the switch and ends as Idle.
ProgressState progressStateFor(BottomToolBar::Status status)
{
    switch (status) {
    // A batch that has been announced waits for the saver's first answer, which a hung saver never gives: its
    // cancel must be there meanwhile.
    case BottomToolBar::Ready:
    case BottomToolBar::Processing:
    case BottomToolBar::CancelRequested:
        return ProgressState::Running;
    case BottomToolBar::Finished:
        return ProgressState::Finished;
    case BottomToolBar::Paused:
        return ProgressState::Paused;
    case BottomToolBar::Cancelled:
        break;
    }
    return ProgressState::Idle;
}

} // namespace

BottomToolBar::BottomToolBar(QWidget* parent)
    : CQueueBrowserToolBar(parent)
    , m_queueButton(createNamed<QPushButton>("pbQueueButton", this))
    , m_progressContainer(createNamed<QWidget>("progressContainer", this))
    , m_previewButton(createNamed<QPushButton>("pbProcessWithPreview", this))
    , m_processButton(createNamed<QPushButton>("pbProcessButton", this))
    , m_gapAfterProgress(new QSpacerItem(kGapAfterProgress, 0, QSizePolicy::Expanding))
{
    hideBottomLine();
    m_queueButton->setCheckable(true);
    m_queueButton->setFixedHeight(kQueueButtonHeight);
    m_queueButton->hide();
    m_previewButton->setProperty("mainButton", false);
    m_processButton->setProperty("mainButton", true);
    // With TabFocus the buttons are reached by the Tab key, but a click does not take the keyboard
    // focus from where it was.
    for (QPushButton* button : {m_queueButton, m_previewButton, m_processButton})
        button->setFocusPolicy(Qt::TabFocus);
    createColumn(m_progressContainer);

    QHBoxLayout* row = createRow(this, {20, 0, 11, 0}, 10);
    row->addWidget(m_queueButton);
    // The container takes the stretch even while it is empty, so the Process buttons stay at the
    // right between runs.
    row->addWidget(m_progressContainer, 1);
    row->addSpacerItem(m_gapAfterProgress);
    row->addWidget(m_previewButton);
    row->addWidget(m_processButton);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kResultDisplayTime);
    connect(&m_hideTimer, &QTimer::timeout, this, &BottomToolBar::hideProgressControls);
    // toggled also follows setChecked(), so the text stays right when onProcessingFinished()
    // releases the button. The clicked signal that follow() connects does not, which is why that
    // method emits showProcessingQueue(false) itself.
    connect(m_queueButton, &QPushButton::toggled, this, &BottomToolBar::updateQueueButtonText);
    retranslate();
}

void BottomToolBar::follow(const IProcessManager& manager)
{
    m_manager = &manager;
    connect(m_queueButton, &QPushButton::clicked, this, &BottomToolBar::showProcessingQueue);
    connect(m_processButton, &QPushButton::clicked, this, &BottomToolBar::processButtonClicked);
    connect(m_previewButton, &QPushButton::clicked, this, &BottomToolBar::processWithPreviewButtonClicked);

    connect(&manager, &IProcessManager::processingStarted, this, [this] { setStatus(Processing); });
    connect(&manager, &IProcessManager::optimizingStarted, this, &BottomToolBar::onOptimizingStarted);
    connect(&manager, &IProcessManager::optimizingResumed, this, &BottomToolBar::onOptimizingStarted);
    connect(&manager, &IProcessManager::optimizingProgressChanged, this, &BottomToolBar::onOptimizingProgressChanged);
    connect(&manager, &IProcessManager::optimizingError, this, &BottomToolBar::onOptimizingError);
    connect(&manager, &IProcessManager::optimizingFinished, this, &BottomToolBar::onOptimizingFinished);
    connect(&manager, &IProcessManager::processingFinished, this, &BottomToolBar::onProcessingFinished);
}

void BottomToolBar::setProgressData(qint64 totalCount, double estimatedSeconds)
{
    if (m_status == Processing || m_status == Paused) {
        LOG_ERROR("Invalid started optimizing status: ", m_status);
        return;
    }
    // The timer may still run for the batch before, and would take away the new widget within five
    // seconds.
    m_hideTimer.stop();
    m_totalCount = totalCount;
    m_estimatedSeconds = estimatedSeconds;
    // Makes the next onOptimizingStarted() count as the first of this batch, which starts the
    // clock with the estimate above.
    m_clockStarted = false;
    if (totalCount > 0) {
        createProgressWidget();
        m_queueButton->show();
    }

    setStatus(Ready);
    if (m_progress) {
        m_progress->start(0);
        // setStatus() passes a state on only when the status changes. A bar that was already at
        // Ready would leave the new widget without its state, so it is set here as well.
        m_progress->setState(progressStateFor(m_status));
        m_progress->setValues(0, totalCount, 0);
    }
}

void BottomToolBar::setStatus(Status status)
{
    ASSERT_X_RETURN(m_progress, "Optimize progress control is not initialized");
    // m_status holds the new value before the widget is told, so whatever the widget sets off in
    // turn already sees it.
    if (std::exchange(m_status, status) != status)
        m_progress->setState(progressStateFor(status));
}

void BottomToolBar::setProcessButtonsEnabled(bool enabled)
{
    m_previewButton->setEnabled(enabled);
    m_processButton->setEnabled(enabled);
}

void BottomToolBar::retranslate()
{
    m_previewButton->setText(tr("Process with Preview"));
    m_processButton->setText(tr("Process"));
    updateQueueButtonText();
    if (m_progress) {
        m_progress->setOperationTexts(tr("Optimizing"), tr("Optimized"));
        m_progress->retranslate();
    }
}

QSize BottomToolBar::minimumSizeHint() const
{
    QSize size = CQueueBrowserToolBar::minimumSizeHint();
    // While the bar is short of room, the row's minimum already lacks these texts, and taking them
    // off again would count them twice. With a full minimum of 900 and 150 to give up, both states
    // answer 750.
    if (!m_shortOfRoom)
        size.rwidth() -= roomGivenUpWhenShort();
    return size;
}

bool BottomToolBar::event(QEvent* event)
{
    const bool handled = CQueueBrowserToolBar::event(event);
    // The row's needs can change without a resize, for instance by longer texts after a change of
    // language or when the queue button appears.
    if (event->type() == QEvent::LayoutRequest)
        updateShortOfRoom();
    return handled;
}

void BottomToolBar::resizeEvent(QResizeEvent* event)
{
    CQueueBrowserToolBar::resizeEvent(event);
    updateShortOfRoom();
}

int BottomToolBar::roomGivenUpWhenShort() const
{
    const int texts = m_progress ? m_progress->roomTextsGiveUp() : 0;
    // A hidden button takes no room in the layout. isHidden() also gives the right answer before
    // the window is shown, when isVisible() would be false for every widget in it.
    if (m_queueButton->isHidden())
        return texts;
    // Measures queueButtonText() and not the button's own text, which is empty while the bar is
    // short of room.
    return texts + m_queueButton->fontMetrics().size(Qt::TextShowMnemonic, queueButtonText()).width();
}

// Where the bar is narrower than all it holds needs, as on a screen at twice the size, the progress's texts give way
// and the cancel and queue buttons show their icons alone. Where it is wider, the gap after the progress gives way
// first: a layout would keep the gap and cut texts that ask for less room, since the progress, which takes what is left
// over, counts as content with its least size. So the gap is gone while the bar is short of room.
void BottomToolBar::updateShortOfRoom()
{
    if (!layout())
        return;
    // The width needed with all texts, whichever state the bar is in. If that is 900 with 150 to
    // give up, a bar of 800 turns short and its minimum falls to 750, but 750 + 150 is 900 again.
    // The bar therefore stays short and does not flip back and forth.
    const int whole = layout()->minimumSize().width() + (m_shortOfRoom ? roomGivenUpWhenShort() : 0);
    const bool isShort = width() < whole && roomGivenUpWhenShort() > 0;
    // The changes below ask for a new layout, which leads back here through event(). This return
    // ends that circle.
    if (isShort == m_shortOfRoom)
        return;
    m_shortOfRoom = isShort;
    if (m_progress)
        m_progress->setTextsMayGiveWay(isShort);
    updateQueueButtonText();
    m_gapAfterProgress->changeSize(isShort ? 0 : kGapAfterProgress, 0, QSizePolicy::Expanding);
    // A layout does not notice a spacer's changeSize() until it is invalidated.
    layout()->invalidate();
}

QString BottomToolBar::queueButtonText() const
{
    return m_queueButton->isChecked() ? tr("Hide Queue") : tr("Show Queue");
}

void BottomToolBar::updateQueueButtonText()
{
    m_queueButton->setText(m_shortOfRoom ? QString() : queueButtonText());
    m_queueButton->setToolTip(m_shortOfRoom ? queueButtonText() : QString());
}

bool BottomToolBar::hasOpenBatch() const
{
    // Ready also stands for a bar with nothing to do, and the widget tells the two apart.
    // CancelRequested is left out, so a second cancel has no effect.
    return m_progress && (m_status == Ready || m_status == Processing || m_status == Paused);
}

void BottomToolBar::createProgressWidget()
{
    using Progress = ProgressWidgetProcessBase;

    clearProgressArea();
    m_progress = new ProgressWidgetProcessStandalone(m_progressContainer);
    // updateShortOfRoom() reports changes only, so a new widget must be told the present state.
    m_progress->setTextsMayGiveWay(m_shortOfRoom);
    m_progressContainer->layout()->addWidget(m_progress);
    connect(m_progress, &Progress::remainingTimeChanged, this, &BottomToolBar::remainingTimeChanged);
    connect(m_progress, &Progress::pauseClicked, this, &BottomToolBar::onPauseOptimizing);
    connect(m_progress, &Progress::resumeClicked, this, &BottomToolBar::onResumeOptimizing);
    connect(m_progress, &Progress::errorPopupIsShown, this, &BottomToolBar::onOptimizeErrorDialogShown);
    // Queued, because the run may end, and take the clicked button with it, while the confirmation is open.
    connect(m_progress, &Progress::cancelClicked, this, &BottomToolBar::onCancelOptimizing, Qt::QueuedConnection);
    retranslate();
}

// May be reached from inside a signal of the widget.
void BottomToolBar::clearProgressArea()
{
    // The member is null before anything else happens, so a call that comes back here finds
    // nothing to clear. hide() is needed because the deletion waits for the event loop, and until
    // then the old widget would show next to its successor.
    if (ProgressWidgetProcessBase* progress = std::exchange(m_progress, nullptr)) {
        progress->disconnect(this);
        progress->hide();
        progress->deleteLater();
    }
}

// The user's buttons

void BottomToolBar::onCancelOptimizing()
{
    if (hasOpenBatch() && (!m_confirmCancellation || m_confirmCancellation()))
        requestCancel();
}

void BottomToolBar::requestCancel()
{
    // Asked again after onCancelOptimizing(), since the batch may have ended while the
    // confirmation was open.
    if (!hasOpenBatch())
        return;
    // Set before the signal, because onOptimizingFinished() recognises a cancelled run by this
    // status and may be reached from within the signal.
    setStatus(CancelRequested);
    emit cancelOptimizing();
}

void BottomToolBar::onPauseOptimizing()
{
    ASSERT(m_status == Ready || m_status == Processing);
    setStatus(Paused);
    emit pauseOptimizing();
}

void BottomToolBar::onResumeOptimizing()
{
    // The status stays Paused until the manager reports that it has resumed, unlike a pause, which
    // shows at once.
    if (m_status == Paused)
        emit resumeOptimizing();
}

// The processing manager's reports

// Comes for each item and after each pause, when the bar must not fall back to nothing.
void BottomToolBar::onOptimizingStarted()
{
    ASSERT_X_RETURN(m_progress, "Progress must be created before setting the status");
    setStatus(Processing);
    // Later items and resumed runs end here. Starting again would reset the clock and put the
    // count back to 0.
    if (std::exchange(m_clockStarted, true))
        return;
    m_progress->start(m_estimatedSeconds);
    m_progress->setValues(0, m_totalCount, 0);
}

void BottomToolBar::onOptimizingProgressChanged(qsizetype writtenCount, qsizetype totalCount, double progress,
                                                qsizetype failedCount)
{
    ASSERT(totalCount != 0);
    if (!m_progress)
        return;
    if (totalCount == 0)
        m_progress->setValues(0, 0, 0);
    else
        m_progress->setValues(writtenCount, totalCount, 100 * progress, failedCount);
}

void BottomToolBar::onOptimizingError(const QString& file, ImageSaveResult error)
{
    ASSERT(error != ImageSaveResult::eNoError);
    if (m_progress)
        m_progress->onImageError(file, error);
}

void BottomToolBar::onOptimizingFinished()
{
    ASSERT_X_RETURN(m_progress, "Optimize progress control is not initialized");
    ASSERT(m_progress->total() >= 1);
    // A cancel between the formats of the last photo leaves none to do, and has cut the run short all the same.
    const bool cutBetweenFormats = m_manager && m_manager->outcome().cutBetweenFormats > 0;
    // Worked out before setStatus() below overwrites CancelRequested. A cancel with 7 of 10 photos
    // handled cuts the run short, while one that comes after the tenth does not, unless formats of
    // a photo were left out.
    const bool cutShort =
        m_status == CancelRequested && (m_progress->handled() < m_progress->total() || cutBetweenFormats);
    m_progress->finish();
    // A cancelled run with errors ends as Finished.
    setStatus(cutShort && !m_progress->hasErrors() ? Cancelled : Finished);
    emit operationFinished();
}

void BottomToolBar::onProcessingFinished()
{
    m_queueButton->hide();
    m_queueButton->setChecked(false);
    emit showProcessingQueue(false);
    // Relies on the status that onOptimizingFinished() has set, so that report has to come first.
    if (m_status == Cancelled)
        hideProgressControls();
    else
        m_hideTimer.start();
}

void BottomToolBar::hideProgressControls()
{
    // Errors not yet seen outlast the timer. onOptimizeErrorDialogShown() calls again once the
    // user has opened them.
    const bool hasUnseenErrors = m_progress && m_progress->hasErrors() && !m_progress->errorPopupShown();
    if (!hasUnseenErrors)
        clearProgressArea();
}

void BottomToolBar::onOptimizeErrorDialogShown()
{
    // During a run the progress must stay, even though its errors have now been seen.
    if (m_status == Cancelled || m_status == Finished)
        hideProgressControls();
}
