/*
 * Wires the actions of the window's form to their handlers, all in the constructor, so nothing has
 * to be called afterwards. The help pages, the Lightroom plug-in and the crash tests have a set-up
 * step each, the last one only where crash tests are enabled. The handlers open dialogs or pass
 * the work on to the installer, the process manager or the window. Window and form are held by
 * reference and must outlive this object.
 */
#include "app/window/MenuCommands.h"

#include "app/common/AppContext.h"
#include "app/common/LightroomSettings.h"
#include "app/common/Product.h"
#include "app/hosts/LightroomPluginInstaller.h"
#include "app/processing/ProcessManager.h"
#include "app/welcome/AboutDlg.h"
#include "app/welcome/WebViewOnboardingDialog.h"
#include "app/window/PreferencesDlg.h"
#include "app/window/QueueBrowserForm.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/core/Settings.h"
#include "utils/widgets/WebPages.h"

#include <QAction>
#include <QCoreApplication>
#include <QMessageBox>

#include <cstdlib>

using ARVO_Brisav4::CSettings;

namespace {

// Returns only when the box is closed, so the crash that follows cannot take the message away
// before it is read.
void announceCrash(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, "Information", text, QMessageBox::Close);
}

} // namespace

MenuCommands::MenuCommands(CQueueBrowserWindowAbstract& window, const QueueBrowserForm& form)
    : m_window(window)
    , m_form(form)
{
    connect(form.actionPreferences, &QAction::triggered, this, &MenuCommands::onPreferences);
    connect(form.actionQuit, &QAction::triggered, this, &MenuCommands::onQuit);
    initHelpActions();
    initLightroomActions();
    if (isCrashTestEnabled())
        initCrashActions();
}

void MenuCommands::initHelpActions()
{
    const std::pair<QAction*, CRedirectionLinks::arvoLinkType> pages[] = {
        {m_form.actionOnlineUserGuide, CRedirectionLinks::UserGuide},
        {m_form.actionKeyboardShortcuts, CRedirectionLinks::KeyboardShortcuts},
        {m_form.actionHelp, CRedirectionLinks::Support},
        {m_form.actionSupportedCameraAndLenses, CRedirectionLinks::Modules},
    };
    for (const auto& [action, page] : pages) {
        // The page is copied into the lambda because the table is gone once this method returns.
        // The link is looked up at each click, with the language manager as it is then.
        connect(action, &QAction::triggered, this, [this, page = page] {
            ARVO_Brisav4::openWebPage(&m_window, CRedirectionLinks::get(page, CLanguageManager::instance()));
        });
    }
    connect(m_form.actionCheck_for_updates, &QAction::triggered, &m_window,
            &CQueueBrowserWindowAbstract::checkAppUpdate);
    connect(m_form.actionAbout, &QAction::triggered, this, &MenuCommands::onAbout);
    connect(m_form.actionOnboarding, &QAction::triggered, this, &MenuCommands::onOnboarding);
}

void MenuCommands::initLightroomActions()
{
    LightroomPluginInstaller* installer = &LightroomPluginInstaller::instance();
    QAction* install = m_form.actionInstall_LrC_plug_in;
    install->setVisible(LightroomPluginInstaller::isLightroomInstallerEnabled() && installer->canInstallPlugin());
    connect(install, &QAction::triggered, this, [this, installer] { installer->showInstallationResult(&m_window); });
    connect(installer, &LightroomPluginInstaller::lightroomPluginInstalled, install,
            [install] { install->setVisible(false); });

    QAction* showDialog = m_form.actionShow_LrC_dialog;
    // Offered only while the final dialog is turned off: a stored true shows the entry, false or
    // no value hides it. A click stores false and hides the entry again.
    showDialog->setVisible(CSettings().value(kDontShowLightroomFinalDialogKey, false).toBool());
    connect(showDialog, &QAction::triggered, this, [showDialog] {
        CSettings().setValue(kDontShowLightroomFinalDialogKey, false);
        showDialog->setVisible(false);
    });
}

void MenuCommands::initCrashActions()
{
    // The actions belong to the window rather than to a menu of the form, so their shortcuts work
    // without a menu entry.
    m_window.addAction("Crash", Qt::CTRL | Qt::SHIFT | Qt::Key_C, this, &MenuCommands::onCrashTriggered);
    m_window.addAction("Crash image saver", Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_C, this,
                       &MenuCommands::onCrashInImageSaverTriggered);
}

void MenuCommands::onPreferences()
{
    CPreferencesDlg dialog(&m_window);
    // Connected before exec(), which blocks until the dialog closes: the dialog emits the signal
    // while it saves, inside that call.
    connect(&dialog, &CPreferencesDlg::autoUpdateProcessingPreviewSettingChanged, this,
            &MenuCommands::autoUpdateProcessingPreviewSettingChanged);
    dialog.exec();
}

void MenuCommands::onQuit()
{
    if (CQueueBrowserWindow::canWindowBeClosed())
        QCoreApplication::quit();
}

void MenuCommands::onAbout()
{
    CAboutDlg(getCopyrightStr(), &m_window).exec();
}

void MenuCommands::onOnboarding()
{
    LOG_FUNCTION_NAME("CQueueBrowserWindow::onOnboarding");
    LOG_INFO("Onboarding dialog is created");
    WebViewOnboardingDialog::run();
    LOG_INFO("Onboarding dialog is closed");
}

void MenuCommands::onCrashTriggered()
{
    announceCrash(&m_window, "Application crash was requested!!!");
    // Ends the process at once, without destructors or exit handlers, as a real crash would.
    std::abort();
}

void MenuCommands::onCrashInImageSaverTriggered()
{
    announceCrash(&m_window, "Image Saver crash was requested!!!");
    // This program is not aborted here; the process manager is asked to stop the image saver.
    CProcessManager::instance().testStopImageSaver();
}
