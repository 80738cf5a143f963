/*
 * Switches the pages of the main window and connects the photo viewer and the processing preview
 * to the lightbox. One stacked widget holds the browser, viewer and preview pages; a second one
 * swaps the lightbox for the queue. The viewer's page comes up when the viewer itself asks for it,
 * whereas showProcessingPreview raises the other one directly. Closing the viewer leads to
 * showBrowserPage, which also takes the lightbox's model away from the film strip, so gotoPreview
 * has to set it anew each time.
 */
#include "app/window/WindowPages.h"

#include "app/browser/FileDataModelController.h"
#include "app/browser/FileDataModelProxyFilter.h"
#include "app/common/AppContext.h"
#include "app/common/SettingsManager.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/preview/ProcessingPreview.h"
#include "app/processing/IProcessManager.h"
#include "app/viewer/FilePreviewContainer.h"
#include "app/viewer/FilmStripWidget.h"
#include "app/window/QueueBrowserForm.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr auto kInvalidateViewerDelay = 200ms;

} // namespace

WindowPages::WindowPages(const QueueBrowserForm& form, CFileDataModelController& lightbox,
                         const IProcessManager& manager)
    : m_form(form)
    , m_lightbox(lightbox)
    , m_manager(manager)
{
    initViewer();
    initProcessingPreview();

    // It works only while its parent shows, and so leaves the key to the other pages.
    auto* space = new QShortcut(Qt::Key_Space, form.wLocalDrivePage);
    // Holding the key down counts as one press.
    space->setAutoRepeat(false);
    connect(space, &QShortcut::activated, this, &WindowPages::openPreviewWithTheFirstImageOfTheSelection);
}

WindowPages::~WindowPages()
{
    // Both widgets are also children of the form's pages. Deleting them here removes them from
    // those parents, so they are not deleted twice, but it requires that the form's pages still
    // exist at this point.
    delete m_processingPreview;
    delete m_viewer;
}

void WindowPages::showBrowserPage()
{
    m_form.mainStackedWidget->setCurrentWidget(m_form.wQBrowserPage);
    // The strip lets go of the lightbox's model while the viewer is not in use.
    m_viewer->filmStrip()->setModel(nullptr, nullptr);
    emit queueBrowserPageShown();
}

void WindowPages::onShowProcessingQueue(bool show)
{
    m_form.menuBar->setHidden(show);
    m_form.swFileModeStackedWidget->setCurrentWidget(show ? m_form.wProcessingQueuePage : m_form.wLocalDrivePage);
}

// The photo viewer

void WindowPages::initViewer()
{
    m_viewer = createNamed<FilePreviewContainer>("wFilePreviewContainer", m_form.wFilePreviewPage);
    m_form.wFilePreviewPage->layout()->addWidget(m_viewer);
    m_viewer->setFileController(&m_lightbox);
    m_viewer->setProcessingRun(&m_manager);

    // The only place that raises the viewer's page: gotoPreview prepares the photo and leaves it
    // to the viewer to ask for the page.
    connect(m_viewer, &FilePreviewContainer::requestShow, this,
            [this] { m_form.mainStackedWidget->setCurrentWidget(m_form.wFilePreviewPage); });
    connect(m_viewer, &FilePreviewContainer::requestClose, this, &WindowPages::showBrowserPage);
    connect(&m_lightbox, &CFileDataModelController::previewRequested, this, &WindowPages::gotoPreview);
    // Runs 200 ms after each removal signal. The viewer is the timer's context object, so a call
    // still pending when the viewer is deleted is dropped.
    connect(&m_lightbox, &CFileDataModelController::someThumbnailsWereRemoved, this,
            [this] { QTimer::singleShot(kInvalidateViewerDelay, m_viewer, &FilePreviewContainer::invalidate); });

    CFilmStripWidget* strip = m_viewer->filmStrip();
    connect(&m_lightbox, &CFileDataModelController::selectionChanged, strip, &CFilmStripWidget::syncSelection);
    connect(&m_manager, &IProcessManager::optimizingFinished, strip, &CFilmStripWidget::syncSelection);
}

bool WindowPages::isModePreview() const
{
    return m_form.mainStackedWidget->currentWidget() == m_form.wFilePreviewPage;
}

