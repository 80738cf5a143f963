#pragma once

#include <QObject>

class CQueueBrowserWindowAbstract;
class QueueBrowserForm;

/// The menu entries that do not concern photographs: preferences, exit, help, the Lightroom plug-in and, in a run that
/// asked for them, the crash tests. GUI thread only.
class MenuCommands : public QObject
{
    Q_OBJECT

public:
    MenuCommands(CQueueBrowserWindowAbstract& window, const QueueBrowserForm& form);

signals:
    void autoUpdateProcessingPreviewSettingChanged();

private:
    void initHelpActions();
    void initLightroomActions();
    void initCrashActions();

    void onPreferences();
    void onQuit();
    void onAbout();
    void onOnboarding();
    void onCrashTriggered();
    void onCrashInImageSaverTriggered();

    CQueueBrowserWindowAbstract& m_window;
    const QueueBrowserForm& m_form;
};
