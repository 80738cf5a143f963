#include "utils/correction/PixelDataPtr.h"

#include "utils/core/Log.h"

namespace {

Arvo::SampleLayout arvo_layoutOf(PixelDataBitDepth depth)
{
    switch (depth) {
    case PixelDataBitDepth::Argb32:
    case PixelDataBitDepth::Rgb32:
        return Arvo::SampleLayout::BGRA;
    case PixelDataBitDepth::Rgb24:
        return Arvo::SampleLayout::RGB;
    }
    ASSERT(false);
    return Arvo::SampleLayout::Undefined;
}

QImage::Format qt_format(Arvo::SampleLayout layout)
{
    switch (layout) {
    case Arvo::SampleLayout::BGRA:
        return QImage::Format_ARGB32_Premultiplied;
    case Arvo::SampleLayout::RGB:
        return QImage::Format_RGB888;
    case Arvo::SampleLayout::Undefined:
        break;
    }
    ASSERT(false);
    return QImage::Format_Invalid;
}

} // namespace

PixelDataPtr::PixelDataPtr(int width, int height, Arvo::SampleType type, PixelDataBitDepth depth)
    : QSharedPointer(new Arvo::PixelData(type, arvo_layoutOf(depth), width, height))
{
    ASSERT(isUsable());
}

PixelDataPtr::PixelDataPtr(Arvo::Size size, Arvo::SampleType type, PixelDataBitDepth depth)
    : PixelDataPtr(size.width, size.height, type, depth)
{}

QImage PixelDataPtr::toQImage(bool detached) const
{
    const QImage view = qImageRef();
    return detached && view.format() != QImage::Format_ARGB32_Premultiplied ? view.copy() : view;
}

QPixmap PixelDataPtr::toQPixmap() const
{
    return QPixmap::fromImage(qImageRef());
}

QImage PixelDataPtr::qImageRef() const
{
    if (isNull())
        return {};

    const Arvo::PixelData& pixels = *data();
    const QImage::Format format = qt_format(pixels.Layout());
    ASSERT(format != QImage::Format_Invalid);
    // Qt calls no clean-up function for an image that it cannot make.
    if (!isUsable())
        return {};

    if (pixels.Layout() == Arvo::SampleLayout::RGB)
        return {pixels.Buffer(), pixels.Width(), pixels.Height(), pixels.Stride(), format};

    const auto drop = [](void* keepAlive) { delete static_cast<PixelDataPtr*>(keepAlive); };
    auto* keepAlive = new PixelDataPtr(*this);
    QImage image(pixels.Buffer(), pixels.Width(), pixels.Height(), pixels.Stride(), format, drop, keepAlive);
    // Nor for one too large for it, such as a row wider than it counts in bits.
    if (image.isNull())
        drop(keepAlive);
    return image;
}
