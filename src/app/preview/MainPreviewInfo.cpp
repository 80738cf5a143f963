/*
 * Keeps the geometry of the preview and hands out loaders that render the visible region.
 * setFileInfo() makes the agent and announces it, the view size, zoom and move calls adjust the
 * geometry, and createPreviewLoader() takes a snapshot of both, which startLoader() queues.
 * Positions are in pixels of the zoomed image, so a change of m_zoom must recompute them. None of
 * the geometry calls starts a render.
 */
#include "app/preview/MainPreviewInfo.h"

#include "utils/core/Log.h"
#include "utils/correction/CEConversions.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEImageInfo.h"

#include <arvo/Agent.h>
#include <arvo/CalibrationModule.h>
#include <arvo/Image.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

// The same for all loaders, so the pool's queue keeps the order in which they were started.
constexpr int kLoaderPriority = 1;

Arvo::Ref<Arvo::Image> auxLoadImage(const QString& path)
{
    Arvo::ImageStatus status;
    auto image = Arvo::Ref<Arvo::Image>::Adopt(Arvo::LoadFullImage(path.toStdString(), {}, status));
    if (image && !status.IsError())
        return image;
    LOG_ERROR("Error loading image (", status.code, ": ", status.message, "): ", path);
    return {};
}

Arvo::Ref<Arvo::CalibrationModule> auxLoadCalibrationModule(const QString& path)
{
    if (path.isEmpty())
        return {};
    try {
        auto module = Arvo::Ref<Arvo::CalibrationModule>::Adopt(new Arvo::CalibrationModule(path.toStdString()));
        if (module->Load())
            return module;
    } catch (const std::exception& error) {
        LOG_ERROR("Cannot load caf file: ", path);
        LOG_ERROR("Exception occured: ", error.what());
    }
    return {};
}

} // namespace

MainPreviewInfo::MainPreviewInfo()
{
    m_threadPool.setMaxThreadCount(1);
}

MainPreviewInfo::~MainPreviewInfo()
{
    // waitForDone() lets queued loaders run too, so each one is stopped first, not only the
    // running one. The loaders are children of this object, and ~QObject() deletes them after this
    // body, when none runs any more.
    for (ProcessingPreviewLoader* loader : findChildren<ProcessingPreviewLoader*>())
        loader->stop();
    m_threadPool.waitForDone();
}

void MainPreviewInfo::setFileInfo(const QString& imagePath, const QString& opticsModulePath)
{
    releaseImage();
    if (const auto image = auxLoadImage(imagePath)) {
        m_outputRotation = CeUtils::getDisplayOrientationDictionary(image->GetMetadata());
        const Arvo::Size size = CeUtils::getImageSizeInPixelsWithNormalOrientation(*image);
        m_imageSize = {size.width, size.height};

        m_agent = std::make_shared<Arvo::Agent>(*image);
        if (const auto module = auxLoadCalibrationModule(opticsModulePath); module && !m_agent->SetProfile(*module))
            LOG_ERROR("Cannot set caf to agent");
        // The profile has to be set before this signal, after which the agent belongs to the
        // loaders. A refused profile is only logged, and the photograph is shown without it.
        emit agentReset();
    }
    centerImage();
}

void MainPreviewInfo::releaseImage()
{
    m_imageSize = {0, 0};
    // m_agent is already null when the signal goes out, so slots that call agent() get nothing
    // from the old one.
    if (std::exchange(m_agent, nullptr))
        emit agentReset();
}

void MainPreviewInfo::setViewSize(QSize size)
{
    m_viewSize = size;
    updateFitToViewZoom();
    m_position = clampPosition(m_position);
}

void MainPreviewInfo::setFitToView()
{
    m_fitToView = true;
    m_move = {};
    updateFitToViewZoom();
}

