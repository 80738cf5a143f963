/*
 * Switches between four pages, for idle, a run in progress, success and errors, as setState() is
 * told the state of the run. The buttons only emit signals: a click on pause changes nothing here
 * until the owner passes Paused back in. The cancel button may carry a translated text, whose
 * extra width is worked out even while the button shows its icon alone.
 */
#include "app/controls/ProgressControls.h"

#include "app/controls/ErrorCollection.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QPushButton>
#include <QSvgWidget>

#include <utility>

using namespace ARVO_Brisav4;

namespace {

constexpr int kButtonSize = 24;
constexpr int kCancelTextPadding = 35;

} // namespace

ProgressControls::ProgressControls(QWidget* parent)
    : QStackedWidget(parent)
    , m_buttonsPage(addPage("pButtons"))
    , m_donePage(addMarkPage("pDone", "lbDoneIcon", ":/icons/buttons/progress_done_checkmark.svg"))
    , m_idlePage(addPage("pIdle"))
    , m_errorPage(addMarkPage("pError", "lbErrorIcon", ":/icons/buttons/alert.svg"))
{
    setObjectName("ProgressControls");
    // The layout must exist before addButton(), which appends to it. The buttons stand in the row
    // in the order of the calls.
    auto* row = createRow(m_buttonsPage, {}, 2);
    m_pauseButton = addButton("pbPauseButton", &ProgressControls::pauseClicked);
    m_resumeButton = addButton("pbResumeButton", &ProgressControls::resumeClicked);
    m_cancelButton = addButton("pbCancelButton", &ProgressControls::cancelClicked);
    row->addStretch();

    m_resumeButton->hide();
    // A stacked widget starts on the first page added, which here is the one with the buttons.
    setCurrentWidget(m_idlePage);
    retranslate();
}

QWidget* ProgressControls::addPage(const QString& objectName)
{
    auto* page = createNamed<QWidget>(objectName, this);
    addWidget(page);
    return page;
}

QWidget* ProgressControls::addMarkPage(const QString& objectName, const QString& markName, const QString& iconPath)
{
    QWidget* page = addPage(objectName);
    createRow(page)->addWidget(createSvgWidget(markName, iconPath, page, {20, 20}), 0, Qt::AlignLeft);
    return page;
}

QPushButton* ProgressControls::addButton(const QString& objectName, void (ProgressControls::*clicked)())
{
    auto* button = createNamed<QPushButton>(objectName, m_buttonsPage);
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize({22, 22});
    button->setCursor(Qt::PointingHandCursor);
    // In a dialog, an auto-default button with the focus would be pressed by Enter.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, clicked);
    m_buttonsPage->layout()->addWidget(button);
    return button;
}

void ProgressControls::setState(ProgressState state, const ErrorCollection& errors)
{
    switch (state) {
    case ProgressState::Idle:
        setCurrentWidget(m_idlePage);
        break;
    case ProgressState::Running:
    case ProgressState::Paused:
        setPauseResumeButtonsVisibility(state == ProgressState::Running ? PauseShown : ResumeShown);
        setCurrentWidget(m_buttonsPage);
        break;
    case ProgressState::Finished:
        // The errors are looked at only now; one that is added later does not change the mark
        // until setState() is called again.
        setCurrentWidget(errors.isEmpty() ? m_donePage : m_errorPage);
        break;
    }
}

void ProgressControls::setPauseResumeButtonsVisibility(PauseResumeStatus status)
{
    // Hiding the focused button would hand the focus to cancel, one key press away from losing the run.
    if (m_pauseButton->hasFocus() || m_resumeButton->hasFocus())
        setFocus();
    // With m_pausable off, both stay hidden whichever status is asked for.
    m_pauseButton->setVisible(m_pausable && status == PauseShown);
    m_resumeButton->setVisible(m_pausable && status == ResumeShown);
}

void ProgressControls::setCancelText(const QString& sourceText)
{
    m_cancelText = sourceText;
    updateCancelButton();
}

void ProgressControls::updateCancelButton()
{
    adjustCancelButtonSize();
}

void ProgressControls::setCancelTextShown(bool shown)
{
    if (std::exchange(m_cancelTextShown, shown) != shown)
        adjustCancelButtonSize();
}

// The text is measured also while it is not shown, so that the bar knows what showing it again would take.
void ProgressControls::adjustCancelButtonSize()
{
    // The UTF-8 copy lives until tr() has returned. An empty text skips the lookup and takes no
    // room.
    const QString text = m_cancelText.isEmpty() ? QString() : tr(m_cancelText.toUtf8().constData());
    m_cancelButton->setText(text);
    // Measured with the text set, so this has to come before the text is cleared. A size hint 60
    // wide gives 60 + 35 - 24 = 71 pixels of room; the button is then 24 + 71 = 95 wide with its
    // text and 24 without.
    m_cancelTextRoom = text.isEmpty() ? 0 : m_cancelButton->sizeHint().width() + kCancelTextPadding - kButtonSize;
    if (!m_cancelTextShown)
        m_cancelButton->setText({});
    m_cancelButton->setToolTip(m_cancelTextShown ? QString() : text);
    m_cancelButton->setFixedWidth(kButtonSize + (m_cancelTextShown ? m_cancelTextRoom : 0));
}

void ProgressControls::hidePauseResumeButtons()
{
    // Nothing in this class turns this on again, so the two buttons stay away in later runs as
    // well.
    m_pausable = false;
    m_pauseButton->hide();
    m_resumeButton->hide();
}

void ProgressControls::retranslate()
{
    m_pauseButton->setToolTip(tr("Pause processing"));
    m_resumeButton->setToolTip(tr("Continue processing"));
}

void ProgressControls::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QStackedWidget::changeEvent(event);
}
