#pragma once

#include <QLabel>
#include <QTimer>

namespace ARVO_Brisav4 {

/// Shows its pictures in turn while it is visible. GUI thread only.
class AnimatedLabel : public QLabel
{
    Q_OBJECT

public:
    AnimatedLabel(const QStringList& iconPaths, const QSize& size, QWidget* parent = nullptr);

    /// Three dots that light up one after another.
    static AnimatedLabel* createBusyDots(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void changeImage();

    QList<QPixmap> m_pictures;
    qsizetype m_next = 0;
    QTimer m_frameTimer;
};

} // namespace ARVO_Brisav4
