#pragma once

#include "app/window/QueueBrowserWindowState.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class AbstractAppUpdateReply;
class OrbilineUpdateService;
class QueueBrowserForm;

/// The frame of the main window: its form, its place on the desktop, and the update check, whose answer waits until
/// somebody can see it. GUI thread only.
class CQueueBrowserWindowAbstract : public QMainWindow
{
    Q_OBJECT

public:
    ~CQueueBrowserWindowAbstract() override;

    OrbilineUpdateService* appUpdateService() const { return m_appUpdateService; }

    virtual bool isFullScreenMode() const = 0;
    virtual void setFullScreenMode(bool fullScreen) = 0;
    /// What the command that switches full screen on or off says, as the window is now.
    QString fullScreenActionText() const;
    void updateFullScreenActionText();

public slots:
    virtual void retranslate();
    /// Shows the window, where it was last if it is hidden, in front of all others.
    void activateToTopmost();
    /// The check on demand, which always ends in an answer on screen.
    void checkAppUpdate();

protected:
    explicit CQueueBrowserWindowAbstract(Qt::WindowFlags flags);

    /// Gives the text to whatever command switches full screen.
    virtual void setFullScreenActionText(const QString& text) = 0;

    QueueBrowserForm& form() const { return *m_form; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onAppUpdateReplyReady(AbstractAppUpdateReply* reply);
    void execUpdateReplySoon();
    void execUpdateReply();

    const std::unique_ptr<QueueBrowserForm> m_form;
    CQueueBrowserWindowState m_windowState{*this};
    OrbilineUpdateService* const m_appUpdateService;
    QPointer<AbstractAppUpdateReply> m_pendingReply;
};
