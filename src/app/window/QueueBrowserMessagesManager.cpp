/*
 * Tells the user how a run ended and carries out the choice made in the box. The end of a run
 * passes two checks and a short delay before the modal box opens; its text, title and mark come
 * from one Ending, worked out from the run's outcome. The role of the clicked button then leads to
 * the results, Explorer or an export. Where the user leaves the lightbox for the results, a flag
 * holds the filter hint back until the return, and is cleared when the hint is due.
 */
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
constexpr char kCancelledMark[] = ":/icons/messagebox/info_light_icon.svg";
constexpr char kErrorsMark[] = ":/icons/Message/alert_icon.svg";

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
    // A run without a single success gets no box, whatever failed in it, and none of this class's
    // signals is sent for it.
    if (m_run.succeededCount() == 0)
        return LOG_INFO("No items were processed, no need of showing processing done dialog");
    if (!m_window.isVisible())
        return LOG_INFO("Queue browser window is not shown, no need of showing processing done dialog");

    emit optimizationDoneDialogAboutToBeShown();
    // With this object as context, the call is dropped if the object is destroyed during the
    // delay.
    QTimer::singleShot(kDoneBoxDelay, this, &CQueueBrowserMessagesManager::showOptimizationDoneDialog);
}

/// How the run ended, as the done box tells it.
struct CQueueBrowserMessagesManager::Ending
{
    // Of 10 photos, a cancel after 6 written and 1 failed leaves 7 < 10, so the run was cut short.
    // With 9 written and 1 failed the sum is 10: not cut short unless a photo lacks a format, yet
    // not complete either, because of the failure.
    explicit Ending(const IProcessingRun::Outcome& outcome)
        : outcome(outcome)
        // A cancel that came when every photo was done has cut nothing short. One between the formats of the last
        // photo has, though the photo counts as done.
        , cutShort(outcome.cancelled
                   && (outcome.written + outcome.failed < outcome.total || outcome.cutBetweenFormats > 0))
        , complete(!cutShort && outcome.failed == 0)
    {}

    IProcessingRun::Outcome outcome;
    // Must stay declared before complete, whose initializer reads it: members are initialized in
    // the order of declaration.
    bool cutShort;
    bool complete;
};

/// A run that was cancelled or lost photos says so, with the counts, before it offers what to do next.
QString CQueueBrowserMessagesManager::doneBoxText(const Ending& ending, const QString& application,
                                                  const QString& failedApplication)
{
    // Collects the facts first, then one closing sentence. A complete run whose applications all
    // started has no facts and shows the closing sentence alone. The counts add up independently,
    // so a cancelled run with failures reports both.
    const IProcessingRun::Outcome& outcome = ending.outcome;
    QStringList facts;
    if (ending.cutShort)
        facts << tr("Photos written before the processing was cancelled: %1 of %2.")
                     .arg(outcome.written)
                     .arg(outcome.total);
    else if (!ending.complete)
        facts << tr("Photos written: %1 of %2.").arg(outcome.written).arg(outcome.total);
    if (outcome.cutBetweenFormats > 0)
        facts
            << tr("Photos of which not every format was written before the cancel: %1.").arg(outcome.cutBetweenFormats);
    if (outcome.failed > 0)
        facts << tr("Photos that could not be written: %1. The error link at the bottom of the window tells what "
                    "went wrong.")
                     .arg(outcome.failed);
    if (!failedApplication.isEmpty())
        facts
            << tr("%1 could not be started, so no photo was handed over to it.").arg(failedApplication.toHtmlEscaped());

    QString next;
    if (application.isEmpty())
        next = tr("What do you want to do next?");
    else if (ending.complete)
        next = tr("Your pictures have been processed and exported to %1").arg(application.toHtmlEscaped());
    else
        next = tr("Those written have been exported to %1.").arg(application.toHtmlEscaped());
    // The tags make the label take the text for markup, whatever the application's name is.
    return "<qt>" + (facts.isEmpty() ? next : facts.join("<br>") + "<br><br>" + next) + "</qt>";
}

