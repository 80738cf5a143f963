/*
 * Shows one photo in a single and a split view that draw from the same two scenes, one for the
 * original and one for the processed picture. setSourceIndex() empties the page for a new photo
 * and puts up its thumbnail; showFullPreview() then starts m_render, which replaces the picture
 * and settles the state when it finishes. m_state decides what may happen next: a render is
 * refused while one is loading or shown, and a page hidden while loading keeps that state so that
 * showEvent() can start again.
 */
#include "app/viewer/FilePreviewWidget.h"

#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/viewer/DescriptionAfter.h"
#include "app/viewer/FilePreviewZoomLevel.h"
#include "app/viewer/GraphicScene.h"
#include "app/viewer/InnerFrame.h"
#include "app/viewer/SinglePicture.h"
#include "app/viewer/SplittedPicture.h"
#include "resources/Palette.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <arvo/Target.h>

#include <QGraphicsView>
#include <QScopedValueRollback>
#include <QStackedWidget>

using namespace ARVO_Brisav4;

namespace {

/// Room for the frame of a selected photo.
constexpr QMargins kFrameMargins(1, 1, 1, 1);
constexpr int kMessagePoints = 18;

// One for the whole program. The pointer clears itself when the page is destroyed.
QPointer<CFilePreviewWidget> g_activePage;

/// What the captions list for the photo: its outputs that exist, then the one to show. An output written again under
/// its name, as processing with overwriting does, is another picture.
QList<std::pair<QString, QDateTime>> describedOutputsOf(const QModelIndex& index)
{
    const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(index);
    if (!item)
        return {};
    QList<std::pair<QString, QDateTime>> files;
    for (const QFileInfo& output : item->processedFiles()) {
        // A new QFileInfo reads the disk, while the one kept by the item may hold cached values.
        const QFileInfo now(output.absoluteFilePath());
        if (now.exists())
            files.append({now.absoluteFilePath(), now.lastModified()});
    }
    // Added even if the file is missing, so that a change of the one to show is noticed. With
    // outputs a and b the list is a, b, b while b is shown and a, b, a once a is.
    files.append({item->processedPath(), QFileInfo(item->processedPath()).lastModified()});
    return files;
}

} // namespace

CFilePreviewWidget::CFilePreviewWidget(QWidget* parent, const BeforeAfterDescriptionsHolder::TextGetter& beforeText)
    : QWidget(parent)
    , m_pageImage(createNamed<QStackedWidget>("pageImage", this))
    , m_singlePicture(createNamed<SinglePicture>("wSinglePicture", m_pageImage))
    , m_splittedPicture(createNamed<CSplittedPicture>("wSplittedPicture", m_pageImage))
    , m_beforeScene(new CGraphicScene(this))
    , m_afterScene(new CGraphicScene(this))
{
    setObjectName("FilePreviewWidget");
    setContentsMargins(kFrameMargins);
    createColumn(this)->addWidget(m_pageImage);

    setUpPictures(beforeText);
    setUpZoom();
    setUpInput();

    // The first signal brings the picture, the second only settles the state.
    connect(&m_render, &PreviewRender::previewCreated, this, &CFilePreviewWidget::setPreviewImage);
    connect(&m_render, &PreviewRender::finished, this, &CFilePreviewWidget::onFullPreviewLoadingFinished);
}

void CFilePreviewWidget::setUpPictures(const BeforeAfterDescriptionsHolder::TextGetter& beforeText)
{
    m_pageImage->addWidget(m_singlePicture);
    m_pageImage->addWidget(m_splittedPicture);

    // The single view and the processed side of the split view share this scene, so one
    // setPicture() serves both modes.
    m_singlePicture->graphicsView()->setScene(m_afterScene);
    m_splittedPicture->setBeforeScene(m_beforeScene);
    m_splittedPicture->setAfterScene(m_afterScene);

    m_singlePicture->setBeforeDescriptionTextGetter(beforeText);
    m_splittedPicture->setBeforeDescriptionTextGetter(beforeText);
    m_splittedPicture->afterDescription()->synchronizeWith(m_singlePicture->afterDescription());

    connect(m_singlePicture, &SinglePicture::afterDescriptionChanged, this, &CFilePreviewWidget::renderAgain);
    connect(m_splittedPicture, &CSplittedPicture::afterDescriptionChanged, this, &CFilePreviewWidget::renderAgain);
    connect(m_splittedPicture, &CSplittedPicture::splitterProportionsHasChanged, this,
            &CFilePreviewWidget::splitterProportionsHasChanged);
}

