#pragma once

#include "utils/core/NextTurnCall.h"

#include <QObject>
#include <QTimer>

class CLocalDriveController;
class IProcessingRun;
class QueueBrowserForm;

/// Keeps the labels, buttons and menus of the main window in step with the selection, the scan and the run. It works
/// out each state afresh from those three, so the order in which they change does not matter. GUI thread only.
class WindowControls : public QObject
{
    Q_OBJECT

public:
    WindowControls(const QueueBrowserForm& form, const CLocalDriveController& lightbox, const IProcessingRun& run);

    /// What a scan or a run forbids.
    void updateLocks();
    /// The label at once; the buttons, which look at the disk, when a burst of changes is over.
    void updateSelectionDependentControls();
    void retranslate();

    bool acceptsNewPhotos() const;

signals:
    void selectionTextChanged(const QString& text);

private:
    void onScanStarting();
    void onScanFinished();
    void updateSelectionLabelText();
    void updateSelectionDependentButtons();

    const QueueBrowserForm& m_form;
    const CLocalDriveController& m_lightbox;
    const IProcessingRun& m_run;
    QTimer m_buttonsUpdate;
    bool m_scanning = false;
    bool m_hasScanned = false;
    NextTurnCall m_afterInsertedRows{this, [this] { updateSelectionDependentControls(); }};
};
