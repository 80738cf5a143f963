/*
 * Connects the buttons, menu actions, copy shortcut and context menu of the lightbox to the
 * objects that carry out the commands. Adding, selecting and clearing go straight to the lightbox
 * controller, while processing, export and renaming are passed on with the files they concern.
 * Copying and dragging both go through m_sender.
 */
#include "app/window/LightboxCommands.h"

#include "app/browser/LocalDriveController.h"
#include "app/controls/RemovePhotosDialog.h"
#include "app/processing/ProcessManager.h"
#include "app/window/BatchRenaming.h"
#include "app/window/ProcessingCommands.h"
#include "app/window/QueueBrowserForm.h"
#include "app/window/ResultCommands.h"
#include "app/window/WindowPages.h"
#include "utils/core/Log.h"

#include <QAction>
#include <QPushButton>
#include <QShortcut>

namespace {

// How the usage statistics name the ways to a command.
constexpr char kByContextMenu[] = "Contextual menu";
constexpr char kByKeyboard[] = "Keyboard shortcut";

} // namespace

// The page must already be in its window, which is looked up once here and serves as the parent of
// dialogs and of the shortcut. The other references are kept, so their objects must outlive this
// one.
LightboxCommands::LightboxCommands(const QueueBrowserForm& form, CLocalDriveController& lightbox, WindowPages& pages,
                                   ProcessingCommands& processing, ResultCommands& results)
    : m_window(form.wQBrowserPage->window())
    , m_lightbox(lightbox)
    , m_pages(pages)
    , m_processing(processing)
    , m_results(results)
{
    // The lambda takes no argument, so the checked flag of clicked and triggered is dropped and
    // one function serves both.
    const auto addFiles = [this] { m_lightbox.onAddFilesRequest(); };
    connect(form.pbBrowseLocalDisk, &QPushButton::clicked, this, addFiles);
    connect(form.actionAddPhotos, &QAction::triggered, this, addFiles);
    connect(form.actionAddFolderWitPhotos, &QAction::triggered, this,
            [this] { m_lightbox.onAddForderWithAllFilesRequest(); });
    connect(form.pbClearTumbnails, &QPushButton::clicked, &lightbox, &CLocalDriveController::onClearRequest);
    connect(form.pbSelectAll, &QPushButton::clicked, &lightbox, &CLocalDriveController::toggleSelectAll);
    connect(form.actionSelectAll, &QAction::triggered, this, [this] { m_lightbox.selectAll(); });

    auto* copy = new QShortcut(QKeySequence::Copy, m_window);
    // Works in whichever window of the application is active, not just in the one that owns the
    // shortcut.
    copy->setContext(Qt::ApplicationShortcut);
    // When another shortcut claims the same keys, Qt emits activatedAmbiguously in place of
    // activated. Without the second connection, copying would then do nothing.
    for (const auto signal : {&QShortcut::activated, &QShortcut::activatedAmbiguously})
        connect(copy, signal, this, [this] { onCopyFilesToClipboard(kByKeyboard); });

    connect(&lightbox, &CLocalDriveController::processContextMenuAction, this,
            &LightboxCommands::onProcessContextMenuAction);
    connect(&lightbox, &CLocalDriveController::copyFilesToClipboardRequired, this,
            &LightboxCommands::onCopyFilesToClipboard);
    connect(&lightbox, &CLocalDriveController::startDragActionRequired, this,
            &LightboxCommands::onStartDragItemsToExternalPrograms);
}

void LightboxCommands::onProcessContextMenuAction(
    IPreviewInterface::ContextMenuRole role, const QModelIndex& index,
    const CFileDataSelectionInfoProvider::ExtendedDetailedInfoMap& selection)
{
    // Each role returns from within the switch, so the assertion at the end is reached only by a
    // value that has no case.
    switch (role) {
    case IPreviewInterface::cmrProcessOnly:
        return m_processing.doLocalDriveOperation(StartOrigin::ContextMenu, selection);
    case IPreviewInterface::cmrExportToApplication:
        // Takes the selection as it is now, whereas processing and renaming use the one that came
        // with the signal.
        return m_results.showExportToDialog(m_lightbox.selectedItems());
    case IPreviewInterface::cmrDisplayInShell:
        return m_results.onOpenFilesInShell(kByContextMenu);
    case IPreviewInterface::cmrCopyToClipboard:
        return onCopyFilesToClipboard(kByContextMenu);
    case IPreviewInterface::cmrCompareResults:
        // Nothing happens if the preview is already open.
        if (!m_pages.isModePreview())
            m_pages.gotoPreview(index, IPreviewInterface::ptCompareMenu, true);
        return;
    case IPreviewInterface::cmrRemoveFromGallery:
        return deleteSelection();
    case IPreviewInterface::cmrRenameOriginals:
        // Of the selection, just the files listed as processable are offered for renaming.
        return batchRenaming(m_window, selection.value(CFileDataSelectionInfoProvider::eitProcessable).items,
                             *m_lightbox.fileModel());
    case IPreviewInterface::cmrNone:
        return;
    }
    ASSERT(false);
}

void LightboxCommands::deleteSelection()
{
    // Nothing is removed while a run is in progress, and an empty selection raises no question.
    if (CProcessManager::instance().isProcessingInprogress() || !m_lightbox.hasSelection())
        return;
    // Photos handed over while the question is open join the selection, but the answer is about those it counts.
    FileItemList counted = m_lightbox.selectedItems();
    // The size is taken before the list is moved away, and the list is not used afterwards.
    if (CRemovePhotosDialog(counted.size(), m_window).exec() == QDialog::Accepted)
        m_lightbox.removeItems(std::move(counted));
}

void LightboxCommands::onCopyFilesToClipboard(const QString& method)
{
    // The method names the way the user took, so each caller must give one.
    ASSERT(!method.isEmpty());
    m_sender.copyToClipboard(&m_lightbox, method);
}

void LightboxCommands::onStartDragItemsToExternalPrograms()
{
    m_sender.dragFrom(&m_lightbox);
}