CFilePreviewWidget* CFilePreviewWidget::activeWidget()
{
    return g_activePage;
}

// Takes over without telling the page that was active before. The caller deactivates that one
// first, as swapCurrentTo() does, so that its drag is dropped.
void CFilePreviewWidget::activate()
{
    if (isActive())
        return;
    g_activePage = this;
    // The zoom may have changed on another page since this one got its picture.
    if (hasAfterImage())
        setDefaultZoom();
}

void CFilePreviewWidget::deActivate()
{
    // Another page may have become active already and must stay so.
    if (isActive())
        g_activePage.clear();
    m_pan.reset();
}

void CFilePreviewWidget::setSourceIndex(const QModelIndex& ndx)
{
    // The index of a removed row is invalid too, with its picture still here. A photo that waited on this page beside
    // the current one may have been processed meanwhile, or lost an output.
    if (!ndx.isValid() || ndx != m_index || describedOutputsOf(ndx) != m_describedOutputs) {
        // Runs while m_index still names the old photo, because stopping a render emits
        // cancelLoading.
        clear();
        m_index = ndx;
        setPreviewState(psNone);
        updateDescriptions();
    } else if (!isLoading() && !isFullPreviewShown()) {
        // The captions name the file that the render will read, and the photo may have been renamed since.
        updateDescriptions();
    }
    // Also for the same photo, whose thumbnail may have arrived while this page waited beside the current one.
    if (m_state == psNone)
        showFastPreview();
}

// Leaves the index, the captions and the state alone; setSourceIndex() sets those right
// afterwards.
void CFilePreviewWidget::clear()
{
    stopRendering();
    m_beforeScene->clearAll();
    m_afterScene->clearAll();
    m_zoom.resetZoom();
    m_pan.reset();
    m_lastDoubleClickButton = Qt::NoButton;
}

void CFilePreviewWidget::updateDescriptions()
{
    const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(m_index);
    const QFileInfoList outputs = item ? item->processedFiles() : QFileInfoList();
    // Kept for setSourceIndex(), which compares it with the disk to tell whether the same photo
    // needs loading again.
    m_describedOutputs = describedOutputsOf(m_index);

    // Only a choice of the user's starts a render.
    const QSignalBlocker singleBlocker(m_singlePicture);
    const QSignalBlocker splitBlocker(m_splittedPicture);
    // The split view shows the original on its other side, so its list has outputs only. The
    // single view gets the source path as well.
    m_splittedPicture->setDescriptionData({}, outputs);
    m_singlePicture->setDescriptionData(item ? item->sourcePath() : QString(), outputs);
    if (item)
        m_singlePicture->afterDescription()->selectFile(QFileInfo(item->processedPath()));
}

// Gives a pixmap only when the thumbnail is finished. Otherwise the result is null and the page
// stays in psNone, so the next setSourceIndex() for the same photo tries again.
QPixmap CFilePreviewWidget::fastPreviewPixmap() const
{
    switch (m_index.data(ThumbnailStateRole).toInt()) {
    case tsHiResDone:
        return m_index.data(Qt::DecorationRole).value<QPixmap>();
    case tsNone:
    case tsExifDone:
    case tsOutOfDate:
        // Asking for the thumbnail has it made.
        m_index.data(Qt::DecorationRole);
        return {};
    default:
        return {};
    }
}

/// The thumbnail stands in for the full render, so it is laid out at the photo's size. The size that the thumbnail
/// loader records is that of its own, bounded render; the photo's pixels come from its metadata, which counts them
/// before the picture is turned upright.
QSize CFilePreviewWidget::photoSize(QSize thumbnail) const
{
    const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(m_index);
    const QSize pixels = item ? item->imageSize() : QSize();
    // No usable metadata: the size recorded with the thumbnail has to do, and it may be empty too.
    if (pixels.isEmpty())
        return m_index.data(PreviewSizeRole).toSize();
    const bool portrait = thumbnail.height() > thumbnail.width();
    // The thumbnail is upright, so its shape tells whether the sides must be swapped. Metadata of
    // 6000 x 4000 with a thumbnail of 160 x 240 gives 4000 x 6000. A square counts as not
    // portrait.
    return portrait == (pixels.height() > pixels.width()) ? pixels : pixels.transposed();
}

