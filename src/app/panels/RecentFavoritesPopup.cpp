#include "app/panels/RecentFavoritesPopup.h"

#include "app/panels/RecentFavoritesWidget.h"
#include "resources/Palette.h"
#include "utils/widgets/BalloonMenu.h"

#include <QAbstractButton>
#include <QTimer>
#include <QWidgetAction>

#include <chrono>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr int kGapAboveButton = 6;
/// A click on the button closes the balloon, and must not open it again.
constexpr auto kPauseAfterClosing = 100ms;

} // namespace

RecentFavoritesPopup::RecentFavoritesPopup(QAbstractButton* button, RecentFavoritesWidget* content)
    : QObject(button)
    , m_button(button)
    , m_balloon(CBalloonMenu::createToolTipBalloonMenu(nullptr))
{
    m_balloon->setBorderRadius(2);
    m_balloon->setPaddings({2, 2, 2, 2});
    m_balloon->setBackgroundBrush(Palette::popup);

    auto* action = new QWidgetAction(m_balloon.get());
    action->setDefaultWidget(content);
    m_balloon->addAction(action);

    connect(button, &QAbstractButton::clicked, this, &RecentFavoritesPopup::show);
    connect(content, &RecentFavoritesWidget::signalItemSelected, m_balloon.get(), &QWidget::hide);
    connect(m_balloon.get(), &CBalloonMenu::menuWasHide, this, &RecentFavoritesPopup::onHidden);
}

RecentFavoritesPopup::~RecentFavoritesPopup()
{
    // A balloon that is still open reports its closing, and the button is already going.
    m_balloon->disconnect(this);
}

void RecentFavoritesPopup::show()
{
    const QRect anchor(m_button->mapToGlobal(QPoint()), m_button->size());
    CBalloonMenu::popupAligned(m_balloon.get(), anchor.adjusted(0, -kGapAboveButton, 0, 0), CBalloonMenu::AlignCenter);
    m_button->setEnabled(false);
}

void RecentFavoritesPopup::onHidden()
{
    QTimer::singleShot(kPauseAfterClosing, m_button, [button = m_button] { button->setEnabled(true); });
}
