#include "app/window/QueueBrowserMessagesManager.h"

#include "app/controls/FramelessMessageBox.h"
#include "app/controls/IProcessingRun.h"
#include "app/window/ResultCommands.h"
#include "utils/core/BuildInfo.h"
#include "utils/core/Log.h"
#include "utils/widgets/MessageBox.h"
#include "utils/widgets/WidgetUtils.h"

#include <QGuiApplication>
#include <QTimer>

#include <memory>
#include <utility>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;
using Role = FramelessMessageBoxButtonRole;

namespace {

constexpr auto kDoneBoxDelay = 50ms;
constexpr char kFilterHintKey[] = "showFilterWarningDialogAgain";

} // namespace

CQueueBrowserMessagesManager::CQueueBrowserMessagesManager(QWidget& window, const IProcessingRun& run,
                                                           ResultCommands& results)
    : m_window(window)
    , m_run(run)
    , m_results(results)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &CQueueBrowserMessagesManager::onApplicationStateChanged);
}

void CQueueBrowserMessagesManager::onProcessingFinished()
{
    if (m_run.succeededCount() == 0)
        return LOG_INFO("No items were processed, no need of showing processing done dialog");
    if (!m_window.isVisible())
        return LOG_INFO("Queue browser window is not shown, no need of showing processing done dialog");

    emit optimizationDoneDialogAboutToBeShown();
    QTimer::singleShot(kDoneBoxDelay, this, &CQueueBrowserMessagesManager::showOptimizationDoneDialog);
}

FramelessMessageBox* CQueueBrowserMessagesManager::createDoneBox() const
{
    const QString application = m_results.applicationOfLastExport();
    const bool exported = !application.isEmpty();
    const QString text =
        exported ? tr("Your pictures have been processed and exported to %1").arg(application.toHtmlEscaped())
                 : tr("What do you want to do next?");

    // The tags make the label take the text for markup, whatever the application's name is.
    auto* box = FramelessMessageBox::createInfoWithDontShowAgain(
        &m_window, tr("Processing done!"), "<qt>" + text + "</qt>", Qt::AlignRight, Qt::AlignHCenter | Qt::AlignTop);
    box->setMessageContentsMargins({31, 24, 31, 0});

    const auto addButton = [box](const QString& caption, const char* objectName, Role role, bool placeRight = true) {
        return box->addButton({caption, objectName, box, SLOT(accept()), role, placeRight});
    };
    if (!exported)
        addButton(tr("Export to ..."), "pbExportTo", Role::Export);
    addButton(tr("View results"), exported ? "pbExportSeeResults" : "pbSeeResults", Role::ViewResults);
    addButton(tr("Go to Explorer"), "pbGoToViewer", Role::Secondary, exported);
    addButton({}, "pbCloseDialog", Role::Header);
    return box;
}

void CQueueBrowserMessagesManager::showOptimizationDoneDialog()
{
    if (std::exchange(m_doneBoxIsOpen, true))
        return;
    showWindowTopmost(&m_window);
    std::unique_ptr<FramelessMessageBox> box(createDoneBox());
    emit processingDialogAboutToBeShown();
    box->exec();
    const Role choice = box->clickedButton() ? box->clickedButton()->role() : Role::None;
    box.reset();
    m_doneBoxIsOpen = false;

    switch (choice) {
    case Role::ViewResults:
        m_hintAfterViewer = true;
        m_results.showOptimizationResultsPreviewAfterProcessing();
        break;
    case Role::Secondary:
        m_hintAfterExplorer = true;
        m_results.showResultsInExplorerAfterOptimizing();
        break;
    case Role::Export:
        m_results.showExportToDialogForRun();
        break;
    case Role::Header:
        showFilterWarningMessageBox();
        break;
    default:
        emit optimizationDoneDialogRejectedByAppQuit();
    }
    QTimer::singleShot(kDoneBoxDelay, this, &CQueueBrowserMessagesManager::processingDialogWasClosedManualy);
}

void CQueueBrowserMessagesManager::showFilterWarningMessageBox()
{
    CMessageBox::showMessageBoxWithDontShowCheckbox(
        &m_window,
        tr("To browse more comfortably your optimised pictures, you can <span style=\"font-family: RobotoBold;\">hide "
           "the unprocessed pictures</span> using the filters available in the command bar."),
        ":/icons/messagebox/info_light_icon.svg", kFilterHintKey + BuildInfo::version(), false);
}

void CQueueBrowserMessagesManager::onQueueBrowserPageShown()
{
    if (std::exchange(m_hintAfterViewer, false))
        showFilterWarningMessageBox();
}

void CQueueBrowserMessagesManager::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && std::exchange(m_hintAfterExplorer, false))
        showFilterWarningMessageBox();
}
