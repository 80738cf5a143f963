#pragma once

#include <QObject>

class FramelessMessageBox;
class IProcessingRun;
class QWidget;
class ResultCommands;

/// What the main window says when a run ends: the "Processing done!" box and, once the user is back at the lightbox,
/// the hint about its filter. GUI thread only.
class CQueueBrowserMessagesManager : public QObject
{
    Q_OBJECT

public:
    CQueueBrowserMessagesManager(QWidget& window, const IProcessingRun& run, ResultCommands& results);

public slots:
    /// The box follows a moment later, when the run's export has been tried.
    void onProcessingFinished();
    void onQueueBrowserPageShown();

signals:
    void optimizationDoneDialogAboutToBeShown();
    void processingDialogAboutToBeShown();
    /// The box was closed without any of its buttons.
    void optimizationDoneDialogRejectedByAppQuit();
    void processingDialogWasClosedManualy();

private:
    struct Ending;

    static QString doneBoxText(const Ending& ending, const QString& application, const QString& failedApplication);
    FramelessMessageBox* createDoneBox() const;
    void showOptimizationDoneDialog();
    void showFilterWarningMessageBox();
    void onApplicationStateChanged(Qt::ApplicationState state);

    QWidget& m_window;
    const IProcessingRun& m_run;
    ResultCommands& m_results;
    bool m_doneBoxIsOpen = false;
    bool m_hintAfterViewer = false;
    bool m_hintAfterExplorer = false;
};
