/*
 * Shows a short hint over the window when a button is pressed that cannot act, and refreshes the
 * button's tool tip just before it appears. The base class filters the button's events and asks
 * two virtual methods for the texts, where an empty hint means that no message is shown. The
 * derived classes choose the texts from the button's state, the run and the file browser. The
 * browser is set after construction, and until then the selection hints stay empty.
 */
#include "app/controls/PopupAlerterActions.h"

#include "app/controls/IProcessingRun.h"
#include "app/controls/PopupAlerter.h"
#include "utils/core/Log.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace {

constexpr int kHintMsecs = 1200;

QString waitHint()
{
    return QObject::tr("Please wait until all files are processed");
}

QString waitToolTip()
{
    return QObject::tr("Wait until all files are processed");
}

bool isUncheckedButton(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    ASSERT(button && button->isCheckable());
    return button && !button->isChecked();
}

} // namespace

// The button is parent and event source at once, so the filter goes when the button does. The
// texts come from pure virtual methods, which cannot be called during this construction.
CPopupAlerterActionAbstract::CPopupAlerterActionAbstract(QWidget* eventSource, QEvent::Type trigger)
    : QObject(eventSource)
    , m_eventSource(eventSource)
    , m_trigger(trigger)
{
    m_eventSource->installEventFilter(this);
}

void CPopupAlerterActionAbstract::setTooltipForDisabledEventSourceWidget()
{
    m_eventSource->setToolTip(currentTooltipText());
}

// A filter sees the press before the button does, so a hint also comes up for a disabled button,
// which itself drops mouse presses. The tool tip is set before the button handles the ToolTip
// event and shows it. The result must stay false, or the button would neither react to the press
// nor show its tip.
bool CPopupAlerterActionAbstract::eventFilter(QObject* watched, QEvent* event)
{
    ASSERT_X_RETURN_VALUE(watched == m_eventSource, false, "Wrong object!");
    if (event->type() == m_trigger) {
        if (const QString hint = actionConditionTest(); !hint.isEmpty())
            CPopupAlerter::instance().showMessage(hint, kHintMsecs);
    } else if (event->type() == QEvent::ToolTip) {
        setTooltipForDisabledEventSourceWidget();
    }
    return false;
}

CQueueBrowserWidgetPopupAlerterAction::CQueueBrowserWidgetPopupAlerterAction(QWidget* button, const IProcessingRun& run)
    : CPopupAlerterActionAbstract(button)
    , m_run(run)
{}

bool CQueueBrowserWidgetPopupAlerterAction::isProcessing() const
{
    return m_run.isProcessingInprogress();
}

// A run takes precedence: with 5 files and none selected, the button's own hint is due when idle,
// but the wait hint during a run.
QString CQueueBrowserWidgetPopupAlerterAction::selectionHint(const QString& pleaseSelect) const
{
    if (!m_browser)
        return {};
    if (isProcessing())
        return waitHint();
    return m_browser->hasItems() && !m_browser->hasSelection() ? pleaseSelect : QString();
}

QString CQueueBrowserWidgetPopupAlerterAction::selectionToolTip(const QString& text) const
{
    if (!m_browser)
        return {};
    if (isProcessing())
        return waitToolTip();
    return m_browser->hasItems() ? text : QString();
}

QString CImportButtonPopupAlerterAction::actionConditionTest() const
{
    return eventSourceWidget()->isEnabled() ? QString() : selectionHint(tr("Please select files to process"));
}

QString CImportButtonPopupAlerterAction::currentTooltipText() const
{
    // An enabled button passes on an empty text instead of returning it, so that the wait tip
    // still shows during a run.
    return selectionToolTip(eventSourceWidget()->isEnabled() ? QString() : tr("Select files to process"));
}

QString CSelectButtonPopupAlerterAction::actionConditionTest() const
{
    return {};
}

QString CSelectButtonPopupAlerterAction::currentTooltipText() const
{
    if (!browser() || !browser()->hasItems())
        return {};
    if (browser()->hasSelection())
        return tr("Unselect all thumbnails");
    return tr("Select all thumbnails (%1)").arg(QKeySequence(Qt::CTRL | Qt::Key_A).toString(QKeySequence::NativeText));
}

QString CDeleteButtonPopupAlerterAction::actionConditionTest() const
{
    return selectionHint(tr("Please select files to delete"));
}

QString CDeleteButtonPopupAlerterAction::currentTooltipText() const
{
    const bool selected = browser() && browser()->hasSelection();
    return selectionToolTip(selected ? tr("Delete selected files") : tr("Select files to delete"));
}

QString CViewInFinderButtonPopupAlerterAction::actionConditionTest() const
{
    return eventSourceWidget()->isEnabled() ? QString()
                                            : selectionHint(tr("Please select files to reveal in Explorer"));
}

QString CViewInFinderButtonPopupAlerterAction::currentTooltipText() const
{
    if (!browser() || !browser()->hasSelection())
        return selectionToolTip(tr("Select files to reveal in Explorer"));
    return selectionToolTip(browser()->canRevealSelection() ? tr("Display selected files in Explorer") : QString());
}

QString CViewSwitchButtonPopupAlerterAction::actionConditionTest() const
{
    // A button toggles on release, so at the press it still has the state from before the switch.
    return isUncheckedButton(eventSourceWidget()) && isProcessing() ? waitHint() : QString();
}

QString CViewSwitchButtonPopupAlerterAction::currentTooltipText() const
{
    return browser() && isUncheckedButton(eventSourceWidget()) && isProcessing() ? waitToolTip() : QString();
}
