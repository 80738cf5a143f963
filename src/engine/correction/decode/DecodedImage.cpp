#include "engine/correction/decode/DecodedImage.h"

#include "engine/correction/decode/ImageError.h"

#include <new>

namespace Arvo::Decode {
namespace {

constexpr std::int64_t kMaxEdge = 65'000;
constexpr std::int64_t kMaxPixels = 420'000'000;

} // namespace

void checkImageSize(std::int64_t width, std::int64_t height)
{
    if (width <= 0 || height <= 0)
        throw ImageError(ImageStatusCode::Damaged, "The image is empty");
    if (width > kMaxEdge || height > kMaxEdge || width * height > kMaxPixels) {
        throw ImageError(ImageStatusCode::TooLarge,
                         "The image is too large: " + std::to_string(width) + " x " + std::to_string(height));
    }
}

std::shared_ptr<PixelData> allocateRgb(SampleType type, Size size)
{
    checkImageSize(size.width, size.height);
    auto pixels = std::make_shared<PixelData>(type, SampleLayout::RGB, size.width, size.height);
    if (pixels->GetStatus() != PixelData::kOk)
        throw std::bad_alloc();
    return pixels;
}

DecodedImage imageOf(std::shared_ptr<const PixelData> rgb, std::optional<CameraColor> camera)
{
    DecodedImage image;
    image.size = rgb->GetSize();
    image.rgb = std::move(rgb);
    image.camera = std::move(camera);
    return image;
}

} // namespace Arvo::Decode
