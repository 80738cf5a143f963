/*
 * Runs the viewer's two comparison modes and keeps them from being on together. Buttons and keys
 * lead to beginSingleViewCompare(), endSingleViewCompare() or setSplitView(), which switch the
 * current page, bring the panel in step and start or send the statistics. A toggle view is
 * recorded in m_toggleMethod, whereas the split state is read from the current page. The original
 * is requested through loadCompareImage(), and the manager's signals then pass the pixmap to the
 * page and end the wait.
 */
#include "app/viewer/ViewerComparison.h"

#include "app/common/AppContext.h"
#include "app/common/ViewerConstants.h"
#include "app/controls/ProgressPainter.h"
#include "app/viewer/FilePreviewWidget.h"
#include "app/viewer/FilePreviewsLayout.h"
#include "app/viewer/ViewerBottomPanel.h"

#include <QKeyEvent>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

// How long the processed picture's caption stays after a toggle view has ended, before it starts
// to hide.
constexpr auto kCaptionTime = 1000ms;

} // namespace

ViewerComparison::ViewerComparison(QWidget* viewer, CFilePreviewsLayout* pages, ViewerBottomPanel* panel)
    : QObject(viewer)
    , m_pages(pages)
    , m_panel(panel)
    , m_progressPainter(new ProgressPainter(viewer, pages->parentWidget()))
    , m_comparisonModePainter(new ComparisonModePainter(viewer, pages->parentWidget()))
{
    m_captionTimer.setSingleShot(true);
    m_captionTimer.setInterval(kCaptionTime);
    connect(&m_captionTimer, &QTimer::timeout, m_comparisonModePainter, &ComparisonModePainter::startHiding);

    connect(panel, &ViewerBottomPanel::splitViewClicked, this,
            [this](bool on) { setSplitView(on, SlideComparisonMethod::Button); });
    connect(panel, &ViewerBottomPanel::comparePressed, this,
            [this] { beginSingleViewCompare(ToggleComparisonMethod::Button); });
    connect(panel, &ViewerBottomPanel::compareReleased, this, &ViewerComparison::endSingleViewCompare);

    connect(&m_compareManager, &PreviewCompareManager::currentCompareDataChanged, this,
            &ViewerComparison::onInitialImageChanged);
    connect(&m_compareManager, &PreviewCompareManager::imageLoaded, this, &ViewerComparison::onInitialLoadingFinished);

    // Only the main window application gets a statistics handler here. A split view still on at
    // exit is reported with waitForReply set.
    if (isMainWindowApplication()) {
        m_statistics.setStatisticHandler(applicationService<TesmoMixpanelStatisticHandler>());
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { reportSplitView(true); });
    }
}

QString ViewerComparison::originalCaption()
{
    // Qt finds a translation by context and source text together, so changing either one loses the
    // translated caption.
    return QCoreApplication::translate("FilePreviewContainer", "Original RAW");
}

CFilePreviewWidget* ViewerComparison::page() const
{
    return m_pages->current();
}

void ViewerComparison::setCurrentIndex(const QModelIndex& index)
{
    // This must run while page() still returns the page that shows the original. Once the pages
    // have rotated, another page would be switched back and the old one would keep its original.
    dropToggleView();
    m_compareManager.setCurrentIndex(index);
}

void ViewerComparison::offerComparison(bool forceSplit, std::optional<SlideComparisonMethod> method)
{
    if (!m_compareManager.isCompareImageAvailable()) {
        disableComparison();
        return;
    }
    // Splitting comes before the two isSplitViewOn() calls below, so that a forced split also
    // checks the button and is counted.
    if (forceSplit)
        page()->setSplittedMode(true);
    m_panel->setComparisonState(true, isSplitViewOn());
    if (isSplitViewOn() && method)
        m_statistics.startSplitComparison(*method);
}

bool ViewerComparison::isSplitViewOn() const
{
    return page()->isSplittedMode();
}

void ViewerComparison::setSplitView(bool on, SlideComparisonMethod method)
{
    if (on == isSplitViewOn() || !m_panel->isComparisonAvailable())
        return;
    dropToggleView();
    // Reporting depends on isSplitViewOn(), so it has to precede the change of mode. When the
    // split view is being switched on, this sends nothing.
    reportSplitView();
    if (on) {
        m_statistics.startSplitComparison(method);
        page()->setSplittedMode(true);
        loadOriginal();
    } else {
        leaveSplitMode();
    }
    // setComparisonState() emits no signal, so this does not come back here through
    // splitViewClicked.
    m_panel->setComparisonState(true, on);
}

void ViewerComparison::leaveSplitMode()
{
    // Splitting is set on the current page only but cleared on all of them, as another page may
    // have been current when it was split.
    for (CFilePreviewWidget* page : m_pages->pages())
        page->setSplittedMode(false);
}

