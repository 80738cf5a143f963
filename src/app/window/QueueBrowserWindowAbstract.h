#pragma once

#include <QMainWindow>
#include <QPointer>

#include <memory>

class AbstractAppUpdateReply;
class OrbilineUpdateService;
class QueueBrowserForm;

/// The frame of the main window: its form, and the update check, whose answer waits until somebody can see it.
/// GUI thread only.
class CQueueBrowserWindowAbstract : public QMainWindow
{
    Q_OBJECT

public:
    ~CQueueBrowserWindowAbstract() override;

    OrbilineUpdateService* appUpdateService() const { return m_appUpdateService; }

public slots:
    virtual void retranslate();
    /// The check on demand, which always ends in an answer on screen.
    void checkAppUpdate();

protected:
    explicit CQueueBrowserWindowAbstract(Qt::WindowFlags flags);

    QueueBrowserForm& form() const { return *m_form; }

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onAppUpdateReplyReady(AbstractAppUpdateReply* reply);
    void execUpdateReplySoon();
    void execUpdateReply();

    const std::unique_ptr<QueueBrowserForm> m_form;
    OrbilineUpdateService* const m_appUpdateService;
    QPointer<AbstractAppUpdateReply> m_pendingReply;
};
