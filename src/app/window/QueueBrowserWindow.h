#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/photos/AbstractFileItem.h"
#include "app/window/QueueBrowserWindowWin.h"

#include <QFileInfo>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

class CLocalDriveController;

/// The main window. It owns the lightbox and the classes that each look after one of the window's concerns, and wires
/// them to each other and to the processing manager. In the Lightroom preview it leaves the run to the application.
///
/// There is one in a process. Closing only hides it, as long as a tray icon can bring it back. GUI thread only.
class CQueueBrowserWindow : public CQueueBrowserWindowWin
{
    Q_OBJECT

public:
    /// Throws std::runtime_error in a mode that has no main window.
    explicit CQueueBrowserWindow(Qt::WindowFlags flags = {});
    ~CQueueBrowserWindow() override;

    /// Never null.
    CLocalDriveController* fileDataModelController() const;

    /// Adds the supported files, and those directly in the folders, and comes to the front. False when there are none.
    bool importUrls(const QList<QUrl>& urls);
    void addFiles(const QList<QFileInfo>& files);

    /// Asks the user while a run is in progress. Needs no window.
    static bool canWindowBeClosed();

    /// With a function, a run is waiting for the answer: it is called to go on, and otherwise the run is cancelled.
    void showCpuFallbackDialog(const std::function<void()>& runOptimizationOperator);

    QSize minimumSizeHint() const override;

public slots:
    void retranslate() override;
    /// Opens the "Add photos" dialog on that folder.
    void onOpenDirectoryRequest(const QString& path);

signals:
    void visibilityChanged(bool visible);
    void remainingTimeChanged(uint remainingSecs);
    /// Lightroom preview only: these files have been queued, and the run has been started.
    void processButtonClicked(const ProcessingConfigForFiles& processingData);
    void queueBrowserPageShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Parts;

    void initProcessManagerConnections();
    void initPreviewConnections();
    void initLocalDriveController();
    void onFileImportingFinished(size_t addedFilesCount);
    bool isDropAcceptable(const QDropEvent& event) const;

    std::unique_ptr<Parts> m_parts;
};
