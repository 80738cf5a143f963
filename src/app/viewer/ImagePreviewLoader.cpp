/*
 * Renders one file on a pool thread: load() opens it, renderPreview() computes the pixels, and
 * scaledToRelatedFile() may fit them to another file's size. doRun() reports the outcome by one of
 * two signals, and run() then queues the object's deletion. The stop flag is tested between the
 * steps, and the progress object hands it to the engine.
 */
#include "app/viewer/ImagePreviewLoader.h"

#include "utils/core/Log.h"
#include "utils/correction/ArvoImageWrapper.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEImageInfo.h"

#include <arvo/Agent.h>

#include <QFile>

// The application is the parent so that a loader which ends after the event loop is still deleted.
ImagePreviewLoader::ImagePreviewLoader(const QString& path, Arvo::CorrectionMode mode, const QString& relatedPath)
    : CQRunnableItem(true, QCoreApplication::instance())
    , m_path(path)
    , m_mode(mode)
    , m_relatedPath(relatedPath)
{
    // The pool would otherwise delete the object itself after the run, ahead of the queued
    // deletion.
    setAutoDelete(false);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &CQRunnableItem::stop);
}

ImagePreviewLoader::~ImagePreviewLoader()
{
    // The run uses this class's members and virtual functions, so it has to end before they are
    // destroyed. Waiting in the base class would be too late.
    stopAndWait();
}

void ImagePreviewLoader::run()
{
    CQRunnableItem::run();
    // Queued behind the signals of the run, which a deferred deletion could overtake.
    QMetaObject::invokeMethod(this, &QObject::deleteLater, Qt::QueuedConnection);
}

bool ImagePreviewLoader::doRun()
{
    const QPixmap pixmap = load();
    // Tested before the pixmap, since a stopped load also gives a null one and must not be
    // reported as unavailable.
    if (stopRequired())
        return false;
    if (pixmap.isNull())
        emit previewIsUnavailable();
    else
        emit previewCreated(pixmap, pixmap.size());
    return !pixmap.isNull();
}

QPixmap ImagePreviewLoader::load() const
{
    if (m_path.isEmpty())
        return {};
    Arvo::Progress progress(this);
    const std::unique_ptr<CArvoImageWrapper> image(
        CArvoImageWrapper::fromFile(m_path, {}, ArvoImageLoader::HiRes, Arvo::FileFormat::None, &progress));
    if (!image || stopRequired())
        return {};

    const QPixmap pixmap = renderPreview(image->arvoImage(), &progress).toQPixmap();
    // All three conditions are needed; otherwise the rendering keeps its own size.
    if (!pixmap.isNull() && CeUtils::hasEmbeddedDigitalZoom(image->metadata()) && QFile::exists(m_relatedPath))
        return scaledToRelatedFile(pixmap);
    return pixmap;
}

PixelDataPtr ImagePreviewLoader::renderPreview(const Arvo::Image& image, Arvo::Progress* progress) const
{
    Arvo::Dictionary parameters = CeUtils::getDisplayOrientationDictionary(image.GetMetadata());
    parameters.AddEntriesFromDictionary(CeUtils::getDisplayICCProfileDictionary());
    parameters.AddEntriesFromDictionary(CeUtils::getDigitalZoomDictionary());
    parameters.AddEntriesFromDictionary(CeUtils::getClassicColorPipelineDictionary());

    Arvo::Agent agent(image);
    const Arvo::Target* target = agent.AddTarget(m_mode, parameters);
    Arvo::Size size;
    if (!target || !target->ComputeOutputSize(size, progress) || stopRequired())
        return {};

    // The buffer can only be made once the output size is known. If the rendering fails or is
    // cancelled, an empty pointer goes back in place of a half-filled buffer.
    const PixelDataPtr buffer(size, Arvo::SampleType::UInt8, PixelDataBitDepth::Argb32);
    return buffer.isUsable() && target->ComputeOutputImage(*buffer, progress) ? buffer : PixelDataPtr();
}

QPixmap ImagePreviewLoader::scaledToRelatedFile(const QPixmap& pixmap) const
{
    using Arvo::Metadata::TagId;
    const Arvo::MetadataPtr related = CArvoImageWrapper::loadMetadata(m_relatedPath);
    QSize size;
    // A missing tag counts as 0, which makes the size empty and leaves the pixmap unscaled.
    if (related)
        size = {related->Get<int>(TagId::Width).value_or(0), related->Get<int>(TagId::Height).value_or(0)};
    if (size.isEmpty()) {
        LOG_ASSERTION("ASSERT_X", "wrong conditions for generation of digital zoom cropped RAW image");
        return pixmap;
    }

    // The tags give the size as stored, and the pixmap is upright.
    if (CeUtils::imageOrientationFromMetadata(related) % 2 != 0)
        size.transpose();
    // With an odd orientation, a stored size of 6000 x 4000 has become 4000 x 6000 here. The
    // aspect ratio is ignored so that the result has exactly the related file's size.
    return pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
