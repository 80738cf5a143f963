#pragma once

#include <QEvent>
#include <QObject>

class IProcessingRun;

/// What the button hints ask of the file browser.
class IBrowserSelection
{
public:
    virtual ~IBrowserSelection() = default;

    virtual bool hasItems() const = 0;
    virtual bool hasSelection() const = 0;
    /// Whether the file manager has anything to show for the selection.
    virtual bool canRevealSelection() const = 0;
};

/// Watches a button, which owns it: says in a popup message why the button cannot act when it is pressed, and keeps
/// its tool tip current. GUI thread only.
class CPopupAlerterActionAbstract : public QObject
{
    Q_OBJECT

public:
    explicit CPopupAlerterActionAbstract(QWidget* eventSource, QEvent::Type trigger = QEvent::MouseButtonPress);

    QWidget* eventSourceWidget() const { return m_eventSource; }

    /// The hint that is due, or nothing.
    virtual QString actionConditionTest() const = 0;
    virtual QString currentTooltipText() const = 0;

protected:
    void setTooltipForDisabledEventSourceWidget();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_eventSource;
    QEvent::Type m_trigger;
};

/// A hint that depends on the run and on the file browser, which both outlive it.
class CQueueBrowserWidgetPopupAlerterAction : public CPopupAlerterActionAbstract
{
    Q_OBJECT

public:
    CQueueBrowserWidgetPopupAlerterAction(QWidget* button, const IProcessingRun& run);

    void setQueueBrowserWidget(const IBrowserSelection* browser) { m_browser = browser; }

protected:
    /// Null until one is set.
    const IBrowserSelection* browser() const { return m_browser; }
    bool isProcessing() const;

    /// For a button that acts on the selection: to wait during a run, else to select something if nothing is.
    QString selectionHint(const QString& pleaseSelect) const;
    /// For the same buttons: to wait during a run, else the text when there are items.
    QString selectionToolTip(const QString& text) const;

private:
    const IProcessingRun& m_run;
    const IBrowserSelection* m_browser = nullptr;
};

class CImportButtonPopupAlerterAction : public CQueueBrowserWidgetPopupAlerterAction
{
    Q_OBJECT

public:
    using CQueueBrowserWidgetPopupAlerterAction::CQueueBrowserWidgetPopupAlerterAction;
    QString actionConditionTest() const override;
    QString currentTooltipText() const override;
};

class CSelectButtonPopupAlerterAction : public CQueueBrowserWidgetPopupAlerterAction
{
    Q_OBJECT

public:
    using CQueueBrowserWidgetPopupAlerterAction::CQueueBrowserWidgetPopupAlerterAction;
    QString actionConditionTest() const override;
    QString currentTooltipText() const override;
};

class CDeleteButtonPopupAlerterAction : public CQueueBrowserWidgetPopupAlerterAction
{
    Q_OBJECT

public:
    using CQueueBrowserWidgetPopupAlerterAction::CQueueBrowserWidgetPopupAlerterAction;
    QString actionConditionTest() const override;
    QString currentTooltipText() const override;
};

class CViewInFinderButtonPopupAlerterAction : public CQueueBrowserWidgetPopupAlerterAction
{
    Q_OBJECT

public:
    using CQueueBrowserWidgetPopupAlerterAction::CQueueBrowserWidgetPopupAlerterAction;
    QString actionConditionTest() const override;
    QString currentTooltipText() const override;
};

class CViewSwitchButtonPopupAlerterAction : public CQueueBrowserWidgetPopupAlerterAction
{
    Q_OBJECT

public:
    using CQueueBrowserWidgetPopupAlerterAction::CQueueBrowserWidgetPopupAlerterAction;
    QString actionConditionTest() const override;
    QString currentTooltipText() const override;
};
