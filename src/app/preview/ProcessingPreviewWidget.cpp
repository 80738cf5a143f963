/*
 * Drives three image panes that share one geometry object: a single processed view, and a before
 * and after pair divided by the splitter. Zoom, drag and resize change the shared geometry first
 * and then ask the panes to render, so that they work from the new values. The panes answer with
 * signals, which set their labels and the status passed on to listeners. Resizes wait on a timer,
 * while the other paths call the common update directly.
 */
#include "app/preview/ProcessingPreviewWidget.h"

#include "app/common/SettingsManager.h"
#include "app/controls/WarningWidget.h"
#include "app/photos/AbstractFileItem.h"
#include "app/preview/CEGeneratedImageWidget.h"
#include "app/preview/MainPreviewInfo.h"
#include "app/preview/ProcessingPreviewSplitter.h"
#include "app/viewer/ZoomController.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QMouseEvent>
#include <QStackedWidget>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <utility>

using namespace ARVO_Brisav4;
using Option = CEGeneratedImageWidget::Option;

namespace {

// Each resize starts this wait again, so a window being dragged to a new size renders once it
// rests.
constexpr std::chrono::milliseconds kResizeDelay{200};

// The values are page indexes in m_pages, so they must follow the order in which the constructor
// adds the pages.
enum Page { SingleViewPage, SplitViewPage };

/// The wheel's next stop above or below a zoom factor; none beyond either end.
std::optional<double> nextZoomStep(double zoom, bool upwards)
{
    // Relies on the steps being in ascending order. With steps of 50, 100 and 200 percent, a zoom
    // of 0.7 goes up to 1 or down to 0.5. A zoom of exactly 1 matches neither test at its own
    // step, so it goes to 2 or 0.5.
    std::optional<double> below;
    for (const double percent : CZoomController::zoomSteps()) {
        const double step = percent / 100;
        if (step > zoom)
            return upwards ? step : below;
        if (step < zoom)
            below = step;
    }
    return upwards ? std::nullopt : below;
}

} // namespace

ProcessingPreviewWidget::ProcessingPreviewWidget(QWidget* parent)
    : QWidget(parent)
    , m_info(std::make_shared<MainPreviewInfo>())
    , m_before(createPane("splitBeforeView", this))
    , m_after(createPane("splitAfterView", this))
{
    // Made after the two split views, the pages lie above them.
    m_pages = createNamed<QStackedWidget>("stackedWidget", this);
    createRow(this)->addWidget(m_pages);

    auto* singlePage = createNamed<QWidget>("pageSingleView", m_pages);
    m_single = createPane("singleView", singlePage);
    createColumn(singlePage)->addWidget(m_single.view);
    m_pages->addWidget(singlePage);

    auto* splitPage = createNamed<QWidget>("pageSplitView", m_pages);
    auto* splitter = new ProcessingPreviewSplitter(m_before.view, m_after.view, splitPage);
    splitter->setObjectName("splitter");
    createRow(splitPage)->addWidget(splitter);
    m_pages->addWidget(splitPage);
    connect(splitter, &ProcessingPreviewSplitter::splitterPosChanged, this,
            &ProcessingPreviewWidget::positionImageTypeLabels);

    m_before.label->setText(tr("Original RAW"));
    for (Pane* pane : processedPanes())
        followRenders(*pane);

    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kResizeDelay);
    connect(&m_updateTimer, &QTimer::timeout, this, &ProcessingPreviewWidget::updateAllPreviews);
    showSingleView();
}

ProcessingPreviewWidget::Pane ProcessingPreviewWidget::createPane(const QString& name, QWidget* parent)
{
    auto* view = new CEGeneratedImageWidget(name, m_info, parent);
    connect(view, &CEGeneratedImageWidget::needToStartPreviewProcessing, this,
            &ProcessingPreviewWidget::needToStartPreviewProcessing);
    return {view, new ImageTypeLabel(view)};
}

