#pragma once

#include "utils/widgets/WidgetUtils.h"

#include <QGraphicsView>

/// A bare view, which only its owner zooms and scrolls.
inline QGraphicsView* createPictureView(const QString& objectName, QWidget* parent)
{
    auto* view = ARVO_Brisav4::createNamed<QGraphicsView>(objectName, parent);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setTransformationAnchor(QGraphicsView::NoAnchor);
    // Files that are dropped on a picture are for the window.
    view->setAcceptDrops(false);
    view->viewport()->setAcceptDrops(false);
    return view;
}
