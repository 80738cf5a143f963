#include "app/preview/ProcessingPreviewLoader.h"

#include "utils/core/Log.h"

#include <arvo/Target.h>

#include <cmath>
#include <utility>

namespace {

/// The smallest level that still has a pixel for each pixel of the view.
int scaleLevelOf(double zoomFactor)
{
    return zoomFactor >= 1 ? 0 : int(std::log2(1 / zoomFactor));
}

// The widget hands its parameters to the loader, which sets them on its own thread; the log has always named the
// widget for a target that refuses them.
bool setParamsToTarget(Arvo::Target& target, const Arvo::Dictionary& parameters)
{
    LOG_FUNCTION_NAME("CEGeneratedImageWidget::Impl::setParamsToTarget");
    if (target.SetParameters(parameters))
        return true;
    LOG_ERROR("Cannot set parameters to target ", target.Name());
    return false;
}

void logRefusedStart(const Arvo::Target& target)
{
    LOG_FUNCTION_NAME("CEGeneratedImageWidget::Impl::actualStartImageProcessing");
    LOG_ERROR("Cannot start actual processing by target ", target.Name());
}

} // namespace

ProcessingPreviewLoader::ProcessingPreviewLoader(Request request, QObject* parent)
    : CQRunnableItem(true, parent)
    , m_request(std::move(request))
{
    LOG_FUNCTION_NAME("ProcessingPreviewLoader::Impl::Impl");
    ASSERT(m_request.agent);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CQRunnableItem::stop);
}

ProcessingPreviewLoader::~ProcessingPreviewLoader()
{
    stopAndWait();
}

void ProcessingPreviewLoader::onCancelProcessingRequested(bool compareMode)
{
    if (compareMode == m_request.flags.testFlag(ProcessingPreviewFlag::Original))
        stop();
}

// The stop is tested on arrival, since it may come while the news waits in the event queue.
template <typename Emit>
void ProcessingPreviewLoader::unlessStopped(Emit send)
{
    const auto deliver = [this, send] {
        if (!stopRequired())
            send();
    };
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}

bool ProcessingPreviewLoader::doRun()
{
    const QPixmap picture = startProcessing();
    if (stopRequired())
        return false;
    unlessStopped([this, picture] { emit previewCreated(picture, m_request.flags); });
    return true;
}

QPixmap ProcessingPreviewLoader::startProcessing()
{
    LOG_FUNCTION_NAME("ProcessingPreviewLoader::Impl::startProcessing");
    ASSERT_X_RETURN_VALUE(m_request.zoomFactor > 0, {}, "Zoom factor cannot be 0");
    Arvo::Target& target = *m_request.target;
    if (!setParamsToTarget(target, m_request.parameters)) {
        logRefusedStart(target);
        return {};
    }

    const int level = scaleLevelOf(m_request.zoomFactor);
    Arvo::Rect scaled;
    ASSERT_X_RETURN_VALUE(target.ComputeScaledDownOutputRect(level, m_request.region, scaled) && !scaled.IsEmpty(), {},
                          "Cannot compute scaled down output rect");

    const PixelDataPtr pixels(scaled.width, scaled.height, Arvo::SampleType::UInt8, PixelDataBitDepth::Argb32);
    Arvo::ProgressWithCallback progress([this](double, double fraction) { reportProgress(fraction); }, this);
    const bool isRendered =
        pixels.isUsable() && target.ComputeScaledOutputSubImage(*pixels, level, m_request.region, &progress);
    if (stopRequired()) {
        LOG_INFO("Processing cancelled");
        return {};
    }
    ASSERT_X_RETURN_VALUE(isRendered, {}, "Cannot compute scaled output sub image");
    return toViewScale(pixels, level);
}

// The region is a little larger than the view. The surplus is cut off: squeezing it in would blur the picture at 1:1.
QPixmap ProcessingPreviewLoader::toViewScale(const PixelDataPtr& pixels, int level) const
{
    const QImage image = pixels.toQImage();
    const QSize size = image.size() * std::ldexp(m_request.zoomFactor, level);
    return QPixmap::fromImage(
        image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy({QPoint(), m_request.targetSize}));
}

void ProcessingPreviewLoader::reportProgress(double fraction)
{
    const int percent = int(std::lround(fraction * 100));
    if (!m_request.flags.testFlag(ProcessingPreviewFlag::WithProgress) || percent <= m_percent)
        return;
    m_percent = percent;
    unlessStopped([this, percent] { emit progressValueChanged(percent); });
}
