/*
 * Shows a shaded arrow band while it is both available and under the pointer. The application's
 * event filter updates the second condition and the owner sets the first, and a change of either
 * decides the visibility anew. The arrow button inside passes its click on.
 */
#include "app/viewer/NextPrevButton.h"

#include "utils/widgets/IconTextButton.h"
#include "utils/widgets/Layouts.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSinglePointEvent>

using namespace ARVO_Brisav4;

namespace {

constexpr int kWidth = 100;
constexpr QSize kArrowSize(14, 25);
constexpr QColor kEdgeColor(0, 0, 0, 178);

} // namespace

CNextPrevButton::CNextPrevButton(bool isNext, QWidget* target, QWidget* parent)
    : QWidget(parent)
    , m_target(target)
    , m_isNext(isNext)
{
    setFixedWidth(kWidth);
    hide();

    auto* arrow = new CIconTextButton(this);
    // The first arg() fills in the side and leaves %2 for the state, as in right_arrow_off.svg.
    const QString icon = QString(":/icons/FilePreview/%1_arrow_%2.svg").arg(isNext ? "right" : "left");
    arrow->changeIcons(icon.arg("off"), {}, {}, icon.arg("down"));
    arrow->setIconSize(kArrowSize);
    arrow->setIconTextStyle(CIconTextButton::Centered);
    // Lets the layout stretch the button beyond its size hint, so that clicks beside the arrow
    // count too.
    arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    arrow->setFocusPolicy(Qt::NoFocus);
    createColumn(this)->addWidget(arrow);
    connect(arrow, &QAbstractButton::clicked, this, &CNextPrevButton::clicked);

    QCoreApplication::instance()->installEventFilter(this);
}

void CNextPrevButton::placeOnTarget()
{
    if (!m_target)
        return;
    // The geometry is in the parent's coordinates, which suit move() because the target is a
    // sibling. For a target 800 wide at x = 0, right() is 799, so the next band starts at 698 and
    // the previous one at 1.
    const QRect area = m_target->geometry();
    move(m_isNext ? area.right() - width() - 1 : area.left() + 1, area.top() + 1);
    setFixedHeight(std::max(0, area.height() - 2));
}

void CNextPrevButton::setAvailable(bool available)
{
    m_available = available;
    setVisible(m_available && m_hovered);
}

void CNextPrevButton::setHovered(bool hovered)
{
    // Mouse moves from the whole application end here, so only a change touches the visibility.
    if (std::exchange(m_hovered, hovered) != hovered)
        setVisible(m_available && m_hovered);
}

void CNextPrevButton::paintEvent(QPaintEvent*)
{
    // Runs from the clear inner side to the dark outer edge: 0 to 100 for next, 100 to 0 for
    // previous.
    QLinearGradient shade(m_isNext ? 0 : kWidth, 0, m_isNext ? kWidth : 0, 0);
    shade.setStops({{0, Qt::transparent}, {1, kEdgeColor}});
    QPainter(this).fillRect(rect(), shade);
}

bool CNextPrevButton::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == this) {
        if (type == QEvent::Leave || type == QEvent::FocusOut)
            setHovered(false);
    } else if (m_target && (type == QEvent::Enter || type == QEvent::MouseMove)) {
        // Not every enter event carries a position.
        if (const auto* pointer = dynamic_cast<QSinglePointEvent*>(event))
            setHovered(rect().contains(mapFromGlobal(pointer->globalPosition().toPoint())));
    }
    // The filter only watches, and the event goes on to its receiver.
    return false;
}
