#pragma once

#include <arvo/Geometry.h>
#include <arvo/PixelData.h>

#include <QImage>
#include <QMetaType>
#include <QPixmap>
#include <QSharedPointer>

/// The form of a buffer's pixels. Rgb32 and Argb32 are both four premultiplied bytes.
enum class PixelDataBitDepth { Argb32 = 0, Rgb24 = 1, Rgb32 = 2 };

/// A shared engine pixel buffer that can be shown without a copy. Handles may be copied and dropped on any thread.
class PixelDataPtr : public QSharedPointer<Arvo::PixelData>
{
public:
    PixelDataPtr() = default;
    /// Test isUsable() before rendering into the buffer.
    PixelDataPtr(int width, int height, Arvo::SampleType type, PixelDataBitDepth depth);
    PixelDataPtr(Arvo::Size size, Arvo::SampleType type, PixelDataBitDepth depth);

    bool isUsable() const { return !isNull() && data()->GetStatus() == Arvo::PixelData::kOk; }

    /// A view of the pixels. A four-byte view keeps the buffer alive; a three-byte one does not, unless `detached`
    /// makes it a copy.
    QImage toQImage(bool detached = true) const;
    QPixmap toQPixmap() const;

private:
    QImage qImageRef() const;
};

Q_DECLARE_METATYPE(PixelDataPtr)
