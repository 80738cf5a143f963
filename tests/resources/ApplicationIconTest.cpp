/*
 * Checks the application icon that setupApplicationIcon installs against the PNG files in the
 * resources. Sizes that have a file must match it pixel for pixel, sizes between are compared with
 * a scaled copy, and sizes beyond the largest must not be enlarged. Painting is checked by drawing
 * the same picture twice, once through the icon and once by hand.
 */
#include "utils/core/SharedUtils.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>

using namespace ARVO_Brisav4;

namespace {

QPixmap fileOfSize(int size)
{
    return QPixmap(QString(":/icons/app_icon/logo_%1.png").arg(size));
}

QImage drawnInto(const QSize& size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary pixels, which would spoil the comparison wherever nothing is
    // drawn.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is returned, as an image must not be
        // handed on while it is being painted.
        QPainter painter(&image);
        draw(painter);
    }
    return image;
}

} // namespace

TEST(ApplicationIcon, DrawsEachSizeFromItsOwnFileAndOthersScaledDownFromTheNextLarger)
{
    ASSERT_TRUE(setupApplicationIcon());
    const QIcon icon = QGuiApplication::windowIcon();
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}, {512, 512}, {1024, 1024}}));
    for (const int size : {16, 48, 1024}) {
        // A missing file gives a null pixmap, and two null images compare as equal.
        ASSERT_FALSE(fileOfSize(size).isNull());
        EXPECT_EQ(icon.pixmap(size, size).toImage(), fileOfSize(size).toImage()) << size;
    }
    EXPECT_EQ(icon.pixmap(40, 40).toImage(),
              fileOfSize(48).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
    EXPECT_EQ(icon.pixmap(2000, 2000).size(), QSize(1024, 1024));
    EXPECT_EQ(icon.actualSize({40, 40}), QSize(40, 40));
    // The shorter side decides for a square icon: 1000 fits below 1024, so it is scaled down to
    // that.
    EXPECT_EQ(icon.actualSize({2000, 1000}), QSize(1000, 1000));

    // Painted into a wider rectangle, the square icon stands in its middle.
    const auto painted = [&](QPainter& painter) { icon.paint(&painter, {0, 0, 96, 64}); };
    // The 64 pixel file fills the height unscaled and leaves (96 - 64) / 2 = 16 pixels on the
    // left.
    const auto centred = [](QPainter& painter) { painter.drawPixmap(16, 0, fileOfSize(64)); };
    EXPECT_EQ(drawnInto({96, 64}, painted), drawnInto({96, 64}, centred));
}