void MainPreviewInfo::updateFitToViewZoom()
{
    if (!m_fitToView)
        return;
    m_zoom = 1;
    if (m_imageSize.isEmpty() || m_viewSize.isEmpty())
        return;
    // The smaller ratio lets the whole image fit: 6000 x 4000 in a view of 1200 x 1000 gives
    // min(0.25, 0.2) = 0.2, and centerImage() then puts the 1200 x 800 result at (0, -100).
    m_zoom =
        std::min(double(m_viewSize.height()) / m_imageSize.height(), double(m_viewSize.width()) / m_imageSize.width());
    centerImage();
}

void MainPreviewInfo::setCustomZoom(double zoom, QPointF anchor)
{
    // The zoom must not be 0, since the next call and createPreviewLoader() divide by it.
    const double growth = zoom / std::exchange(m_zoom, zoom);
    m_fitToView = false;
    // From zoom 1 to 2 with the anchor at (100, 100) and the position at (300, 200), this gives
    // (400, 300) * 2 - (100, 100) = (700, 500): the point at x = 400 is now at 800, again 100 from
    // the corner. A pending move counts for the limits and is then taken out again, as it is not
    // applied yet.
    m_position = clampPosition((anchor + m_position) * growth - anchor + m_move) - m_move;
    LOG_DEBUG("Processing preview zoom factor is set to ", zoom);
}

void MainPreviewInfo::centerImage()
{
    const QSizeF half = overhang().boundedTo({0, 0}) / 2;
    m_position = {half.width(), half.height()};
}

void MainPreviewInfo::setMove(QPointF move)
{
    // Where the image is larger than the view, the move is cut at the edge: at position 90 of at
    // most 100, a drag by 30 is stored as 10.
    if (!m_fitToView)
        m_move = clampPosition(m_position + move) - m_position;
}

bool MainPreviewInfo::applyMove()
{
    if (m_fitToView)
        return false;
    m_position = clampPosition(m_position + std::exchange(m_move, {}));
    return true;
}

QSizeF MainPreviewInfo::overhang() const
{
    return QSizeF(m_imageSize) * m_zoom - m_viewSize;
}

QPointF MainPreviewInfo::clampPosition(QPointF position) const
{
    // An axis on which the image fits into the view keeps its value. A limit below 0 would break
    // the precondition of std::clamp, and a plain 0 would undo what centerImage() did.
    const auto clamp = [](double value, double limit) { return limit > 0 ? std::clamp(value, 0.0, limit) : value; };
    return {clamp(position.x(), overhang().width()), clamp(position.y(), overhang().height())};
}

ProcessingPreviewLoader* MainPreviewInfo::createPreviewLoader(Arvo::Target* target, Arvo::Dictionary parameters,
                                                              ProcessingPreviewFlags flags)
{
    parameters.AddEntriesFromDictionary(m_outputRotation);
    parameters.AddEntriesFromDictionary(CeUtils::getDisplayICCProfileDictionary());
    parameters.AddEntriesFromDictionary(CeUtils::getClassicColorPipelineDictionary());

    const Arvo::Point origin = CeUtils::convertQPointFToArvoPoint(m_position / m_zoom);
    // The region is in image pixels. The cast rounds down, so 1 is added to cover the far edge:
    // 1000 view pixels at zoom 3 need 333.3 image pixels, and int(334.3) gives 334.
    const Arvo::Rect region(origin.x, origin.y, int(m_viewSize.width() / m_zoom + 1),
                            int(m_viewSize.height() / m_zoom + 1));
    return new ProcessingPreviewLoader({m_agent, target, std::move(parameters), m_zoom, region, m_viewSize, flags},
                                       this);
}

void MainPreviewInfo::startLoader(ProcessingPreviewLoader* loader)
{
    // The deletion is queued behind the loader's news, which a deferred deletion could overtake: a wait that sends
    // only those would drop the picture and leave the view rendering for good.
    const auto runOnce = [loader] {
        loader->run();
        QMetaObject::invokeMethod(loader, &QObject::deleteLater, Qt::QueuedConnection);
    };
    m_threadPool.start(runOnce, kLoaderPriority);
}
