/*
 * Turns a made or given file into rendered pixels or a saved file, and measures pixels for the
 * tests. A Photo loads its image first and builds the agent on it; render and save both go through
 * target, and render passes its target to renderLevel at level 0. The pixel helpers read 8-bit
 * BGRA, four bytes to a pixel.
 */
#include "Photo.h"

#include "support/Sandbox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Arvo;

namespace {

Ref<Image> load(const std::filesystem::path& file)
{
    ImageStatus status;
    auto image = Ref<Image>::Adopt(LoadFullImage(file, {}, status));
    if (!image)
        throw std::runtime_error("Cannot load: " + status.message);
    return image;
}

} // namespace

Photo::Photo(const TestSupport::DngSpec& spec)
    : Photo(TestSupport::makeDng(scratchFile("source.dng"), spec))
{}

Photo::Photo(const std::filesystem::path& file)
    : m_image(load(file))
    , m_agent(*m_image)
{}

// Each call adds one more target to the same agent and removes none, so render and save make two
// even from equal parameters.
Target& Photo::target(const Dictionary& parameters)
{
    Target* const target = m_agent.AddTarget(CorrectionMode::Corrected, parameters);
    if (!target)
        throw std::runtime_error("Cannot add a target");
    return *target;
}

PixelData Photo::render(const Dictionary& parameters)
{
    return renderLevel(target(parameters), 0);
}

std::filesystem::path Photo::save(ExportType type, const Dictionary& parameters, const Dictionary& options)
{
    const std::filesystem::path file = scratchFile("result." + *ListExtensionsForExport({type}).begin());
    if (const ImageStatus status = SaveImage(target(parameters), file, type, options); status.IsError())
        throw std::runtime_error("Cannot save: " + status.message);
    return file;
}

std::filesystem::path scratchFile(const std::string& name)
{
    return TestSupport::newScratchFolder() / name;
}

PixelData renderLevel(const Target& target, int level)
{
    Size size;
    target.ComputeScaledOutputSize(level, size);
    PixelData pixels(SampleType::UInt8, SampleLayout::BGRA, size.width, size.height);
    if (!target.ComputeScaledOutputImage(pixels, level))
        throw std::runtime_error("Cannot render");
    return pixels;
}

Rgb pixelAt(const PixelData& bgra, int x, int y)
{
    const std::uint8_t* const pixel = bgra.Row(y) + 4 * x;
    return {pixel[2], pixel[1], pixel[0]};
}

std::string quadrants(const PixelData& bgra)
{
    std::string letters;
    for (int i = 0; i < 4; ++i) {
        // For a width of 300, i from 0 to 3 gives x = 75, 225, 75, 225; y goes from a quarter to
        // three quarters of the height at i = 2.
        const Rgb color = pixelAt(bgra, bgra.Width() * (1 + i % 2 * 2) / 4, bgra.Height() * (1 + i / 2 * 2) / 4);
        const auto [weakest, strongest] = std::ranges::minmax_element(color);
        // A spread under 12 counts as grey: {90, 100, 95} gives '-', while {200, 40, 30} gives
        // 'R'.
        letters += *strongest - *weakest < 12 ? '-' : "RGB"[strongest - color.begin()];
    }
    return letters;
}

int largestDifference(const PixelData& whole, const PixelData& part, Point origin)
{
    // The loops below index `whole` with the origin added and check no bounds themselves.
    if (!Rect(whole.GetSize()).Contains({origin, part.GetSize()}))
        throw std::runtime_error("The images do not fit");
    int largest = 0;
    for (int y = 0; y < part.Height(); ++y) {
        // Counts bytes, not pixels, so a difference in alpha counts too.
        for (int i = 0; i < 4 * part.Width(); ++i)
            largest = std::max(largest, std::abs(whole.Row(y + origin.y)[4 * origin.x + i] - part.Row(y)[i]));
    }
    return largest;
}

TestSupport::SceneColor texturedScene(int x, int y)
{
    const float light = (x / 13 + y / 11) % 2 ? 0.12f : 0.04f;
    return {light * (1.5f + std::sin(x / 40.0f)), light * 1.5f, light * (1.5f + std::sin(y / 30.0f))};
}
