#pragma once

#include <QGraphicsScene>
#include <QPixmap>

class CFastPixmapItem;

/// Holds one picture. The scene's rectangle is the image's full size in pixels, so a thumbnail can stand in for the
/// image, and be replaced by it, without zoom or scroll position changing. GUI thread only.
class CGraphicScene : public QGraphicsScene
{
    Q_OBJECT

public:
    enum Option { ClipBackgroundToPicture = 2, SmoothPicture = 4 };
    Q_DECLARE_FLAGS(Options, Option)

    explicit CGraphicScene(QObject* parent = nullptr);

    /// Null without a picture.
    QPixmap pixmap() const;
    bool hasPicture() const { return !pixmap().isNull(); }

    /// Replaces the picture by one that is stretched to `size`. Without a valid size it is centred at the last scale.
    void onLowResImageRendered(const QPixmap& pixmap, QSize size);
    /// Gives the scene the size, and the picture to fill it.
    void setPicture(const QPixmap& pixmap, QSize size);
    void setOptions(Options options);
    void clearPicture();
    void clearAll();

public slots:
    void changeSceneSize(QSize size);
    void moveImageToNewPosition(QPointF position);
    /// Keeps that part of the scene only.
    void cropScene(const QRectF& rect);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void replacePicture(const QPixmap& pixmap);
    void applyTransformationMode();

    bool m_centred = false;
    /// Pixels of the pixmap per scene unit.
    double m_pixmapScale = 1;
    CFastPixmapItem* m_picture = nullptr;
    Options m_options{ClipBackgroundToPicture, SmoothPicture};
};