// The result is that of the viewer's prepare. A refusal for a run or an invalid index comes before
// anything is touched, so the film strip keeps the model it had.
bool WindowPages::gotoPreview(const QModelIndex& index, IPreviewInterface::PreviewTrigger trigger, bool forceSplitMode)
{
    if (m_manager.isProcessingInprogress() || !index.isValid())
        return false;
    // Set before prepare, so that the strip already has the lightbox's photos when the viewer
    // turns to the index.
    m_viewer->filmStrip()->setModel(m_lightbox.filmStripModel(), &m_lightbox);
    return m_viewer->prepare(index, trigger, forceSplitMode);
}

void WindowPages::openPreviewWithTheFirstImageOfTheSelection()
{
    // Tries the selected photos in turn until one opens. If the first of three is in processing
    // and the viewer refuses the second, the third is shown; during a run gotoPreview refuses
    // each, and nothing opens.
    for (const QModelIndex& index : m_lightbox.selectedIndexes()) {
        if (!CFileDataModelUtils::isInProcessing(index)
            && gotoPreview(index, IPreviewInterface::ptSelectedImage, false))
            return;
    }
}

void WindowPages::closeViewer()
{
    // On another page this does nothing, so callers need not check which page is up.
    if (isModePreview())
        m_viewer->returnToFB();
}

void WindowPages::refreshViewer()
{
    // Goes to the viewer directly rather than through gotoPreview: the strip has its model
    // already, and without a current photo there is nothing to render.
    if (const QModelIndex shown = m_viewer->currentIndex(); shown.isValid())
        m_viewer->prepare(shown, IPreviewInterface::ptScreenChanged, false);
}

void WindowPages::setSelectionText(const QString& text)
{
    m_viewer->selectionLabel()->setText(text);
}

// The processing preview

void WindowPages::initProcessingPreview()
{
    m_processingPreview = createNamed<ProcessingPreview>("processingPreviewContainer", m_form.wProcessingPreviewPage);
    m_form.wProcessingPreviewPage->layout()->addWidget(m_processingPreview);
    m_processingPreview->setPreviewInterface(&m_lightbox);

    connect(&m_lightbox, &CFileDataModelController::selectionChanged, m_processingPreview,
            &ProcessingPreview::followSelection);
    connect(m_lightbox.viewModel(), &QAbstractItemModel::rowsInserted, m_processingPreview,
            &ProcessingPreview::followInsertedRows);
    connect(m_processingPreview, &ProcessingPreview::requestClose, this, &WindowPages::onProcessingPreviewClosed);
    // Signal to signal: the batch is passed on with its arguments unchanged, and whoever listens
    // to batchQueued does the rest.
    connect(m_processingPreview, &ProcessingPreview::requestCloseAndRunProcessing, this, &WindowPages::batchQueued);
    connect(m_processingPreview, &ProcessingPreview::forceShowingCafModulesPopup, this,
            &WindowPages::opticsModulesRequested);
    connect(m_processingPreview, &ProcessingPreview::enableAutoPreviewClicked, this, [this] {
        // The setting is stored first, because the notice that follows carries no value of its
        // own.
        CSettingsManager::setAutoUpdateProcessingPreview(true);
        onAutoUpdateProcessingPreviewSettingChanged();
    });
}

bool WindowPages::showProcessingPreview()
{
    // Leaves the current page up, and the caller learns of it from the result.
    if (!m_lightbox.hasSelection()) {
        LOG_ERROR("Trying to preview empty list of images");
        return false;
    }
    // Filled before its page is raised, so that the page does not come up with the previous
    // selection.
    m_processingPreview->updateForSelectedImages(m_lightbox.filmStripModel(), &m_lightbox);
    m_form.mainStackedWidget->setCurrentWidget(m_form.wProcessingPreviewPage);
    return true;
}

void WindowPages::onProcessingPreviewClosed()
{
    // In the Lightroom preview, closing this page ends the application with exit code 0 instead of
    // going back to the browser.
    if (applicationKind() == ApplicationKind::LightroomPreview)
        QCoreApplication::exit(0);
    else
        showBrowserPage();
}

void WindowPages::setModulesState(int state)
{
    m_processingPreview->setModulesState(state);
}

void WindowPages::onAutoUpdateProcessingPreviewSettingChanged()
{
    m_processingPreview->onAutoUpdateProcessingPreviewSettingChanged();
}
