#include "app/panels/RecentFavoritesPopup.h"

#include "app/panels/RecentFavoritesWidget.h"
#include "utils/core/Log.h"
#include "utils/widgets/BalloonMenu.h"

#include <QAbstractButton>
#include <QTimer>

#include <chrono>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr int kGapAboveButton = 6;
/// A click on the button closes the balloon, and must not open it again.
constexpr auto kPauseAfterClosing = 100ms;
constexpr char kButtonIcon[] = ":/icons/comboBox/drop-down_default.svg";

} // namespace

RecentFavoritesPopup::RecentFavoritesPopup(QAbstractButton* button, QWidget* owner, RecentFavoritesWidget* content)
    : m_button(button)
    , m_owner(owner)
    , m_balloon(CBalloonMenu::createToolTipBalloonMenu(nullptr))
    , m_shownIcon(kButtonIcon)
    , m_hiddenIcon(kButtonIcon)
    , m_action(std::make_unique<RecentFavoritesAction>(nullptr))
{
    ASSERT_X(button && owner, "The folder lists need a button and an owner");
    m_balloon->setBorderRadius(2);
    m_balloon->setPaddings({2, 2, 2, 2});
    m_balloon->setBackgroundBrush(QColor(0x39, 0x39, 0x3b));

    connect(content, &RecentFavoritesWidget::signalItemSelected, m_balloon, &QWidget::hide);
    connect(m_balloon, &CBalloonMenu::menuWasHide, this, &RecentFavoritesPopup::hide);
    if (button)
        connect(button, &QAbstractButton::clicked, this, &RecentFavoritesPopup::show);

    m_action->setDefaultWidget(content);
    m_balloon->addAction(m_action.get());
    hide();
}

RecentFavoritesPopup::~RecentFavoritesPopup()
{
    if (m_balloon) {
        // A balloon that is still open reports its closing, and the button may be going already.
        m_balloon->disconnect(this);
        m_balloon->removeAction(m_action.get());
        m_balloon->deleteLater();
    }
}

void RecentFavoritesPopup::show()
{
    emit aboutToBeShown();
    const QRect anchor = m_button ? QRect(m_button->mapToGlobal(QPoint(0, -kGapAboveButton)),
                                          m_button->mapToGlobal(m_button->rect().bottomRight()))
                                  : QRect();
    CBalloonMenu::popupAligned(m_balloon, anchor, CBalloonMenu::AlignCenter);
    if (m_button) {
        m_button->setIcon(m_shownIcon);
        m_button->setEnabled(false);
    }
}

void RecentFavoritesPopup::hide()
{
    emit aboutToBeHide();
    if (!m_button)
        return;
    m_button->setIcon(m_hiddenIcon);
    QTimer::singleShot(kPauseAfterClosing, m_button, [button = m_button] { button->setEnabled(true); });
}
