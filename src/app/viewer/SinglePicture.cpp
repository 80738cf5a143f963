/*
 * Fills the frame with one graphics view and lays the captions over it, which are centred anew
 * when the frame, the after caption or the language changes.
 */
#include "app/viewer/SinglePicture.h"

#include "app/viewer/DescriptionAfter.h"
#include "app/viewer/PictureView.h"
#include "utils/widgets/Layouts.h"

#include <QEvent>

SinglePicture::SinglePicture(QWidget* parent)
    : QFrame(parent)
    , BeforeAfterDescriptionsHolder(this, "singlePictureDescriptionBefore", "singlePictureDescriptionAfter",
                                    Mode::Single)
    , m_view(createPictureView("graphicsView", this))
{
    m_view->setBackgroundBrush(Qt::black);
    ARVO_Brisav4::createColumn(this)->addWidget(m_view);
    raiseDescriptions();

    connect(afterDescription(), &DescriptionAfter::sizeChanged, this, [this] { centerDescriptions(width()); });
    connect(afterDescription(), &DescriptionAfter::afterDescriptionChanged, this,
            &SinglePicture::afterDescriptionChanged);
}

void SinglePicture::resizeEvent(QResizeEvent* event)
{
    // Qt lets the layout handle a resize before this handler runs, so the view has its new size
    // when resized() goes out.
    QFrame::resizeEvent(event);
    centerDescriptions(width());
    emit resized();
}

void SinglePicture::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The new text comes first, because centring depends on its width.
        updateBeforeDescriptionText();
        centerDescriptions(width());
    }
}