void CFilePreviewWidget::showFastPreview()
{
    const QPixmap thumbnail = fastPreviewPixmap();
    if (thumbnail.isNull())
        return;

    QSize size = photoSize(thumbnail.size());
    if (size.isEmpty()) {
        LOG_ERROR("Original image size isn't available for ", m_index.data(ImagePathRole).toString(),
                  ". Saved zoom level will reset to fit view.");
        size = thumbnail.size();
        // The zoom level is shared by the pages, so a page that merely waits beside the current
        // one must not reset it.
        if (isActive())
            FilePreviewZoomLevel::instance().reset();
    }
    // The thumbnail stands in for the original as well, until setInitialCompareImage() brings a
    // picture. It goes first because setPreviewImage() lays out whatever this scene holds at the
    // new size.
    m_beforeScene->setPicture(thumbnail, size);
    setPreviewImage(thumbnail, size);
    setPreviewState(psFastPreview);
    restoreFocus();
}

bool CFilePreviewWidget::showFullPreview()
{
    // A page in psUnavailable passes this test, so a failed render can be tried again.
    if (!m_index.isValid() || isLoading() || isFullPreviewShown()) {
        LOG_WARNING("Processed image is not updated twice");
        return false;
    }
    // Remembered so that showEvent() can start the same render again and setSplittedMode() can
    // tell whether the other caption names another file.
    m_renderedPath = pathToRender();
    if (m_renderedPath.isEmpty()) {
        LOG_ERROR("Preview path is empty for ", m_index.data(ImagePathRole).toString());
        return false;
    }
    setDefaultZoom();
    m_render.start(m_renderedPath, Arvo::CorrectionMode::Display);
    setPreviewState(psLoading);
    return true;
}

// The file chosen in the visible caption comes first; the path from the model is used when nothing
// is chosen there.
QString CFilePreviewWidget::pathToRender() const
{
    const QString chosen = afterImagePath();
    return chosen.isEmpty() ? m_index.data(ImagePathRole).toString() : chosen;
}

void CFilePreviewWidget::renderAgain()
{
    // Cancelled directly and not through stopRendering(), which would report the loading as given
    // up although another render follows at once. The old picture stays in the scenes until the
    // new one arrives.
    m_render.cancel();
    // showFullPreview() would refuse in psLoading or psFullPreview.
    setPreviewState(psNone);
    showFullPreview();
}

// The state stays as it is. For a hidden page that is psLoading, which showEvent() takes as the
// sign to start again.
void CFilePreviewWidget::stopRendering()
{
    if (!m_render.isRunning())
        return;
    m_render.cancel();
    emit cancelLoading();
}

void CFilePreviewWidget::setPreviewImage(const QPixmap& px, QSize imgSize)
{
    // The zoom changes below come from a new picture and not from the user, so zoomChanged must
    // not ask for the zoom display. The flag returns to its old value on leaving.
    const QScopedValueRollback unasked(m_showInZoomPainter, false);
    m_afterScene->setPicture(px, imgSize);
    // Both scenes keep the same size, so that one zoom and one scroll place fit both sides. If the
    // render comes out at 5990 x 3990 after a thumbnail laid out at 6000 x 4000, the original is
    // laid out again at 5990 x 3990.
    if (m_beforeScene->hasPicture())
        m_beforeScene->setPicture(m_beforeScene->pixmap(), imgSize);
    else
        m_beforeScene->changeSceneSize(imgSize);
    setDefaultZoom();
}

void CFilePreviewWidget::setInitialCompareImage(const QPixmap& px, QSize imgSize)
{
    // An empty size means that there is no original to compare with.
    if (imgSize.isEmpty()) {
        m_beforeScene->clearAll();
        return;
    }
    const QScopedValueRollback unasked(m_showInZoomPainter, false);
    m_beforeScene->setPicture(px, imgSize);
    applySavedProportions();
}

