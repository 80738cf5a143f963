/*
 * Renders a photograph on a worker thread and paints the result, shifted and scaled to the current
 * zoom and position. A request goes from startImageProcessing(), which picks a full or a fast
 * render, to actualStartImageProcessing(), which starts a loader, and comes back in
 * onImagePreviewProcessed(). The processed and the original picture have a target each, and the
 * bool of cancelProcessingRequested tells which of the two renders is meant. The targets come from
 * the agent, so nothing renders until onAgentReset() has run with one.
 */
#include "app/preview/CEGeneratedImageWidget.h"

#include "app/common/SettingsManager.h"
#include "app/preview/MainPreviewInfo.h"
#include "utils/core/Log.h"
#include "utils/correction/CEDictionaries.h"
#include "utils/correction/CEKeys.h"

#include <arvo/Agent.h>

#include <QPainter>
#include <QProgressBar>

#include <algorithm>
#include <utility>

using enum ProcessingPreviewFlag;

namespace {

constexpr QColor kBackground(0x45, 0x45, 0x45);

} // namespace

CEGeneratedImageWidget::CEGeneratedImageWidget(const QString& name, std::shared_ptr<MainPreviewInfo> mainPreviewInfo,
                                               QWidget* parent)
    : QFrame(parent)
    , m_info(std::move(mainPreviewInfo))
{
    setObjectName(name);
    connect(m_info.get(), &MainPreviewInfo::agentReset, this, &CEGeneratedImageWidget::onAgentReset);
}

void CEGeneratedImageWidget::setProcessingDictionary(const Arvo::Dictionary& dictionary)
{
    m_processingDictionary = dictionary;
}

void CEGeneratedImageWidget::startImageProcessing(Option option, QProgressBar* progressBar)
{
    if (!isVisible())
        return;
    if (option == Option::Full || isFullRenderAllowed()) {
        actualStartImageProcessing(FullProcessing, m_processingDictionary, progressBar);
    } else {
        // Emitted at the start, so that a full render is on offer while the fast one is still
        // running.
        emit needToStartPreviewProcessing();
        actualStartImageProcessing({}, CeUtils::getAlteredProcessingDictionaryForLowEndMachines(m_processingDictionary),
                                   progressBar);
    }
}

// The comparison is with the last full render, not with the last render: putting a slow value back
// to what it was then allows a full render again. Without auto-update the first render of a filled
// dictionary is fast, as m_fullUpdateNeeded starts out true.
bool CEGeneratedImageWidget::isFullRenderAllowed() const
{
    const auto hasChanged = [this](const std::string& key) {
        return m_lastFullDictionary.GetValueForKey(key) != m_processingDictionary.GetValueForKey(key);
    };
    // The before view has no settings, and so nothing slow to spare.
    return m_autoUpdate || m_processingDictionary.Empty()
           || (!m_fullUpdateNeeded && std::ranges::none_of(g_slowProcessingKeys, hasChanged));
}

void CEGeneratedImageWidget::setAutoUpdatePreview(bool autoUpdate, Option option)
{
    m_autoUpdate = autoUpdate;
    if (autoUpdate)
        startImageProcessing(option);
}

void CEGeneratedImageWidget::showOriginal(bool show)
{
    m_showsOriginal = show;
    // No repaint is requested while the original renders; onImagePreviewProcessed() does that when
    // it arrives.
    if (show && m_original.pixmap.isNull())
        actualStartImageProcessing(Original, {}, nullptr);
    else
        update();
}

void CEGeneratedImageWidget::resetOriginalImage()
{
    emit cancelProcessingRequested(true);
    m_original = {};
    m_showsOriginal = false;
    m_fullUpdateNeeded = true;
}

void CEGeneratedImageWidget::resetImages()
{
    emit cancelProcessingRequested(false);
    m_processed = {};
    resetOriginalImage();
    update();
}

