/*
 * Renders a target and writes it to a path as JPEG, TIFF or DNG. SaveImage gathers what a save
 * needs in a SaveJob and hands it to saveRgb or saveDng, which render, encode the metadata and
 * write through an OutputFile. Errors travel as exceptions up to statusOf, which gives the caller
 * a status. A plain file left unfinished by an exception is removed by OutputFile's destructor.
 */
#include <arvo/Save.h>

#include "engine/correction/decode/DecodedImage.h"
#include "engine/correction/decode/ImageError.h"
#include "engine/correction/render/Renderer.h"
#include "engine/correction/write/DngWriter.h"
#include "engine/correction/write/SaveOptions.h"

namespace Arvo {
namespace {

using Render::Recipe;
using Render::Renderer;

// The shares of a save's time at which the picture, and then a DNG's previews, are rendered.
constexpr double kRendered = 0.88;
constexpr double kPreviewsRendered = 0.9;

struct SaveJob
{
    // A copy of its own, since the save functions change its settings before rendering.
    Recipe recipe;
    const std::string& path;
    Write::SaveOptions options;
    const Metadata::TagItems& changes;
    Imaging::Monitor monitor;

    // The pixels give just their size here, so this may run before they are rendered.
    Metadata::EncodedMetadata metadata(ExportType type, const PixelData& pixels, bool isSrgb) const
    {
        return Metadata::EncodeOutputMetadata(*recipe.metadata, {type, pixels.GetSize(), recipe.settings.quarterTurns,
                                                                 recipe.settings.mirrored, isSrgb, changes});
    }
};

void saveRgb(SaveJob& job, ExportType type)
{
    job.recipe.settings.isLinear = false;
    const Renderer renderer(job.recipe);
    const SampleType samples = type == ExportType::Tiff ? job.options.tiffSamples : SampleType::UInt8;
    const Imaging::Area whole = renderer.bounds(0);
    const auto pixels = Decode::allocateRgb(samples, {whole.width, whole.height});
    const Color::IccProfile profile = renderer.outputProfile();
    const auto metadata = job.metadata(type, *pixels, profile == Color::srgbProfile());

    // A TIFF that streams its strips writes most of them within the rendering share; the writing
    // share then covers what is left.
    const Imaging::Monitor rendering = job.monitor.step(0, kRendered), writing = job.monitor.step(kRendered, 1);
    Write::OutputFile file(job.path);
    if (type == ExportType::Tiff) {
        // A TIFF's rows go out as they are finished.
        Write::TiffWriter tiff(file, *pixels, job.options.tiffCompression, profile, metadata);
        // The file is already open while rendering, so that finished rows can go out. With
        // compression the callback does nothing and the strips wait for finish.
        renderer.render(*pixels, 0, whole, rendering, [&](int rows) { tiff.rowsFinished(rows); });
        tiff.finish(writing);
    } else {
        renderer.render(*pixels, 0, whole, rendering);
        file.append(Write::encodeJpeg(*pixels, job.options.jpegQuality, profile, metadata, writing));
    }
    writing.advance(1);
    // Comes last, because an exception before this point must still leave the file marked as
    // unfinished.
    file.finish();
}

/// `result` holds the finished linear image, so that the preview shows the DNG's own pixels.
std::shared_ptr<PixelData> renderDngPreview(Recipe result, const char* name, const Imaging::Monitor& monitor)
{
    // The recipe is a copy, so choosing an image here does not affect the other preview.
    result.settings.selectDngImage(name);
    return Renderer(result).renderWhole(SampleType::UInt8, monitor);
}

void saveDng(SaveJob& job)
{
    const std::optional<Decode::CameraColor>& camera = job.recipe.source->image().camera;
    // Checked before the long rendering and before the path is opened, so an existing file there
    // is not truncated for nothing.
    if (!camera)
        throw ImageError(ImageStatusCode::Unsupported, "Only a raw image can be saved as a DNG");

    job.recipe.settings.selectDngImage(kDNGExportMainLinear);
    const auto linear = Renderer(job.recipe).renderWhole(SampleType::UInt16, job.monitor.step(0, kRendered));
    // The rendered pixels become the source of a new recipe with default settings, so the
    // corrections are not applied a second time.
    const Recipe result{std::make_shared<Render::Source>(Decode::imageOf(linear, camera)), job.recipe.metadata, {}, {}};
    // An empty step: the thumbnail takes no share of the progress.
    const auto thumbnail = renderDngPreview(result, kDNGExportThumbnailLinear, job.monitor.step(kRendered, kRendered));
    const auto preview =
        renderDngPreview(result, kDNGExportScreennailLinear, job.monitor.step(kRendered, kPreviewsRendered));
    const auto metadata = job.metadata(ExportType::Dng, *linear, false);

    Write::OutputFile file(job.path);
    Write::writeDng(file, {*linear, *preview, *thumbnail}, *camera, metadata, job.monitor.step(kPreviewsRendered, 1));
    job.monitor.advance(1);
    file.finish();
}

} // namespace

ImageStatus SaveImage(const Target& target, const std::string& path, ExportType type, const Dictionary& options,
                      const Metadata::TagItems& changes, Progress* progress)
{
    return statusOf([&] {
        SaveJob job{target.GetRecipe(), path, Write::SaveOptions(options), changes, Render::monitorOf(progress)};
        // An unknown type throws before an output file is created.
        if (type == ExportType::Dng)
            saveDng(job);
        else if (type == ExportType::Jpeg || type == ExportType::Tiff)
            saveRgb(job, type);
        else
            throw ImageError(ImageStatusCode::Unsupported, "Unknown output format");
    });
}

} // namespace Arvo
