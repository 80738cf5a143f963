/*
 * Collects failed saves and turns their count into a link that opens the error list. Both labels
 * start hidden: an error that is added brings up the link, and the end of a run without errors
 * brings up the done label. The link's colour is part of its text, so entering or leaving the
 * label rebuilds the text, as a new error or a change of language does.
 */
#include "app/controls/ProgressErrorCounter.h"

#include "app/controls/ImageSaveErrorPopup.h"
#include "app/controls/RichText.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

using namespace ARVO_Brisav4;

namespace {

constexpr int kSideMargin = 8;
constexpr QColor kLinkColour(0x99, 0x99, 0x99);
constexpr QColor kHoveredLinkColour(0x32, 0xe7, 0xde);

} // namespace

ProgressErrorCounter::ProgressErrorCounter(QWidget* parent)
    : QWidget(parent)
    , m_doneLabel(createNamed<QLabel>("lbDoneLabel", this))
    , m_errorLabel(createNamed<QLabel>("lbErrorLabel", this))
{
    auto* row = createRow(this);
    row->addWidget(m_doneLabel);
    row->addWidget(m_errorLabel);
    m_doneLabel->hide();
    m_errorLabel->hide();

    m_errorLabel->installEventFilter(this);
    // Queued, so that the label has finished with its click before the list starts an event loop.
    connect(m_errorLabel, &QLabel::linkActivated, this, &ProgressErrorCounter::onLinkActivated, Qt::QueuedConnection);
}

void ProgressErrorCounter::enableSideMargins()
{
    // Only stored here; the next error or the end of the run applies it.
    m_sideMargin = kSideMargin;
}

void ProgressErrorCounter::onImageError(const ErrorFile& file, ImageSaveResult error)
{
    if (m_errors.addError(error, file))
        updateErrorString();
}

void ProgressErrorCounter::onProgressFinished()
{
    applySideMargins();
    m_doneLabel->setVisible(m_errors.isEmpty());
}

void ProgressErrorCounter::onLinkActivated()
{
    // The list runs an event loop, in which this widget may be deleted. The pointer is therefore
    // tested after the call and before the signal.
    const QPointer<ProgressErrorCounter> self = this;
    if (showImageSaveErrorPopup(m_errorLabel, &m_errors) && self)
        emit errorPopupIsShown();
}

void ProgressErrorCounter::updateErrorString()
{
    // Hovering and language changes lead here too, and without errors the link must stay hidden.
    if (m_errors.isEmpty())
        return;
    const QString phrase = (m_errors.count() == 1 ? tr("Show %1 error") : tr("Show %1 errors")).arg(m_errors.count());
    m_errorLabel->setText(
        RichText::link("showErrorslink", phrase, m_hovered ? kHoveredLinkColour : kLinkColour, "RobotoLight", 12));
    m_errorLabel->show();
    applySideMargins();
}

void ProgressErrorCounter::applySideMargins()
{
    setContentsMargins(m_sideMargin, 0, m_sideMargin, 0);
}

bool ProgressErrorCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_errorLabel)
        return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        m_hovered = event->type() == QEvent::Enter;
        updateErrorString();
    } else if (event->type() == QEvent::ContextMenu) {
        // Returning true keeps the label from opening its own menu for the link, while the ignored
        // event goes on to the parent widget.
        event->ignore();
        return true;
    }
    return false;
}

void ProgressErrorCounter::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateErrorString();
    QWidget::changeEvent(event);
}