void ViewerComparison::disableComparison()
{
    dropToggleView();
    leaveSplitMode();
    for (CFilePreviewWidget* page : m_pages->pages())
        page->resetSplitter();
    m_panel->setComparisonState(false, false);
}

void ViewerComparison::reportSplitView(bool waitForReply)
{
    if (isSplitViewOn())
        m_statistics.sendSplitComparisonStatistics(waitForReply);
}

bool ViewerComparison::beginSingleViewCompare(ToggleComparisonMethod method)
{
    // A second press while the original is shown is refused, so the first method stays recorded.
    // The release of the button ends the view even if the keys began it.
    if (isShowingOriginal() || isSplitViewOn() || !m_panel->isComparisonAvailable()
        || !m_compareManager.isCompareImageAvailable())
        return false;

    m_toggleMethod = method;
    loadOriginal();
    page()->setAfterImageForSingleMode(false);
    m_panel->updateCompareButtonIcons(true);
    m_statistics.startToggleComparison(method);
    // If the user compares again within 1000 ms, the timer of the last comparison is still running
    // and would hide the new caption.
    m_captionTimer.stop();
    m_comparisonModePainter->showCaption(originalCaption());
    return true;
}

void ViewerComparison::endSingleViewCompare()
{
    if (!isShowingOriginal())
        return;
    showProcessed();
    m_comparisonModePainter->showCaption(page()->afterDescriptionText());
    m_captionTimer.start();
}

// The common end of every toggle view, without a caption. The guard makes sure that the statistics
// are sent once for each view begun.
void ViewerComparison::showProcessed()
{
    if (!isShowingOriginal())
        return;
    m_toggleMethod.reset();
    page()->setAfterImageForSingleMode(true);
    m_panel->updateCompareButtonIcons(false);
    m_statistics.sendToggleComparisonStatistics();
}

void ViewerComparison::dropToggleView()
{
    showProcessed();
    // Needed even when no toggle view is on, because the caption of the last one may still be up.
    m_captionTimer.stop();
    m_comparisonModePainter->hide();
}

// Releasing Ctrl first leaves the original on screen: only Ctrl+D let go together ends what the keys began.
void ViewerComparison::handleToggleKey(const QKeyEvent& event)
{
    // A held key can deliver repeated presses and releases. Without this test the picture would
    // flip back and forth.
    if (event.isAutoRepeat() || event.keyCombination() != toggleComparisonKey)
        return;
    if (event.type() == QEvent::KeyPress)
        beginSingleViewCompare(ToggleComparisonMethod::KeyboardShortcut);
    else
        endSingleViewCompare();
}

void ViewerComparison::endKeyboardComparison()
{
    // An empty optional equals no method, so nothing happens without a toggle view. One begun with
    // the button goes on until the button is released.
    if (m_toggleMethod == ToggleComparisonMethod::KeyboardShortcut)
        endSingleViewCompare();
}

void ViewerComparison::loadOriginal()
{
    if (m_compareManager.loadCompareImage())
        m_progressPainter->onStartProgress(false);
}

void ViewerComparison::onCurrentPreviewStateChanged()
{
    switch (page()->previewState()) {
    case CFilePreviewWidget::psLoading:
        m_progressPainter->onStartProgress(false);
        break;
    case CFilePreviewWidget::psFullPreview:
        // The order matters: loadOriginal() may start the overlay again for the original, and
        // hiding it afterwards would end that wait too early.
        hideProgress();
        // The original is fetched before the user asks for it. Only where it is on screen is the user kept waiting.
        if (isShowingOriginal() || isSplitViewOn())
            loadOriginal();
        else if (m_panel->isComparisonAvailable())
            m_compareManager.loadCompareImage();
        break;
    case CFilePreviewWidget::psUnavailable:
        disableComparison();
        hideProgress();
        break;
    // The overlay is left as it is, so one started by psLoading stays up over a fast preview.
    case CFilePreviewWidget::psNone:
    case CFilePreviewWidget::psFastPreview:
        break;
    }
}

void ViewerComparison::onInitialImageChanged(const QPixmap& pixmap, QSize imageSize)
{
    page()->setInitialCompareImage(pixmap, imageSize);
}

void ViewerComparison::onInitialLoadingFinished()
{
    // The original can arrive before the photo itself. The overlay then stays until psFullPreview
    // or psUnavailable hides it.
    if (!page()->isLoading())
        hideProgress();
}

void ViewerComparison::placeOverlays()
{
    m_progressPainter->reposition(0);
    m_comparisonModePainter->reposition(1);
}

void ViewerComparison::hideProgress()
{
    m_progressPainter->hide();
}
