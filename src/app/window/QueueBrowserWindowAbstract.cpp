/*
 * Keeps the window's form and its place on the desktop, and brings the answers of the update check
 * to the user. An answer arrives by signal and waits in m_pendingReply while the window is hidden.
 * Showing the window, or the arrival itself if it is visible, starts a short timer, whose call
 * executes the reply and deletes it.
 */
#include "app/window/QueueBrowserWindowAbstract.h"

#include "app/online/AbstractAppUpdateReply.h"
#include "app/online/OrbilineUpdateService.h"
#include "app/window/QueueBrowserForm.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QApplication>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr auto kAutomaticUpdateCheckDelay = 2000ms;

} // namespace

CQueueBrowserWindowAbstract::CQueueBrowserWindowAbstract(Qt::WindowFlags flags)
    : QMainWindow(nullptr, flags)
    , m_form(std::make_unique<QueueBrowserForm>(*this))
    , m_appUpdateService(new OrbilineUpdateService(this))
{
    connect(m_appUpdateService, &OrbilineUpdateService::ready, this,
            &CQueueBrowserWindowAbstract::onAppUpdateReplyReady);
    // The service is a child of the window and the timer's context, so destroying the window
    // within the two seconds drops the check.
    QTimer::singleShot(kAutomaticUpdateCheckDelay, m_appUpdateService,
                       [this] { m_appUpdateService->checkUpdate(false); });
}

CQueueBrowserWindowAbstract::~CQueueBrowserWindowAbstract()
{
    // A hidden window has saved its place already, or has never had one.
    if (isVisible())
        m_windowState.save();
}

void CQueueBrowserWindowAbstract::retranslate()
{
    m_form->retranslateUi();
    updateFullScreenActionText();
}

QString CQueueBrowserWindowAbstract::fullScreenActionText() const
{
    return isFullScreenMode() ? tr("Exit full screen mode") : tr("Full Screen");
}

void CQueueBrowserWindowAbstract::updateFullScreenActionText()
{
    setFullScreenActionText(fullScreenActionText());
}

void CQueueBrowserWindowAbstract::activateToTopmost()
{
    // Restoring can move and centre the window again, so one that is already visible is only
    // raised.
    if (!isVisible())
        m_windowState.restoreAndShow();
    LOG_DEBUG("launch raise and show window");
    ARVO_Brisav4::showWindowTopmost(this);
}

void CQueueBrowserWindowAbstract::checkAppUpdate()
{
    m_appUpdateService->checkUpdate(true);
}

void CQueueBrowserWindowAbstract::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_pendingReply)
        execUpdateReplySoon();
}

void CQueueBrowserWindowAbstract::hideEvent(QHideEvent* event)
{
    m_windowState.save();
    QMainWindow::hideEvent(event);
}

void CQueueBrowserWindowAbstract::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::WindowStateChange)
        updateFullScreenActionText();
    QMainWindow::changeEvent(event);
}

void CQueueBrowserWindowAbstract::onAppUpdateReplyReady(AbstractAppUpdateReply* reply)
{
    if (!reply)
        return;
    reply->setParent(this);
    if (reply->isForced())
        activateToTopmost();
    // The earlier reply is still inside its exec call and must not be deleted under it, so the new
    // one goes instead.
    if (m_pendingReply && m_pendingReply->isExecuting())
        return reply->deleteLater();

    delete m_pendingReply;
    m_pendingReply = reply;
    if (isVisible())
        execUpdateReplySoon();
}

void CQueueBrowserWindowAbstract::execUpdateReplySoon()
{
    QTimer::singleShot(1ms, this, &CQueueBrowserWindowAbstract::execUpdateReply);
}

void CQueueBrowserWindowAbstract::execUpdateReply()
{
    // Two timers can be pending: a forced reply that shows the window while an older one waits
    // gets one from the show event and one from its arrival. The later call finds no reply, or one
    // still executing.
    if (!m_pendingReply || m_pendingReply->isExecuting())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    m_pendingReply->exec(modal ? modal : this);
    delete m_pendingReply;
}
