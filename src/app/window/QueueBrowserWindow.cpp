/*
 * Assembles the main window from its parts and handles what reaches the window itself: drops,
 * closing, keys and the notice about the CPU fallback. The constructor builds Parts on the form
 * and then connects them, so that most work passes between the parts by signals. Photographs
 * arrive by drop, URL or request and go to the lightbox; the end of the import comes back to
 * onFileImportingFinished, which asks about the optics modules. As Lightroom preview, the window
 * goes straight on to the processing preview, or quits if nothing was imported.
 */
#include "app/window/QueueBrowserWindow.h"

#include "app/browser/LocalDriveController.h"
#include "app/browser/MimeDataHelpers.h"
#include "app/common/AppContext.h"
#include "app/controls/PopupAlerter.h"
#include "app/photos/FileDataModel.h"
#include "app/processing/ProcessManager.h"
#include "app/queue/ProcessingQueueModelController.h"
#include "app/queue/ProcessingQueueView.h"
#include "app/window/BottomToolBar.h"
#include "app/window/CpuFallbackNotice.h"
#include "app/window/GalleryFilter.h"
#include "app/window/GallerySorting.h"
#include "app/window/LightboxCommands.h"
#include "app/window/MenuCommands.h"
#include "app/window/OpticsModulesChoice.h"
#include "app/window/ProcessingCommands.h"
#include "app/window/QueueBrowserForm.h"
#include "app/window/QueueBrowserMessagesManager.h"
#include "app/window/ResultCommands.h"
#include "app/window/WindowControls.h"
#include "app/window/WindowPages.h"
#include "utils/core/Log.h"
#include "utils/widgets/MessageBox.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSystemTrayIcon>

#include <stdexcept>