void CFilePreviewWidget::onFullPreviewLoadingFinished(bool bOk)
{
    // Set before cancelLoading goes out, so that its receivers already find psUnavailable.
    setPreviewState(bOk ? psFullPreview : psUnavailable);
    if (!bOk)
        emit cancelLoading();
    restoreFocus();
}

void CFilePreviewWidget::setPreviewState(PreviewState state)
{
    if (state == m_state)
        return;
    m_state = state;
    // The message for an unavailable photo is painted by the page itself and would be covered by
    // the picture widgets.
    m_pageImage->setVisible(state != psUnavailable);
    update();
    emit previewStateChanged();
}

void CFilePreviewWidget::restoreFocus()
{
    // Pages that wait beside the current one load too, and must not pull the focus to themselves.
    if (isActive())
        activateWindow();
}

bool CFilePreviewWidget::hasAfterImage() const
{
    return m_afterScene->hasPicture();
}

const BeforeAfterDescriptionsHolder& CFilePreviewWidget::visiblePicture() const
{
    if (isSplittedMode())
        return *m_splittedPicture;
    return *m_singlePicture;
}

QString CFilePreviewWidget::afterImagePath() const
{
    return visiblePicture().afterDescription()->currentFileInfo().filePath();
}

QString CFilePreviewWidget::afterDescriptionText() const
{
    return visiblePicture().afterDescription()->currentText();
}

void CFilePreviewWidget::setSelected(bool selected)
{
    // Repaints only on a real change, since updateSelectionFrames() calls this for every page each
    // time.
    if (std::exchange(m_selected, selected) != selected)
        update();
}

bool CFilePreviewWidget::isSplittedMode() const
{
    return m_pageImage->currentWidget() == m_splittedPicture;
}

bool CFilePreviewWidget::setSplittedMode(bool bSet)
{
    if (bSet == isSplittedMode())
        return false;
    // Leaving the split view requires that the single view shows the processed picture, not the
    // original.
    ASSERT(bSet || isAfterImageForSingleMode());

    const QScopedValueRollback unasked(m_showInZoomPainter, false);
    m_pageImage->setCurrentWidget(bSet ? static_cast<QWidget*>(m_splittedPicture) : m_singlePicture);
    // The view groups follow the order in which setUpPictures() added the widgets: 0 is the single
    // view, 1 the split one.
    m_zoom.setCurrentViewGroup(m_pageImage->currentIndex());
    setDefaultZoom();

    // Only the single picture's caption lists the original, so the two can name different files.
    if ((isLoading() || isFullPreviewShown()) && pathToRender() != m_renderedPath)
        renderAgain();
    return true;
}

// The scene set on the view is the only record of this mode; there is no flag to keep in step.
bool CFilePreviewWidget::isAfterImageForSingleMode() const
{
    return m_singlePicture->graphicsView()->scene() == m_afterScene;
}

void CFilePreviewWidget::setAfterImageForSingleMode(bool bSet)
{
    if (bSet == isAfterImageForSingleMode())
        return;
    m_singlePicture->graphicsView()->setScene(bSet ? m_afterScene : m_beforeScene);
    // The view now shows another scene, so the saved scroll place is applied again.
    applySavedProportions();
}

double CFilePreviewWidget::splitterProportions() const
{
    return m_splittedPicture->splitterProportions();
}

void CFilePreviewWidget::setSplitterProportions(double f)
{
    m_splittedPicture->setSplitterProportions(f);
}

void CFilePreviewWidget::resetSplitter()
{
    m_splittedPicture->resetSplitter();
}

void CFilePreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_state == psUnavailable) {
        painter.fillRect(rect(), Qt::black);
        painter.setFont(QFont("RobotoRegular", kMessagePoints));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, tr("Preview is unavailable for current image..."));
    }
    // Drawn last, so that it lies over the black fill. The width is one device pixel: at a pixel
    // ratio of 2 that is 0.5 in widget units, which fits the margin of 1.
    if (m_selected)
        drawInnerFrame(painter, rect(), Palette::accent, 1 / devicePixelRatio());
}

void CFilePreviewWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The render was stopped when the page was hidden. It starts again for the same file, unless
    // one is running already.
    if (isLoading() && !m_render.isRunning())
        m_render.start(m_renderedPath, Arvo::CorrectionMode::Display);
}

void CFilePreviewWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden page does not go on rendering; psLoading is kept for showEvent().
    stopRendering();
}
