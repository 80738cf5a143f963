/*
 * Keeps two views at the size of the whole widget and leaves their painting to the splitter. The
 * place of the line is held as a share of the width: placeSplit() turns it into pixels after a
 * resize, a show, a language change or a call from outside, and onSplitterMoved() turns a drag
 * back into a share. Only the drag announces a new share.
 */
#include "app/viewer/SplittedPicture.h"

#include "app/viewer/DescriptionAfter.h"
#include "app/viewer/PictureView.h"
#include "app/viewer/Splitter.h"
#include "utils/widgets/Layouts.h"

#include <QEvent>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

QGraphicsView* createOffscreenView(const QString& objectName, QWidget* parent)
{
    // With its viewport hidden the view shows no change of its scene, which is why setScene()
    // passes such changes to the splitter.
    QGraphicsView* view = createPictureView(objectName, parent);
    view->setFocusPolicy(Qt::NoFocus);
    setWidgetFullTransparency(view);
    view->viewport()->hide();
    return view;
}

} // namespace

CSplittedPicture::CSplittedPicture(QWidget* parent)
    : QWidget(parent)
    , BeforeAfterDescriptionsHolder(this, "splittedPictureDescriptionBefore", "splittedPictureDescriptionAfter",
                                    Mode::Split)
    , m_beforeView(createOffscreenView("beforeGraphicsView", this))
    , m_afterView(createOffscreenView("afterGraphicsView", this))
    , m_splitter(new Splitter(m_beforeView, m_afterView, this))
{
    createRow(this)->addWidget(m_splitter);
    raiseDescriptions();

    connect(m_splitter, &QSplitter::splitterMoved, this, &CSplittedPicture::onSplitterMoved);
    connect(m_splitter, &Splitter::handleMousePress, this, &CSplittedPicture::splitterHandleMousePress);
    connect(m_splitter, &Splitter::handleMouseRelease, this, &CSplittedPicture::splitterHandleMouseRelease);
    connect(afterDescription(), &DescriptionAfter::afterDescriptionChanged, this,
            &CSplittedPicture::afterDescriptionChanged);
}

void CSplittedPicture::setBeforeScene(QGraphicsScene* scene)
{
    setScene(m_beforeView, scene);
}

void CSplittedPicture::setAfterScene(QGraphicsScene* scene)
{
    setScene(m_afterView, scene);
}

QWidget* CSplittedPicture::beforePane() const
{
    return m_splitter->beforePane();
}

QWidget* CSplittedPicture::afterPane() const
{
    return m_splitter->afterPane();
}

void CSplittedPicture::setSplitterProportions(double fFactor)
{
    m_proportions = std::clamp(fFactor, 0.0, 1.0);
    placeSplit();
}

void CSplittedPicture::resizeEvent(QResizeEvent* event)
{
    for (QGraphicsView* view : {m_beforeView, m_afterView}) {
        // No layout holds the views, so they are sized by hand, and before resized() tells the
        // owner.
        view->resize(size());
        // A view learns of its size from its viewport, and a hidden one tells it nothing.
        view->updateSceneRect(view->sceneRect());
    }
    QWidget::resizeEvent(event);
    placeSplit();
    emit resized();
}

void CSplittedPicture::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeSplit();
}

void CSplittedPicture::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        updateBeforeDescriptionText();
        placeSplit();
    }
}

void CSplittedPicture::setScene(QGraphicsView* view, QGraphicsScene* scene)
{
    view->setScene(scene);
    connect(scene, &QGraphicsScene::changed, m_splitter, qOverload<>(&QWidget::update));
}

int CSplittedPicture::paneSpace() const
{
    // At least 1, because onSplitterMoved() divides by it and a widget narrower than the handle
    // would give zero or less.
    return std::max(1, width() - m_splitter->handleWidth());
}

void CSplittedPicture::placeSplit()
{
    // A share of 0.5 in a space of 1001 gives 501 and 500; the after pane gets what rounding
    // leaves.
    const int beforeWidth = qRound(m_proportions * paneSpace());
    m_splitter->setSizes({beforeWidth, paneSpace() - beforeWidth});
    // Asks the splitter where the line really is, since it widens a pane that was given less than
    // its minimum. The stored share stays as it was and applies again once there is room.
    placeDescriptionsAroundSplit(m_splitter->splitPosition());
}

void CSplittedPicture::onSplitterMoved()
{
    m_proportions = static_cast<double>(beforePane()->width()) / paneSpace();
    placeDescriptionsAroundSplit(m_splitter->splitPosition());
    // The pictures are painted by the splitter itself, so all of it must be repainted, not just
    // the strip that the handle crossed.
    m_splitter->update();
    emit splitterProportionsHasChanged(m_proportions);
}
