/*
 * Turns the state of the scan, the run and the lightbox into the texts and enabled states of the
 * main window's widgets. Changes take two paths: the locks and the selection label follow at once,
 * while the process buttons wait behind a single-shot timer. Whether a scan is going on is
 * remembered here from the lightbox's signals; the run, the counts and the selection are asked for
 * at each update.
 */
#include "app/window/WindowControls.h"

#include "app/browser/LocalDriveController.h"
#include "app/common/AppContext.h"
#include "app/controls/IProcessingRun.h"
#include "app/window/BottomToolBar.h"
#include "app/window/QueueBrowserForm.h"
#include "app/window/QueueBrowserWindow.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace std::chrono_literals;

namespace {

constexpr auto kButtonsDelay = 10ms;
// Each change restarts the timer, so during a scan the buttons follow only after 500 ms without
// another change.
constexpr auto kButtonsDelayWhileScanning = 500ms;

QString selectionText(int selected, int shown)
{
    // An empty lightbox gets no text, not even the hint; with 12 photos and 3 selected it reads "3
    // of 12 selected".
    if (shown == 0)
        return {};
    if (selected == 0)
        return CQueueBrowserWindow::tr("Select photo(s) in your Lightbox to create a Batch to process");
    return CQueueBrowserWindow::tr("%1 of %2 selected").arg(QString::number(selected), QString::number(shown));
}

} // namespace

WindowControls::WindowControls(const QueueBrowserForm& form, const CLocalDriveController& lightbox,
                               const IProcessingRun& run)
    : m_form(form)
    , m_lightbox(lightbox)
    , m_run(run)
{
    using Self = WindowControls;

    m_buttonsUpdate.setSingleShot(true);
    connect(&m_buttonsUpdate, &QTimer::timeout, this, &Self::updateSelectionDependentButtons);
    connect(&lightbox, &CLocalDriveController::scanStarting, this, &Self::onScanStarting);
    connect(&lightbox, &CLocalDriveController::scanWasFinished, this, &Self::onScanFinished);
    connect(&lightbox, &CLocalDriveController::selectionChanged, this, &Self::updateSelectionDependentControls);
    connect(&lightbox, &CLocalDriveController::someThumbnailsWereRemoved, this,
            &Self::updateSelectionDependentControls);
    // A photo that a filter shows once its processing status changes comes into view without any change of the
    // selection.
    // Once for a burst of rows, and after the selection that an import sets aside while its rows arrive is put back.
    connect(lightbox.viewModel(), &QAbstractItemModel::rowsInserted, this, [this] { m_afterInsertedRows.request(); });
    connect(&run, &IProcessingRun::processingStarted, this, &Self::updateLocks);
    connect(&run, &IProcessingRun::processingFinished, this, &Self::updateLocks);
    // Comes in addition to the direct updateLocks, which frees the menu at once instead of after
    // the timer's delay.
    connect(&run, &IProcessingRun::processingFinished, this, &Self::updateSelectionDependentControls);
    retranslate();
}

void WindowControls::retranslate()
{
    updateSelectionLabelText();
    updateSelectionDependentButtons();
}

// The Lightroom preview works on the files of its one import.
bool WindowControls::acceptsNewPhotos() const
{
    // A run does not matter here. In the Lightroom preview the first scan closes this for good,
    // since m_hasScanned is never reset; elsewhere it opens again when the scan ends.
    return !m_scanning && !(m_hasScanned && applicationKind() == ApplicationKind::LightroomPreview);
}

void WindowControls::onScanStarting()
{
    m_scanning = m_hasScanned = true;
    updateLocks();
}

void WindowControls::onScanFinished()
{
    // Cleared before the two calls, which read it: the locks open, and the pending update is
    // restarted with the short delay.
    m_scanning = false;
    updateLocks();
    updateSelectionDependentControls();
}

void WindowControls::updateLocks()
{
    // For example, a run without a scan, over a filled lightbox, disables the menu bar, the
    // preferences and the clear button but leaves "Select all" enabled.
    const bool processing = m_run.isProcessingInprogress();
    const bool idle = !processing && !m_scanning;
    m_form.menuBar->setEnabled(!processing);
    m_form.actionPreferences->setEnabled(idle);
    m_form.pbBrowseLocalDisk->setEnabled(acceptsNewPhotos());
    m_form.pbClearTumbnails->setEnabled(idle && !m_lightbox.isEmpty());
    m_form.pbSelectAll->setEnabled(!m_scanning && !m_lightbox.isEmpty());
}

void WindowControls::updateSelectionDependentControls()
{
    updateSelectionLabelText();
    m_buttonsUpdate.start(m_scanning ? kButtonsDelayWhileScanning : kButtonsDelay);
}

void WindowControls::updateSelectionLabelText()
{
    const QString text = selectionText(m_lightbox.selectedCount(), m_lightbox.itemCount());
    m_form.lbActualSelection->setText(text);
    emit selectionTextChanged(text);
}

void WindowControls::updateSelectionDependentButtons()
{
    // Clearing and selecting depend on whether the lightbox is empty, which may have changed along
    // with the selection.
    updateLocks();
    m_form.pbSelectAll->setText(m_lightbox.hasSelection() ? CQueueBrowserWindow::tr("Unselect all")
                                                          : CQueueBrowserWindow::tr("Select all"));
    // During a scan the process buttons keep their last state; onScanFinished starts the timer
    // again, and that update catches up.
    if (!m_scanning)
        m_form.bottomToolBar->setProcessButtonsEnabled(m_lightbox.isAnyItemAvailableForProcessing());
}
