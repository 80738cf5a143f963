#pragma once

#include "app/browser/ControllerInterfaces.h"
#include "app/browser/FileDataSelectionInfoProvider.h"
#include "app/browser/MimeDataSender.h"

#include <QObject>

class CLocalDriveController;
class ProcessingCommands;
class QueueBrowserForm;
class QWidget;
class ResultCommands;
class WindowPages;

/// Carries out what the user asks of the lightbox by its tool bar, menus, context menu and keys. GUI thread only.
class LightboxCommands : public QObject
{
    Q_OBJECT

public:
    LightboxCommands(const QueueBrowserForm& form, CLocalDriveController& lightbox, WindowPages& pages,
                     ProcessingCommands& processing, ResultCommands& results);

    /// Asks, then takes the selected photos off the lightbox. No file is deleted. Does nothing during a run.
    void deleteSelection();

private:
    void onProcessContextMenuAction(IPreviewInterface::ContextMenuRole role, const QModelIndex& index,
                                    const CFileDataSelectionInfoProvider::ExtendedDetailedInfoMap& selection);
    void onCopyFilesToClipboard(const QString& method);
    void onStartDragItemsToExternalPrograms();

    QWidget* const m_window;
    CLocalDriveController& m_lightbox;
    WindowPages& m_pages;
    ProcessingCommands& m_processing;
    ResultCommands& m_results;
    /// Outlives each drag: on X11 the other program fetches the files only after the drop.
    CMimeDataSender m_sender;
};
