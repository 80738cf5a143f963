#include "engine/correction/render/Renderer.h"

#include "engine/correction/color/CameraLook.h"
#include "engine/correction/color/LightingStage.h"
#include "engine/correction/decode/ImageError.h"
#include "engine/correction/optics/ExifShot.h"
#include "engine/correction/render/PixelPacking.h"
#include "engine/correction/render/Reduction.h"
#include "engine/correction/render/Rotation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace Arvo::Render {
namespace {

using Imaging::Area;

constexpr double kMaxDigitalZoom = 16;
/// More threads gave the pages of a render's caches back no faster.
constexpr int kReleasingThreads = 4;

Area scaled(const Area& area, double scale)
{
    const auto edge = [scale](int length) { return std::max(int(std::lround(length * scale)), 1); };
    return {0, 0, edge(area.width), edge(area.height)};
}

/// Previews and results have the zoom in their pixels already, though their metadata still names it.
bool isSensorData(const Recipe& recipe)
{
    return recipe.source->image().camera && recipe.metadata->GetImageType() != Metadata::ImageType::ProcessedDng;
}

Area digitalZoomCrop(const Area& whole, const Metadata::Metadata& metadata)
{
    const double ratio = metadata.Get<double>(Metadata::TagId::DigitalZoomRatio).value_or(1);
    if (!(ratio > 1 && ratio <= kMaxDigitalZoom))
        return whole;
    const Area crop = scaled(whole, 1 / ratio);
    return crop.moved((whole.width - crop.width) / 2, (whole.height - crop.height) / 2);
}

/// Tells of the rows above every tile that is still being rendered, as tiles finish in any order.
class FinishedRows
{
public:
    FinishedRows(const std::vector<Area>& parts, const Area& area, const Renderer::RowsDone& rowsDone)
        : m_parts(parts)
        , m_top(area.y)
        , m_bottom(area.bottom())
        , m_pending(parts.size(), true)
        , m_rowsDone(rowsDone)
    {}

    void finish(int part)
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_pending[std::size_t(part)] = false;
        }
        // A thread that is telling already will look again when it is done.
        std::unique_lock telling(m_telling, std::try_to_lock);
        if (telling && m_rowsDone)
            tell();
    }

    /// After the last tile, with no thread telling any more.
    void finishAll()
    {
        if (m_rowsDone)
            tell();
    }

private:
    int finishedRows() const
    {
        const std::scoped_lock lock(m_mutex);
        int end = m_bottom;
        for (std::size_t part = 0; part < m_parts.size(); ++part)
            if (m_pending[part])
                end = std::min(end, m_parts[part].y);
        return end - m_top;
    }

    void tell()
    {
        for (int rows = finishedRows(); rows > m_told; rows = finishedRows()) {
            m_rowsDone(rows);
            m_told = rows;
        }
    }

    const std::vector<Area>& m_parts;
    const int m_top;
    const int m_bottom;
    mutable std::mutex m_mutex;
    std::vector<bool> m_pending;
    std::mutex m_telling;
    const Renderer::RowsDone& m_rowsDone;
    int m_told = 0;
};

} // namespace

Imaging::Monitor monitorOf(Progress* progress)
{
    if (!progress)
        return {};
    return {[progress] { return progress->IsCancelled(); },
            [progress](double fraction) { progress->Report(fraction); }};
}

Renderer::Renderer(Recipe recipe)
    : m_recipe(std::move(recipe))
{
    Settings& settings = m_recipe.settings;
    if (!isSensorData(m_recipe)) {
        settings.dropCorrections();
        settings.cropsToDigitalZoom = false;
    }

    const Exif* const exif = m_recipe.metadata->GetExifRepresentation();
    if (m_recipe.lens && exif && settings.optics != Optics::OpticsSettings()) {
        m_lens.emplace(*m_recipe.lens, Optics::shotFromExif(*exif), m_recipe.source->bounds(), settings.optics,
                       [this] { return m_recipe.source->fringes(); });
    }

    const Area corrected = m_lens ? m_lens->bounds() : m_recipe.source->bounds();
    m_crop = settings.cropsToDigitalZoom ? digitalZoomCrop(corrected, *m_recipe.metadata) : corrected;
    m_frame = settings.cropKeepsSize ? corrected : scaled(m_crop, 1);
    if (const int edge = std::max(m_frame.width, m_frame.height); settings.longerEdge && *settings.longerEdge < edge)
        m_frame = scaled(m_frame, double(*settings.longerEdge) / edge);
}

Area Renderer::bounds(int level) const
{
    return Rotation(m_frame.reduced(1 << level), m_recipe.settings.quarterTurns).bounds();
}

Color::IccProfile Renderer::outputProfile() const
{
    const std::string& path = m_recipe.settings.profilePath;
    return path.empty() ? Color::srgbProfile() : Color::loadOutputProfile(path);
}