void CEGeneratedImageWidget::actualStartImageProcessing(ProcessingPreviewFlags flags,
                                                        const Arvo::Dictionary& dictionary, QProgressBar* progressBar)
{
    const bool isOriginal = flags.testFlag(Original);
    // Cancels only an earlier render of the same kind. It must come before the new loader is
    // connected to this signal below, or that loader would be told to cancel as well.
    emit cancelProcessingRequested(isOriginal);
    flags.setFlag(WithProgress, progressBar);

    Arvo::Target* target = isOriginal ? m_originalTarget : m_processedTarget;
    ASSERT_X(target, "Target is invalid");
    // The empty picture takes the usual way back, so that listeners hear of a failure instead of
    // waiting for a render that never started.
    if (!target) {
        onImagePreviewProcessed({}, flags);
        return;
    }

    ProcessingPreviewLoader* loader = m_info->createPreviewLoader(target, dictionary, flags);
    if (progressBar)
        connect(loader, &ProcessingPreviewLoader::progressValueChanged, progressBar, &QProgressBar::setValue);
    // Zoom and position are captured now, because the user may zoom or drag before the picture
    // arrives. With this widget as the context, the lambda runs on the GUI thread even when the
    // loader emits from the pool's thread.
    connect(loader, &ProcessingPreviewLoader::previewCreated, this,
            [this, flags, zoom = m_info->zoomFactor(), position = m_info->position()](const QPixmap& pixmap) {
                onImagePreviewProcessed({pixmap, zoom, position}, flags);
            });
    connect(this, &CEGeneratedImageWidget::cancelProcessingRequested, loader,
            &ProcessingPreviewLoader::onCancelProcessingRequested);
    m_info->startLoader(loader);
    if (!isOriginal)
        emit processingStarted();
}

void CEGeneratedImageWidget::onImagePreviewProcessed(const Picture& picture, ProcessingPreviewFlags flags)
{
    update();
    if (flags.testFlag(Original)) {
        m_original = picture;
        return;
    }

    m_processed = picture;
    const bool hasFailed = picture.pixmap.isNull();
    const bool isUpToDate = !hasFailed && flags.testFlag(FullProcessing);
    if (isUpToDate) {
        m_lastFullDictionary = m_processingDictionary;
        m_fullUpdateNeeded = false;
    }
    emit imagePreviewProcessed(!isUpToDate);
    if (hasFailed)
        emit needToStartPreviewProcessing();
    else if (flags.testFlag(WithProgress))
        emit progressFinished();
}

// Runs for a dropped agent too: both targets then become null, so that no pointer from the old
// agent is kept.
void CEGeneratedImageWidget::onAgentReset()
{
    cancelRenders();
    const auto addTarget = [this](const char* suffix) -> Arvo::Target* {
        if (!m_info->agent())
            return nullptr;
        return m_info->agent()->AddTarget(objectName().toStdString() + suffix, Arvo::CorrectionMode::Corrected, {},
                                          Arvo::Filter::IdentityFilter());
    };
    m_processedTarget = addTarget("_processed");
    m_originalTarget = addTarget("_original");
}

void CEGeneratedImageWidget::cancelRenders()
{
    emit cancelProcessingRequested(true);
    emit cancelProcessingRequested(false);
}

void CEGeneratedImageWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);

    const Picture& picture = m_showsOriginal ? m_original : m_processed;
    // A picture rendered at zoom 0.5 and position (100, 50) is drawn at scale 2 once the zoom is
    // 1, with its corner at (200, 100) in the zoomed image. An empty Picture has zoom 1, which
    // keeps the division valid.
    const double scale = m_info->zoomFactor() / picture.zoom;
    // Subtracting pos() converts from the preview area to this widget: a view at x = 400 draws the
    // picture 400 pixels further left, so that views side by side show adjoining parts.
    painter.translate((picture.position * scale - m_info->position() - m_info->move()).toPoint() - pos());
    painter.scale(scale, scale);
    painter.drawPixmap(0, 0, picture.pixmap);
}

void CEGeneratedImageWidget::resizeEvent(QResizeEvent*)
{
    m_original = {};
    m_fullUpdateNeeded = true;
}

void CEGeneratedImageWidget::showEvent(QShowEvent*)
{
    // Read again on each show, so that a change made while the view was hidden counts for the
    // render below.
    m_autoUpdate = CSettingsManager::isAutoUpdateProcessingPreview();
    startImageProcessing(Option::AsStateAllows);
}

void CEGeneratedImageWidget::hideEvent(QHideEvent*)
{
    cancelRenders();
}