void ProcessingPreviewWidget::followRenders(Pane& pane)
{
    // The closure keeps a reference to the pane, which therefore has to be a member of this
    // widget; a local Pane would be gone by the time a render reports. The state is stored as well
    // as shown, because a drag overwrites the label and may need the old state back.
    const auto report = [this, &pane](ImageTypeLabel::Type state) {
        pane.state = state;
        pane.label->setType(state);
        emit processingStatusChanged(state != ImageTypeLabel::UpToDate);
    };
    pane.label->setType(pane.state);
    connect(pane.view, &CEGeneratedImageWidget::processingStarted, this,
            [report] { report(ImageTypeLabel::Rendering); });
    connect(pane.view, &CEGeneratedImageWidget::imagePreviewProcessed, this, [report](bool updateIsNeeded) {
        report(updateIsNeeded ? ImageTypeLabel::UpdateNeeded : ImageTypeLabel::UpToDate);
    });
    connect(pane.view, &CEGeneratedImageWidget::progressFinished, this, &ProcessingPreviewWidget::progressFinished);
}

void ProcessingPreviewWidget::setCurrentFileItem(const CAbstractFileItemPtr& item)
{
    const QString modulePath = item->opticalModulePath().value_or(QString());
    LOG_DEBUG("Preview image: ", item->sourcePath());
    LOG_DEBUG("Caf for preview: ", modulePath);

    // The file comes before the zoom, since onZoomFitToView already starts renders from the shared
    // info.
    m_info->setFileInfo(item->sourcePath(), modulePath);
    for (const Pane* pane : {&m_single, &m_before, &m_after})
        pane->view->resetImages();
    onZoomFitToView();
    // The zoom slot leaves this signal to its caller.
    emit zoomFactorChanged(m_info->zoomFactor(), true);
}

void ProcessingPreviewWidget::setProcessingDictionary(const Arvo::Dictionary& dictionary)
{
    for (const Pane* pane : processedPanes()) {
        pane->view->setProcessingDictionary(dictionary);
        pane->view->startImageProcessing(Option::AsStateAllows);
    }
}

void ProcessingPreviewWidget::applyAutoUpdateSetting()
{
    const bool autoUpdate = CSettingsManager::isAutoUpdateProcessingPreview();
    // The before pane is not among processedPanes(), so it needs a call of its own.
    m_before.view->setAutoUpdatePreview(autoUpdate, Option::Full);
    for (const Pane* pane : processedPanes())
        pane->view->setAutoUpdatePreview(autoUpdate, Option::AsStateAllows);
}

void ProcessingPreviewWidget::fullyReprocessImage(QProgressBar& progressBar)
{
    for (const Pane* pane : processedPanes())
        pane->view->startImageProcessing(Option::Full, &progressBar);
}

void ProcessingPreviewWidget::updateAllPreviews()
{
    // This update also covers a resize that is still waiting; without the stop, the timer would
    // ask for the same renders again.
    m_updateTimer.stop();
    m_before.view->startImageProcessing(Option::Full);
    for (const Pane* pane : processedPanes()) {
        pane->view->markFullUpdateNeeded();
        pane->view->startImageProcessing(Option::AsStateAllows);
    }
    update();
}

void ProcessingPreviewWidget::resetOriginalImages()
{
    for (const Pane* pane : processedPanes())
        pane->view->resetOriginalImage();
}

void ProcessingPreviewWidget::showSingleView()
{
    setSplit(false);
}

void ProcessingPreviewWidget::showSplitView()
{
    setSplit(true);
}

void ProcessingPreviewWidget::setSplit(bool split)
{
    m_pages->setCurrentIndex(split ? SplitViewPage : SingleViewPage);
    // Both views are children of this widget and not of the split page, so switching the page
    // alone would leave them visible.
    m_before.view->setVisible(split);
    m_after.view->setVisible(split);
    positionImageTypeLabels();
    updateAllPreviews();
}

void ProcessingPreviewWidget::showOriginal(bool pressed)
{
    // In split mode only the after pane is switched, as the before pane has the original already.
    const Pane& pane = m_pages->currentIndex() == SplitViewPage ? m_after : m_single;
    pane.label->setText(pressed ? tr("Original RAW") : m_processedTypeText);
    positionImageTypeLabels();
    pane.view->showOriginal(pressed);
}

void ProcessingPreviewWidget::setProcessedImageTypeText(const QString& text)
{
    m_processedTypeText = text;
    for (const Pane* pane : processedPanes())
        pane->label->setText(text);
    positionImageTypeLabels();
}

