#pragma once

#include "app/photos/AbstractFileItem.h"

#include <QObject>

#include <map>

class QVariantAnimation;

enum AnimationState : int {
    /// The item is not on screen.
    asDisabled = 0,
    asEnabled = 1,
    /// For good.
    asFinished = 2,
};

/// Fades in the thumbnail of an item on screen, once in the item's life. GUI thread only.
class CThumbnailAnimations : public QObject
{
    Q_OBJECT

public:
    /// Disabling stops the item's animation, which may then start anew.
    void setEnabled(CAbstractFileItem& item, bool enabled);
    /// False when the item is not enabled or is fading in already.
    bool start(const CAbstractFileItemPtr& item);
    /// 0 to 1; 1 without an animation.
    double progress(const CAbstractFileItem& item) const;
    void stop(const QString& key);
    void stopAll();

signals:
    void advanced(const QString& key);

private:
    std::map<QString, QVariantAnimation*> m_running;
};

Q_DECLARE_METATYPE(AnimationState)
