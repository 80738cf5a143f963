#pragma once

#include "app/viewer/BeforeAfterDescriptionsHolder.h"

#include <QFrame>

class QGraphicsView;

/// One picture with its caption centred at the top. GUI thread only.
class SinglePicture : public QFrame, public BeforeAfterDescriptionsHolder
{
    Q_OBJECT

public:
    explicit SinglePicture(QWidget* parent = nullptr);

    QGraphicsView* graphicsView() const { return m_view; }

signals:
    void afterDescriptionChanged();
    /// The view has its new size by then.
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QGraphicsView* m_view;
};
