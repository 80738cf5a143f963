/*
 * Runs one QVariantAnimation per item key and keeps the item's state as an attribute on the item
 * itself. setEnabled() readies an item, start() animates it once its state is asEnabled, and the
 * end of the animation marks it asFinished, which setEnabled() then leaves alone.
 */
#include "app/photos/ThumbnailAnimations.h"

#include <QVariantAnimation>

namespace {

constexpr int kFadeInMs = 500;

AnimationState stateOf(const CAbstractFileItem& item)
{
    // An invalid variant reads as 0, asDisabled, so such an item must be enabled before start()
    // takes it.
    return item.attribute(faThumbnailAnimationState).value<AnimationState>();
}

void setStateOf(CAbstractFileItem& item, AnimationState state)
{
    item.setAttribute(faThumbnailAnimationState, QVariant::fromValue(state), false);
}

} // namespace

void CThumbnailAnimations::setEnabled(CAbstractFileItem& item, bool enabled)
{
    if (stateOf(item) == asFinished)
        return;
    setStateOf(item, enabled ? asEnabled : asDisabled);
    if (!enabled)
        stop(item.key());
}

bool CThumbnailAnimations::start(const CAbstractFileItemPtr& item)
{
    if (!item || m_running.contains(item->key()) || stateOf(*item) != asEnabled)
        return false;

    const QString key = item->key();
    auto* animation = new QVariantAnimation(this);
    m_running.emplace(key, animation);
    animation->setObjectName(key);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kFadeInMs);
    // Slow at both ends: the value is 0.125 after 125 ms and 0.5 after 250 ms.
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->start();

    // Connected after the start, which may come from within a model's data().
    connect(animation, &QVariantAnimation::valueChanged, this, [this, key] { emit advanced(key); });
    // The weak reference keeps a running animation from prolonging the item's life.
    connect(animation, &QVariantAnimation::finished, this, [this, key, weakItem = item.toWeakRef()] {
        if (const CAbstractFileItemPtr faded = weakItem.toStrongRef())
            setStateOf(*faded, asFinished);
        stop(key);
    });
    return true;
}

double CThumbnailAnimations::progress(const CAbstractFileItem& item) const
{
    const auto running = m_running.find(item.key());
    return running == m_running.end() ? 1.0 : running->second->currentValue().toDouble();
}

void CThumbnailAnimations::stop(const QString& key)
{
    // Taken out of the map first, so progress() reads 1 from here on.
    const auto running = m_running.extract(key);
    if (!running)
        return;
    // This may be reached from one of the animation's own signals.
    running.mapped()->disconnect(this);
    running.mapped()->stop();
    running.mapped()->deleteLater();
}

void CThumbnailAnimations::stopAll()
{
    while (!m_running.empty())
        stop(QString(m_running.begin()->first));
}