// The caller takes the box over and deletes it. An empty application name means that nothing was
// exported, and only then is the export button offered.
FramelessMessageBox* CQueueBrowserMessagesManager::createDoneBox() const
{
    const Ending ending(m_run.outcome());
    const QString application = m_results.applicationOfLastExport();
    const bool exported = !application.isEmpty();
    const QString title = ending.cutShort   ? tr("Processing cancelled")
                          : ending.complete ? tr("Processing done!")
                                            : tr("Processing done with errors");
    auto* box = FramelessMessageBox::createInfoWithDontShowAgain(
        &m_window, title, doneBoxText(ending, application, m_results.applicationsThatFailedInLastExport()),
        Qt::AlignRight, Qt::AlignHCenter | Qt::AlignTop);
    // A complete run keeps the box's own mark. A run both cancelled and with failures counts as
    // cancelled, here as in the title.
    if (!ending.complete)
        box->setMark(ending.cutShort ? kCancelledMark : kErrorsMark);
    box->setMessageContentsMargins({31, 24, 31, 0});

    // Every button closes the box through accept(), so the role is what tells the choices apart
    // afterwards.
    const auto addButton = [box](const QString& caption, const char* objectName, Role role, bool placeRight = true) {
        return box->addButton({caption, objectName, box, SLOT(accept()), role, placeRight});
    };
    if (!exported)
        addButton(tr("Export to ..."), "pbExportTo", Role::Export);
    addButton(tr("View results"), exported ? "pbExportSeeResults" : "pbSeeResults", Role::ViewResults)
        ->setEnabled(m_results.hasResultsToView());
    addButton(tr("Go to Explorer"), "pbGoToViewer", Role::Secondary, exported);
    addButton({}, "pbCloseDialog", Role::Header);
    return box;
}

void CQueueBrowserMessagesManager::showOptimizationDoneDialog()
{
    // exec() below runs its own event loop, in which a second timer can fire. That call ends here,
    // so two boxes never stand on top of each other.
    if (std::exchange(m_doneBoxIsOpen, true))
        return;
    showWindowTopmost(&m_window);
    std::unique_ptr<FramelessMessageBox> box(createDoneBox());
    emit processingDialogAboutToBeShown();
    box->exec();
    // Read while the box still exists. Without a clicked button the role is None, which ends in
    // the default branch.
    const Role choice = box->clickedButton() ? box->clickedButton()->role() : Role::None;
    // The box goes before the choice is carried out, since the branches below may open boxes of
    // their own.
    box.reset();
    m_doneBoxIsOpen = false;

    switch (choice) {
    // The results may have been deleted, moved or replaced while the box was up. What was asked cannot be done, so the
    // box that says so bears the warning sign, not the sign of a notice.
    case Role::ViewResults:
        // Set only if the results could be shown; the hint then waits for onQueueBrowserPageShown.
        if (m_results.showOptimizationResultsPreviewAfterProcessing())
            m_hintAfterViewer = true;
        else
            CMessageBox::critical(&m_window, tr("The results of this processing cannot be shown: they have been "
                                                "deleted, moved or replaced, or have left the lightbox."));
        break;
    case Role::Secondary:
        // Here the hint waits until the application becomes active again.
        if (m_results.showResultsInExplorerAfterOptimizing())
            m_hintAfterExplorer = true;
        else
            CMessageBox::critical(&m_window, tr("The results of this processing cannot be shown: they are no longer "
                                                "where they were written."));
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
    // The version is part of the key, so an answer stored under it counts for that version alone.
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
    // The flag is tested and cleared only on activation; other changes of state leave it for
    // later.
    if (state == Qt::ApplicationActive && std::exchange(m_hintAfterExplorer, false))
        showFilterWarningMessageBox();
}