// Changes the labels but not Pane::state, so that mouseReleaseEvent can put the last reported
// state back.
void ProcessingPreviewWidget::markPreviewsNotUpdated()
{
    for (const Pane* pane : processedPanes())
        pane->label->setType(ImageTypeLabel::UpdateNeeded);
}

void ProcessingPreviewWidget::positionImageTypeLabels()
{
    // The style sheet may have come since the texts were set.
    for (const Pane* pane : {&m_single, &m_before, &m_after})
        pane->label->adjustSize();
    // Keeps the label against the split line, which is why it must follow each splitter move: a
    // view 400 wide and a label 90 wide give 399 - 90 = 309.
    m_before.label->move(m_before.view->rect().right() - m_before.label->width(), 0);
    m_single.label->move((rect().right() - m_single.label->width()) / 2, 0);
}

void ProcessingPreviewWidget::onZoomFitToView()
{
    m_info->setFitToView();
    resetOriginalImages();
    updateAllPreviews();
}

void ProcessingPreviewWidget::onZoom1to1()
{
    onCustomZoomChanged(1);
}

void ProcessingPreviewWidget::onCustomZoomChanged(double zoomFactor)
{
    zoomAround(zoomFactor, QRectF(rect()).center());
}

// The anchor is in this widget's coordinates: the cursor for the wheel, the centre for a zoom
// command.
void ProcessingPreviewWidget::zoomAround(double zoomFactor, QPointF anchor)
{
    m_info->setCustomZoom(zoomFactor, anchor);
    resetOriginalImages();
    updateAllPreviews();
}

void ProcessingPreviewWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely horizontal scroll has a delta of 0 and does nothing, like scrolling up past the
    // last stop. Scrolling down with no stop left switches to fit to view instead.
    const std::optional<double> step = nextZoomStep(m_info->zoomFactor(), delta > 0);
    if (delta == 0 || (delta > 0 && !step))
        return;

    if (step) {
        zoomAround(*step, event->position());
    } else if (!m_info->isFitToView()) {
        onZoomFitToView();
    } else {
        LOG_WARNING("Fit to view zoom factor is already set, don't reprocess preview images");
        return;
    }
    // Reached only after a zoom call was made, since the paths that change nothing return earlier.
    emit zoomFactorChanged(m_info->zoomFactor(), m_info->isFitToView());
}

void ProcessingPreviewWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressPosition = event->position();
    m_info->setMove({});
    resetOriginalImages();
    markPreviewsNotUpdated();
}

void ProcessingPreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressPosition)
        return QWidget::mouseMoveEvent(event);
    // The offset is the whole way since the press and runs against the cursor: from x 300 to 250
    // it is +50. Moving only repaints; new renders wait for the release.
    m_info->setMove(*m_pressPosition - event->position());
    update();
}

void ProcessingPreviewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag and tells in one step whether there was one, so a release without a left press
    // goes to the base class.
    if (!std::exchange(m_pressPosition, std::nullopt))
        return QWidget::mouseReleaseEvent(event);
    if (m_info->applyMove()) {
        updateAllPreviews();
    } else {
        // No render follows here to correct the labels that the press marked as outdated, so they
        // get their stored state back.
        for (const Pane* pane : processedPanes())
            pane->label->setType(pane->state);
    }
}

void ProcessingPreviewWidget::resizeEvent(QResizeEvent*)
{
    positionImageTypeLabels();
    for (WarningWidget* banner : findChildren<WarningWidget*>())
        banner->moveToCorner();
    // The size is stored at once though the render waits, so an update from another cause in the
    // meantime already uses it.
    m_info->setViewSize(size());
    m_updateTimer.start();
}

void ProcessingPreviewWidget::showEvent(QShowEvent*)
{
    positionImageTypeLabels();
    // Centring happens on the first show only; later shows keep the position the user has chosen.
    if (!std::exchange(m_shownOnce, true)) {
        m_info->centerImage();
        updateAllPreviews();
    }
}

void ProcessingPreviewWidget::hideEvent(QHideEvent*)
{
    // A window that is minimised or hidden comes back with this page still open.
    if (!isVisibleTo(window()))
        m_info->releaseImage();
}

void ProcessingPreviewWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Only this text is translated here. The processed panes' text comes from outside through
        // setProcessedImageTypeText.
        m_before.label->setText(tr("Original RAW"));
        positionImageTypeLabels();
    }
}
