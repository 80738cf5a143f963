/*
 * Cycles through a fixed set of pictures on a timer. The pictures are rendered once in the
 * constructor, and showing or hiding the label starts or stops the timer, so a hidden label costs
 * no wake-ups.
 */
#include "app/controls/AnimatedLabel.h"

#include <QIcon>

#include <chrono>

using namespace std::chrono_literals;

namespace ARVO_Brisav4 {

AnimatedLabel::AnimatedLabel(const QStringList& iconPaths, const QSize& size, QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    for (const QString& path : iconPaths)
        m_pictures.append(QIcon(path).pixmap(size));
    // Sets the first picture at once; otherwise the label would stay blank until the first tick,
    // 200 ms after it is shown.
    changeImage();

    m_frameTimer.setInterval(200ms);
    connect(&m_frameTimer, &QTimer::timeout, this, &AnimatedLabel::changeImage);
}

AnimatedLabel* AnimatedLabel::createBusyDots(QWidget* parent)
{
    auto* dots = new AnimatedLabel({":/icons/processing/processing1.svg", ":/icons/processing/processing2.svg",
                                    ":/icons/processing/processing3.svg"},
                                   {18, 5}, parent);
    dots->setObjectName("AnimatedLabel");
    return dots;
}

void AnimatedLabel::changeImage()
{
    // Also guards the modulo below against a division by zero.
    if (m_pictures.isEmpty())
        return;
    setPixmap(m_pictures[m_next]);
    // With three pictures the index runs 0, 1, 2, 0. It survives hiding, so the cycle goes on
    // where it stopped.
    m_next = (m_next + 1) % m_pictures.size();
}

void AnimatedLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    m_frameTimer.start();
}

void AnimatedLabel::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    m_frameTimer.stop();
}

} // namespace ARVO_Brisav4