namespace {

// Serves both as the enforced minimum and as the answer of minimumSizeHint.
constexpr QSize kMinimalWindowSize(1274, 495);
/// The size of a first start, before any size has been remembered; tall enough for two rows of photographs.
constexpr QSize kFirstWindowSize(1274, 718);

bool isLightroomPreview()
{
    return applicationKind() == ApplicationKind::LightroomPreview;
}

void quitSoon()
{
    // Queued, so that the event handler or dialog code which asks for the end can return first.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

/// Each may use those above it.
struct CQueueBrowserWindow::Parts
{
    // The queue receives a callback bound to this object while it is still being built. That works
    // because queueItemData needs only the lightbox, which is constructed before the queue.
    Parts(CQueueBrowserWindow& window, const QueueBrowserForm& form, CProcessManager& manager)
        : lightbox(&manager, &window)
        , queue(form.vProcessingQueueView, std::bind_front(&Parts::queueItemData, this), &window)
        , pages(form, lightbox, manager)
        , controls(form, lightbox, manager)
        , filter(*form.pbFilter, lightbox)
        , sorting(*form.sortingButton, lightbox)
        , optics(window, lightbox)
        , processing(*form.bottomToolBar, lightbox, queue, pages, optics)
        , results(window, lightbox, queue, pages, filter)
        , messages(window, manager, results)
        , commands(form, lightbox, pages, processing, results)
        , menus(window, form)
    {}

    // From the file model, so that the queue keeps the thumbnails of what the filter hides.
    QVariant queueItemData(const QString& key, int role) const
    {
        return lightbox.fileModel()->indexByKey(key).data(role);
    }

    // The order of these members is the order of construction, whatever the initializer list says,
    // and the reverse is the order of destruction. A part must therefore stand below every part it
    // is given a reference to.
    CLocalDriveController lightbox;
    ProcessingQueueModelController queue;
    WindowPages pages;
    WindowControls controls;
    GalleryFilter filter;
    GallerySorting sorting;
    OpticsModulesChoice optics;
    ProcessingCommands processing;
    ResultCommands results;
    CQueueBrowserMessagesManager messages;
    LightboxCommands commands;
    MenuCommands menus;
};

CQueueBrowserWindow::CQueueBrowserWindow(Qt::WindowFlags flags)
    : CQueueBrowserWindowWin(flags)
{
    if (!isMainWindowApplication())
        throw std::runtime_error("pApp should exist!");

    LOG_DEBUG("Minimum Queue Browser size: (", kMinimalWindowSize.width(), ", ", kMinimalWindowSize.height(), ")");
    setMinimumSize(kMinimalWindowSize);
    resize(kFirstWindowSize);
    setAcceptDrops(true);

    // The init methods below and retranslate reach into the parts, so these have to exist first.
    m_parts = std::make_unique<Parts>(*this, form(), CProcessManager::instance());
    initLocalDriveController();
    initPreviewConnections();
    initProcessManagerConnections();
    CPopupAlerter::instance().setUIWidgetForPopupMessages(this);
}

// Defined here, where Parts is complete, since deleting it needs the full type.
CQueueBrowserWindow::~CQueueBrowserWindow() = default;

void CQueueBrowserWindow::initLocalDriveController()
{
    Parts& parts = *m_parts;
    parts.lightbox.setLayoutWidgetForView(form().localDriveWidget);
    parts.lightbox.setActive(true);

    connect(&parts.lightbox, &CLocalDriveController::fileImportingFinished, this,
            &CQueueBrowserWindow::onFileImportingFinished);
    // The same click drops the filter, which would otherwise still apply to the photographs added
    // next.
    connect(form().pbClearTumbnails, &QPushButton::clicked, &parts.filter, &GalleryFilter::clearFilter);
    // A filter can hide selected photographs, so the controls that depend on the selection are
    // brought up to date.
    connect(&parts.filter, &GalleryFilter::filterChanged, &parts.controls,
            &WindowControls::updateSelectionDependentControls);
    // The queue shows the lightbox's thumbnails, and so asks again, as the lightbox does, for what the manager may
    // load now: a rendering waits out the pause after each burst of embedded previews.
    connect(parts.lightbox.fileModel(), &CFileDataModel::thumbnailProcessingPermissionsHasChanged,
            form().vProcessingQueueView->viewport(), qOverload<>(&QWidget::update));
}

void CQueueBrowserWindow::initPreviewConnections()
{
    Parts& parts = *m_parts;
    // Menu and pages ask with true; onFileImportingFinished asks with false. The captured
    // reference stays valid because optics is also the context of both connections, which end with
    // it.
    const auto askAboutModules = [&optics = parts.optics] { optics.displayCAFModulesPopUp(true); };
    connect(form().actionOpticalModules, &QAction::triggered, &parts.optics, askAboutModules);
    connect(&parts.pages, &WindowPages::opticsModulesRequested, &parts.optics, askAboutModules);
    connect(&parts.optics, &OpticsModulesChoice::modulesStateChanged, &parts.pages, &WindowPages::setModulesState);
    // The signal reports changes only, so the present state is handed over once here.
    parts.pages.setModulesState(parts.optics.modulesState());

    connect(&parts.pages, &WindowPages::queueBrowserPageShown, this, &CQueueBrowserWindow::queueBrowserPageShown);
    connect(&parts.controls, &WindowControls::selectionTextChanged, &parts.pages, &WindowPages::setSelectionText);
    connect(&parts.menus, &MenuCommands::autoUpdateProcessingPreviewSettingChanged, &parts.pages,
            &WindowPages::onAutoUpdateProcessingPreviewSettingChanged);
    connect(this, &CQueueBrowserWindow::displayChanged, &parts.pages, &WindowPages::refreshViewer);
}

void CQueueBrowserWindow::initProcessManagerConnections()
{
    using Self = CQueueBrowserWindow;
    using Messages = CQueueBrowserMessagesManager;

    Parts& parts = *m_parts;
    connect(&parts.processing, &ProcessingCommands::runStarted, &parts.controls, &WindowControls::updateLocks);
    connect(&parts.processing, &ProcessingCommands::batchHandedToApplication, this, &Self::processButtonClicked);
    // The Lightroom preview stops here: the connections for progress, the done box and the filter
    // hint below are made only in the other kinds of application.
    if (isLightroomPreview())
        return;

    const CProcessManager* manager = &CProcessManager::instance();
    connect(manager, &IProcessManager::processingStarted, this, &Self::onProcessingStarted);
    connect(manager, &IProcessManager::optimizingProgressChanged, this, &Self::onOptimizingProgressChanged);
    connect(manager, &IProcessManager::processingFinished, this, &Self::onProcessingFinished);
    connect(form().bottomToolBar, &BottomToolBar::remainingTimeChanged, this, &Self::remainingTimeChanged);

    // The done box hangs on resultsReady, not on processingFinished, which the window handles
    // itself.
    connect(manager, &IProcessManager::resultsReady, &parts.messages, &Messages::onProcessingFinished);
    connect(&parts.messages, &Messages::optimizationDoneDialogRejectedByAppQuit, &parts.lightbox,
            [&lightbox = parts.lightbox] { lightbox.selectAll(false); });
    // Queued: the hint is modal, and whatever brought the lightbox back has not finished yet.
    connect(this, &Self::queueBrowserPageShown, &parts.messages, &Messages::onQueueBrowserPageShown,
            Qt::QueuedConnection);
}

CLocalDriveController* CQueueBrowserWindow::fileDataModelController() const
{
    return &m_parts->lightbox;
}

QSize CQueueBrowserWindow::minimumSizeHint() const
{
    return kMinimalWindowSize;
}

void CQueueBrowserWindow::retranslate()
{
    CQueueBrowserWindowWin::retranslate();
    // Needs the parts, so it must not run before the constructor has built them.
    m_parts->controls.retranslate();
    m_parts->filter.retranslate();
    m_parts->sorting.retranslate();
}

// Adding photographs

bool CQueueBrowserWindow::importUrls(const QList<QUrl>& urls)
{
    const MimeDataHelpers::DroppedItems dropped = MimeDataHelpers::droppedItemsFromUrls(urls);
    if (dropped.isEmpty())
        return false;

    m_parts->pages.closeViewer();
    // Starts with the names found unreadable among the URLs; the search of each folder may add
    // more. The lightbox gets them all in one call, together with the files.
    QStringList undecodable = dropped.undecodable;
    QFileInfoList files = dropped.files;
    for (const QDir& folder : dropped.folders)
        files += MimeDataHelpers::supportedFilesInFolder(folder, &undecodable);
    m_parts->lightbox.addFilesByUser(files, undecodable);
    activateToTopmost();
    // True means that the URLs held something to work on, not that photographs were added: a
    // folder may turn out to have none. The count arrives in onFileImportingFinished.
    return true;
}

void CQueueBrowserWindow::addFiles(const QList<QFileInfo>& files)
{
    m_parts->lightbox.addFiles(files);
}

void CQueueBrowserWindow::onOpenDirectoryRequest(const QString& path)
{
    m_parts->lightbox.onAddFilesRequest(path);
}

void CQueueBrowserWindow::onFileImportingFinished(size_t addedFilesCount)
{
    if (addedFilesCount > 0) {
        m_parts->optics.displayCAFModulesPopUp(false);
        if (isLightroomPreview())
            m_parts->pages.showProcessingPreview();
        return;
    }
    LOG_ERROR("No files imported");
    // With nothing imported there is no processing preview to show, so the application ends.
    if (isLightroomPreview()) {
        LOG_DEBUG("Application quits");
        quitSoon();
    }
}

bool CQueueBrowserWindow::isDropAcceptable(const QDropEvent& event) const
{
    // A source is set only for drags that began in this application, so its own photographs are
    // not added again. Drops are also refused under a modal box, in preview mode and while the
    // controls take no new photographs.
    return !event.source() && !QApplication::activeModalWidget() && !m_parts->pages.isModePreview()
           && m_parts->controls.acceptsNewPhotos() && MimeDataHelpers::hasSupportedContent(event.mimeData());
}

void CQueueBrowserWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag that enters is judged by the same rules as one that moves.
    dragMoveEvent(event);
}

// Always as a copy: a source that is told of a move may delete the originals.
void CQueueBrowserWindow::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    // The action is read back, because a source that offers no copy may leave a different one set;
    // such a drag is refused.
    event->setAccepted(event->dropAction() == Qt::CopyAction && isDropAcceptable(*event));
}

