#pragma once

#include <QMetaType>

/// Bit depth and compression of a TIFF output. The numbers are stored in settings and cross the saver's socket.
enum class TiffQuality { Bits8 = 0, Bits8Compressed = 1, Bits16 = 2, Bits16Compressed = 3 };

constexpr bool isEightBit(TiffQuality quality)
{
    return quality == TiffQuality::Bits8 || quality == TiffQuality::Bits8Compressed;
}

constexpr bool isCompressed(TiffQuality quality)
{
    return quality == TiffQuality::Bits8Compressed || quality == TiffQuality::Bits16Compressed;
}

Q_DECLARE_METATYPE(TiffQuality)
