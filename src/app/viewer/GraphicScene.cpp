/*
 * Keeps one pixmap item in a scene that is measured in image pixels, and enlarges the item by the
 * inverse of m_pixmapScale so that a small pixmap covers the full area. A new picture goes through
 * replacePicture(), which deletes the old item and builds another from the current scale and
 * options. The scale must therefore be set before the replacement, and it stays in force for a
 * picture that comes without a size.
 */
#include "app/viewer/GraphicScene.h"

#include "utils/core/Log.h"

#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

/// The painter's own smooth scaling samples four pixels, which turns fine detail and noise into moiré once a picture
/// is reduced. This item averages instead, over the visible part only.
class CFastPixmapItem : public QGraphicsPixmapItem
{
public:
    CFastPixmapItem(const QPixmap& pixmap, double pixmapScale)
        : QGraphicsPixmapItem(pixmap)
    {
        // Without this flag the exposed rectangle is the item's whole bounding rectangle, and
        // paint() would reduce the full picture each time.
        setFlag(ItemUsesExtendedStyleOption);
        setShapeMode(BoundingRectShape);
        // A pixmap 500 wide for an image 4000 wide has a pixmap scale of 0.125 and is enlarged 8
        // times.
        setScale(1 / pixmapScale);
        setZValue(1);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        const double ratio = painter->device()->devicePixelRatio();
        // Maps pixmap pixels to physical ones. A view scale of 0.25 on a screen with ratio 2 gives
        // 0.5.
        const QTransform toDevice = painter->transform() * QTransform::fromScale(ratio, ratio);
        // At 1 or more nothing is reduced, so there is nothing to average.
        if (transformationMode() != Qt::SmoothTransformation || toDevice.m11() >= 1) {
            QGraphicsPixmapItem::paint(painter, option, widget);
            return;
        }

        // Rounding outwards can pass the pixmap's edge, and reduce() reads memory directly, so the
        // area is cut to the pixmap.
        const QRect exposed = option->exposedRect.toAlignedRect() & pixmap().rect();
        if (exposed.isEmpty())
            return;
        if (m_reduced.scale != toDevice.m11() || !m_reduced.source.contains(exposed))
            reduce(exposed, toDevice.m11());

        // The reduction is stored relative to the pixmap's origin, so scrolling changes the corner
        // and not the stored image.
        const QPoint corner = toDevice.map(QPointF()).toPoint() + m_reduced.target.topLeft();
        painter->save();
        // Cancels the device pixel ratio, so that one pixel of the reduced image lands on one
        // physical pixel.
        painter->setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
        painter->drawImage(corner, m_reduced.image);
        painter->restore();
    }

private:
    /// The part that was last scaled down. What is repainted under a caption or an overlay comes from it, and so is
    /// quick and shows no seam.
    struct Reduction
    {
        double scale = 0;
        QRect source;
        QRect target;
        QImage image;
    };

    void reduce(const QRect& source, double scale)
    {
        // The bottom right of a QRect is its last pixel, so the end is scaled as one past it. At
        // scale 0.25, pixels 0 to 99 have the end 100, which becomes 25, and the target is 0 to
        // 24.
        const QPoint end = source.bottomRight() + QPoint(1, 1);
        const QRect target(source.topLeft() * scale, end * scale - QPoint(1, 1));

        const QImage whole = pixmap().toImage();
        // A view into the pixels of `whole`, without a copy. It starts at the first wanted pixel,
        // and the full line length leads from row to row. At 32 bits, x = 10 is 40 bytes in.
        const QImage part(whole.constScanLine(source.y()) + source.x() * whole.depth() / 8, source.width(),
                          source.height(), whole.bytesPerLine(), whole.format());
        // An image that needs no scaling is returned as it is, and must not keep pointing into `whole`.
        const QImage image = target.size() == source.size()
                                 ? part.copy()
                                 : part.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_reduced = {scale, source, target, image};
    }

    Reduction m_reduced;
};

CGraphicScene::CGraphicScene(QObject* parent)
    : QGraphicsScene(parent)
{
    setItemIndexMethod(NoIndex);
}

QPixmap CGraphicScene::pixmap() const
{
    return m_picture ? m_picture->pixmap() : QPixmap();
}

void CGraphicScene::onLowResImageRendered(const QPixmap& pixmap, QSize size)
{
    if (!size.isEmpty()) {
        // A null pixmap would make the scale 0, and the item divides by it.
        ASSERT_X_RETURN(!pixmap.isNull());
        m_pixmapScale = static_cast<double>(pixmap.width()) / size.width();
    }
    replacePicture(pixmap);
    if (!size.isValid()) {
        // The new item lies at the origin, so the difference of the two centres is the position it
        // needs.
        m_picture->setPos(sceneRect().center() - m_picture->sceneBoundingRect().center());
        // Set after the replacement, which clears it. It tells changeSceneSize() to move the
        // picture to the origin once the real size is known.
        m_centred = true;
    }
}

void CGraphicScene::setPicture(const QPixmap& pixmap, QSize size)
{
    changeSceneSize(size);
    onLowResImageRendered(pixmap, size);
}

void CGraphicScene::setOptions(Options options)
{
    if (options == m_options)
        return;
    m_options = options;
    applyTransformationMode();
    update();
}

void CGraphicScene::clearPicture()
{
    // Deleting an item also takes it out of its scene.
    delete std::exchange(m_picture, nullptr);
    m_centred = false;
}

void CGraphicScene::clearAll()
{
    // Comes first because clear() deletes the items itself and would leave m_picture dangling.
    clearPicture();
    clear();
}

void CGraphicScene::changeSceneSize(QSize size)
{
    if (sceneRect().size().toSize() == size)
        return;
    ASSERT(!size.isEmpty());
    setSceneRect({QPointF(), size});
    if (m_centred)
        moveImageToNewPosition({});
}

void CGraphicScene::moveImageToNewPosition(QPointF position)
{
    if (m_picture)
        m_picture->setPos(position);
}

void CGraphicScene::cropScene(const QRectF& rect)
{
    // The rectangle is in scene units and the copy in pixmap pixels. At scale 0.125, a part 1600 x
    // 800 at (800, 400) is 200 x 100 at (100, 50). The scale stays valid for the cut picture,
    // which starts at the origin again.
    if (m_picture)
        replacePicture(pixmap().copy(QRectF(rect.topLeft() * m_pixmapScale, rect.size() * m_pixmapScale).toRect()));
    setSceneRect({QPointF(), rect.size()});
}

void CGraphicScene::drawBackground(QPainter* painter, const QRectF& rect)
{
    painter->save();
    if (m_picture && m_options.testFlag(ClipBackgroundToPicture))
        painter->setClipRect(m_picture->sceneBoundingRect());
    QGraphicsScene::drawBackground(painter, rect);
    painter->restore();
}

void CGraphicScene::replacePicture(const QPixmap& pixmap)
{
    clearPicture();
    m_picture = new CFastPixmapItem(pixmap, m_pixmapScale);
    applyTransformationMode();
    addItem(m_picture);
}

void CGraphicScene::applyTransformationMode()
{
    // The mode belongs to the item, so each new one has to be given it.
    if (m_picture)
        m_picture->setTransformationMode(m_options.testFlag(SmoothPicture) ? Qt::SmoothTransformation
                                                                           : Qt::FastTransformation);
}
