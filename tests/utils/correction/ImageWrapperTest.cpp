/*
 * Loads generated DNG files through CArvoImageWrapper and checks the description, the refusals and
 * the orientation it reports, then follows the lifetime of pixel buffers handed to Qt. The load
 * options decide whether a refusal is logged, while the error text comes back through a pointer.
 * The buffer tests hold a weak pointer, which tells when the last owner has gone without keeping
 * the buffer alive itself.
 */
#include "utils/correction/ArvoImageWrapper.h"

#include "support/DngMaker.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/Sandbox.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEImageInfo.h"
#include "utils/correction/PixelDataPtr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using enum ArvoImageLoadOption;

QString newDng(const TestSupport::DngSpec& spec = {})
{
    return QString::fromStdString(TestSupport::makeDng(TestSupport::newScratchFolder() / "été.dng", spec));
}

// The caller owns the result, and a null pointer means that the file was refused.
std::unique_ptr<CArvoImageWrapper> load(const QString& path, ArvoImageLoadOptions options,
                                        ArvoImageLoader loader = ArvoImageLoader::Full, QString* error = nullptr)
{
    return std::unique_ptr<CArvoImageWrapper>(
        CArvoImageWrapper::fromFile(path, options, loader, Arvo::FileFormat::Dng, nullptr, error));
}

TEST(ImageWrapper, EveryLoaderDescribesThePhotograph)
{
    const QString path = newDng({.sensor = TestSupport::Sensor::XTrans, .digitalZoom = 1.5});
    for (const auto loader : {ArvoImageLoader::Info, ArvoImageLoader::Small, ArvoImageLoader::HiRes}) {
        const auto image = load(path, CheckSupport | VerifyProcessing, loader);
        ASSERT_TRUE(image) << static_cast<int>(loader);
        EXPECT_EQ(image->size(), QSize(192, 128));
        EXPECT_EQ(image->features().toInt(), 0xF);
        EXPECT_TRUE(image->supportsDenoisingMethod(ProcessingOptions::NeoKlarQM));
        // The X-Trans sensor rules out Klar but not NeoKlarQM, so support is decided for each
        // method.
        EXPECT_FALSE(image->supportsDenoisingMethod(ProcessingOptions::Klar));
    }
    // A zoom factor of 1 leaves the picture as it is and does not count as a zoom.
    EXPECT_FALSE(CeUtils::hasEmbeddedDigitalZoom(CArvoImageWrapper::loadMetadata(newDng({.digitalZoom = 1}))));
}

TEST(ImageWrapper, EachRefusalHasItsText)
{
    const TestSupport::LogCapture log;
    const QString notAnImage = TestSupport::writeFile(TestSupport::newScratchDir() + "/notes.nef", "text");
    QString error;

    EXPECT_FALSE(load(notAnImage, {}, ArvoImageLoader::Full, &error));
    EXPECT_EQ(error, "Sorry, but this file type is not supported. Please, try again.");
    // The refusal stays out of the log because LogFailures was not given.
    EXPECT_FALSE(log.contains("loading failed"));

    EXPECT_FALSE(load(notAnImage, CheckSupport | LogFailures, ArvoImageLoader::Full, &error));
    // The variable still held the text of the previous refusal, so the empty string shows that the
    // call cleared it.
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.contains("is not supported [reason: unknown format]"));

    // A width of 30 is refused even by the Info loader, while 32 by 32 passes below.
    EXPECT_FALSE(load(newDng({.width = 30}), LogFailures, ArvoImageLoader::Info, &error));
    EXPECT_TRUE(error.endsWith("not supported by this version of Arvo Brisa."));
    EXPECT_TRUE(log.contains("CArvoImageWrapper::verifyArvoImage: image size is too small"));
    EXPECT_TRUE(load(newDng({.width = 32, .height = 32}), VerifyProcessing));
}

TEST(ImageWrapper, MirroredOrientationsTurnOnlyWhenSideways)
{
    // Pairs of an Exif orientation and the quarter turns expected for it. A mirrored value turns
    // like an unmirrored one: 2 like 1, 4 like 3, 5 like 8 and 7 like 6.
    const std::pair<int, int> turnsByOrientation[]{{1, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 3}, {6, 1}, {7, 1}, {8, 3}};
    for (const auto& [orientation, turns] : turnsByOrientation) {
        SCOPED_TRACE(orientation);
        const auto image = load(newDng({.orientation = orientation}), {}, ArvoImageLoader::Info);
        ASSERT_TRUE(image);
        EXPECT_EQ(CeUtils::getOutputRotationDictionary(image->metadata()).GetValueForKey("OutputRotation"), turns);
        // Orientations 5 to 8 lie on their side, so 192 by 128 becomes 128 by 192.
        EXPECT_EQ(CeUtils::getImageSizeInPixelsWithNormalOrientation(image->arvoImage()),
                  orientation >= 5 ? Arvo::Size(128, 192) : Arvo::Size(192, 128));
    }
}

TEST(PixelDataPtr, ImagesOutliveTheHandle)
{
    // The same bytes 10, 20, 30 are read as blue, green, red in the 32-bit layout and as red,
    // green, blue in the 24-bit one.
    const std::pair<PixelDataBitDepth, QRgb> cases[]{{PixelDataBitDepth::Argb32, qRgb(30, 20, 10)},
                                                     {PixelDataBitDepth::Rgb24, qRgb(10, 20, 30)}};
    for (const auto& [depth, color] : cases) {
        PixelDataPtr pixels(3, 2, Arvo::SampleType::UInt8, depth);
        std::ranges::copy(std::array<std::uint8_t, 4>{10, 20, 30, 255}, pixels->Row(1));
        const QWeakPointer<Arvo::PixelData> buffer = pixels;

        QImage image = pixels.toQImage(true);
        pixels = {};
        // The 32-bit image goes on using the buffer and must keep it alive. The 24-bit image has
        // pixels of its own, so the buffer goes with the handle.
        EXPECT_EQ(buffer.isNull(), depth == PixelDataBitDepth::Rgb24);
        EXPECT_EQ(image.pixel(0, 1), color);
        image = {};
        EXPECT_TRUE(buffer.isNull());
    }
}

TEST(PixelDataPtr, BuffersTooWideForAnImageAreStillFreed)
{
    // One row of four bytes a pixel that is wider than Qt makes an image of.
    PixelDataPtr pixels(1 << 26, 1, Arvo::SampleType::UInt8, PixelDataBitDepth::Argb32);
    ASSERT_TRUE(pixels.isUsable());
    // A row of 2^26 pixels at 32 bits has 2^31 bits, one more than a signed 32-bit int can hold.
    const QWeakPointer<Arvo::PixelData> buffer = pixels;

    EXPECT_TRUE(pixels.toQImage().isNull());
    EXPECT_TRUE(pixels.toQPixmap().isNull());
    pixels = {};
    // A failed conversion must not keep a reference: with no image to release it, the buffer of
    // 256 MiB would stay allocated.
    EXPECT_TRUE(buffer.isNull());
}

TEST(PixelDataPtr, UnusableBuffersGiveNullImages)
{
    // The depth 9 names no pixel layout, so the handle is unusable from the start and converts to
    // a null image instead of failing.
    const PixelDataPtr unknownDepth(3, 2, Arvo::SampleType::UInt8, PixelDataBitDepth{9});
    EXPECT_FALSE(unknownDepth.isUsable());
    EXPECT_TRUE(unknownDepth.toQImage().isNull());
    EXPECT_TRUE(PixelDataPtr().toQPixmap().isNull());
}

} // namespace