StageChain Renderer::stages(int level, const Imaging::Monitor& monitor) const
{
    // The work is done at the smallest level that still has a pixel for each pixel of the output.
    const double stepX = std::ldexp(double(m_crop.width) / m_frame.width, level);
    const double stepY = std::ldexp(double(m_crop.height) / m_frame.height, level);
    const int workLevel = std::clamp(std::ilogb(std::min(stepX, stepY)), 0, m_recipe.source->overviewLevel());

    StageChain chain = m_recipe.source->stages(workLevel, m_recipe.settings.denoise);
    appendOptics(chain, workLevel);
    appendLighting(chain, workLevel, monitor);

    const Area frame = m_frame.reduced(1 << level);
    const double shrink = std::ldexp(1, -workLevel);
    chain.append(makeResizeStage(chain.last(), {frame.width, m_crop.x * shrink, stepX * shrink},
                                 {frame.height, m_crop.y * shrink, stepY * shrink}, m_recipe.settings.interpolation));
    return chain;
}

void Renderer::appendOptics(StageChain& chain, int level) const
{
    if (!m_lens)
        return;
    Optics::SensorNoise noise;
    if (m_recipe.settings.optics.sharpening && m_recipe.source->image().mosaic) {
        const Denoise::NoiseModel& model = m_recipe.source->noise();
        const Denoise::ChannelNoise& green = model.channels[Imaging::Green];
        // The noise that luminance really has, which may be less than the denoiser worked to.
        const float share = model.luminanceShare * model.luminanceShare;
        noise = {green.shot * share, green.read * share};
    }
    chain.append(m_lens->makeStage(chain.last(), level, noise));
}

void Renderer::appendLighting(StageChain& chain, int level, const Imaging::Monitor& monitor) const
{
    if (m_recipe.settings.lighting == 0)
        return;
    const Source& source = *m_recipe.source;
    StageChain overview;
    overview.append(makeStoredStage(source.overview(monitor)));
    appendOptics(overview, source.overviewLevel());
    chain.append(std::make_unique<Color::LightingStage>(chain.last(), overview.renderWhole(monitor),
                                                        std::ldexp(1, level - source.overviewLevel()),
                                                        *source.image().camera, m_recipe.settings.lighting));
}

void Renderer::render(PixelData& buffer, int level, const Area& area, const Imaging::Monitor& monitor,
                      const RowsDone& rowsDone) const
{
    if (!canPackInto(buffer) || buffer.GetSize() != Size(area.width, area.height))
        throw ImageError(ImageStatusCode::ProcessingFailed, "The buffer does not fit the region");
    const Area inside = area.intersected(bounds(level));
    if (inside != area)
        std::memset(buffer.Buffer(), 0, std::size_t(buffer.Stride()) * std::size_t(buffer.Height()));

    // The steps that make the chain run on threads of their own, one after another: the memory that one lets go of
    // serves the next, rather than go back to the system in between and be faulted in afresh. Kept on into the tiles,
    // the spare blocks raised the peak of a 24 MP X-Trans file on 15 threads by 15 to 40 MB.
    const Decode::DecodedImage& image = m_recipe.source->image();
    std::optional<StageChain> chain(std::in_place, [&] {
        const Imaging::PlaneRecycling recycling;
        return stages(level, monitor.step(0, 0));
    }());
    const Imaging::Stage& last = chain->last();
    // Once the last tile is rendered, the chain's caches go back to the system on a few threads, beside the packing
    // and the writing of the last rows: on one thread, after those, they took a few tens of milliseconds of a large
    // picture's end.
    std::atomic<int> rendered = 0;
    std::jthread release;
    const Rotation rotation(last.bounds(), m_recipe.settings.quarterTurns, m_recipe.settings.mirrored);
    const Color::ProfileConversion conversion(image.iccProfile, outputProfile(), buffer.Type(), buffer.Layout());
    std::optional<Color::CameraLook> look;
    if (image.camera && !m_recipe.settings.isLinear)
        look.emplace(*image.camera);

    const std::vector<Area> parts = Imaging::splitIntoTiles(inside, last.preferredTileSize());
    if (!inside.isEmpty())
        last.prepare(rotation.unturned(inside));
    FinishedRows finished(parts, area, rowsDone);
    const auto renderPart = [&](int index, const std::stop_token& stop) {
        const Area& part = parts[index];
        Imaging::RgbTile tile = last.render(rotation.unturned(part), stop);
        if (++rendered == int(parts.size())) {
            try {
                release = std::jthread([&chain] {
                    const Imaging::ReleasedTogether together(std::min(Imaging::coreCount(), kReleasingThreads));
                    chain.reset();
                });
            } catch (const std::system_error&) {
                // Let go of at the end instead.
            }
        }
        if (look)
            look->apply(tile);
        for (int y = part.y; y < part.bottom(); ++y) {
            Imaging::throwIfStopped(stop);
            const Area first = rotation.unturned({part.x, y, 1, 1});
            const auto start = [&](int channel) { return &tile[channel].at(first.x, first.y); };
            void* const pixels = packPixels({start(0), start(1), start(2)}, rotation.sampleStep(tile[0].stride()),
                                            part.width, buffer, part.x - area.x, y - area.y);
            conversion.apply(pixels, part.width);
        }
        finished.finish(index);
    };
    Imaging::parallelFor(int(parts.size()), renderPart, monitor, chain->threads());
    finished.finishAll();
}

std::shared_ptr<PixelData> Renderer::renderWhole(SampleType type, const Imaging::Monitor& monitor) const
{
    const Area whole = bounds(0);
    const std::shared_ptr<PixelData> pixels = Decode::allocateRgb(type, {whole.width, whole.height});
    render(*pixels, 0, whole, monitor);
    return pixels;
}

} // namespace Arvo::Render