void CQueueBrowserWindow::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    // Asked again at the drop, as the state may have changed since the last move. The import runs
    // only if that passes, and the event is accepted only if it found something to take.
    event->setAccepted(isDropAcceptable(*event) && importUrls(event->mimeData()->urls()));
}

// Notices

bool CQueueBrowserWindow::canWindowBeClosed()
{
    // Asks only while a run is in progress; otherwise the answer is yes at once.
    return !CProcessManager::instance().isProcessingInprogress()
           || ARVO_Brisav4::CMessageBox::yesNoMessage(
               nullptr, "mbCloseMainWindow",
               tr("You are currently processing images. Do you really want to quit and stop the current processing?"));
}

void CQueueBrowserWindow::showCpuFallbackDialog(const std::function<void()>& runOptimizationOperator)
{
    const CpuFallbackAnswer answer = askAboutCpuFallback(this);
    if (answer == CpuFallbackAnswer::Quit)
        return quitSoon();
    // Without an operator there is no run waiting for this answer, so there is nothing to continue
    // or cancel.
    if (!runOptimizationOperator)
        return;

    if (answer == CpuFallbackAnswer::Continue)
        return runOptimizationOperator();
    // Qt's quit closes the notice too, and is no answer of the user's: the application's end, which comes before the
    // next turn of the event loop, then reports the run as cut short by quitting.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isLightroomPreview())
                CProcessManager::instance().cancelOptimizing();
            else
                form().bottomToolBar->requestCancel();
        },
        Qt::QueuedConnection);
}

// Events

void CQueueBrowserWindow::showEvent(QShowEvent* event)
{
    LOG_DEBUG("Show mainWindow");
    emit visibilityChanged(true);
    CQueueBrowserWindowWin::showEvent(event);
}

void CQueueBrowserWindow::hideEvent(QHideEvent* event)
{
    LOG_DEBUG("Hide mainWindow");
    emit visibilityChanged(false);
    CQueueBrowserWindowWin::hideEvent(event);
}

// Without a tray there would be no way back to a hidden window, so the user's close means quit.
void CQueueBrowserWindow::closeEvent(QCloseEvent* event)
{
    // A close from code, or any close while there is a tray, is left as it came: accepted by
    // default, which hides the window and lets the application go on.
    if (!event->spontaneous() || QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // A no to the question leaves the event unaccepted, and the window stays open.
    event->setAccepted(canWindowBeClosed());
    if (event->isAccepted())
        quitSoon();
}

void CQueueBrowserWindow::keyPressEvent(QKeyEvent* event)
{
    // The key still goes on to the base class after the deletion.
    if (event->key() == Qt::Key_Delete)
        m_parts->commands.deleteSelection();
    CQueueBrowserWindowWin::keyPressEvent(event);
}
