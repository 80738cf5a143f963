/*
 * Turns pages, keeps the arrow buttons in step with what can be reached, and finds another photo
 * when the shown one is gone. Buttons and swipes end in switchTo(), which first makes the
 * neighbouring page the current one and then calls prepare() for its photo. Neighbours are asked
 * of the controller each time, because rows and files can vanish while the viewer is open. Once
 * the current index is invalid, only m_currentItems and m_shownTime still tell where the viewer
 * was, and processDelete() uses that date to pick a replacement or closes.
 */
#include "app/viewer/FilePreviewContainer.h"

#include "app/browser/QueueBrowserUtils.h"
#include "app/controls/ProgressPainter.h"
#include "app/photos/FileDataModelRoles.h"
#include "app/viewer/FilePreviewWidget.h"
#include "app/viewer/FilePreviewsLayout.h"
#include "app/viewer/NextPrevButton.h"
#include "app/viewer/PreviewGestureManager.h"
#include "app/viewer/ViewerBottomPanel.h"
#include "app/viewer/ViewerComparison.h"
#include "utils/core/Log.h"

#include <QScopedValueRollback>

using namespace std::chrono_literals;

namespace {

// Each model change restarts the wait, so a burst of them ends in one check of the disk, a second
// after the last.
constexpr auto kNavigationCheckDelay = 1000ms;

// An invalid index has no path and so counts as having no file. invalidate() and processDelete()
// rely on that and pass their index without testing it first.
bool hasFile(const QModelIndex& index)
{
    return QFileInfo::exists(index.data(ExistingOutputPathRole).toString());
}

} // namespace

// Both buttons must have been created before this runs, since the member pointers start out null.
void FilePreviewContainer::setUpNavigation()
{
    connect(m_prevButton, &CNextPrevButton::clicked, this, [this] { switchTo(Direction::Previous); });
    connect(m_nextButton, &CNextPrevButton::clicked, this, [this] { switchTo(Direction::Next); });
    for (CNextPrevButton* button : {m_prevButton, m_nextButton})
        connect(this, &FilePreviewContainer::prevNextButtonsStayHidden, button, &CNextPrevButton::stayHidden);

    m_navigationCheckTimer.setSingleShot(true);
    m_navigationCheckTimer.setInterval(kNavigationCheckDelay);
    connect(&m_navigationCheckTimer, &QTimer::timeout, this, &FilePreviewContainer::checkNavigationButtons);

    m_gestures->addWidget(m_previewContainer);
    // A swipe to the left leads to the previous photo. This agrees with onPotentialSwipe(), where
    // a positive dx pulls in the previous page.
    connect(m_gestures, &CPreviewGestureManager::swipeToLeft, this, [this] { onSwipe(Direction::Previous); });
    connect(m_gestures, &CPreviewGestureManager::swipeToRight, this, [this] { onSwipe(Direction::Next); });
    connect(m_gestures, &CPreviewGestureManager::potentialSwipe, this, &FilePreviewContainer::onPotentialSwipe);
    connect(m_gestures, &CPreviewGestureManager::panBy, this, &FilePreviewContainer::onPan);
    connect(m_gestures, &CPreviewGestureManager::pinchBy, this, &FilePreviewContainer::onPinch);
}

// The direct neighbour, whether or not its file still exists. Invalid at the end of the list,
// without a controller or for an invalid index.
QModelIndex FilePreviewContainer::neighbourOf(const QModelIndex& index, Direction direction) const
{
    if (!m_controller || !index.isValid())
        return {};
    return direction == Direction::Next ? m_controller->nextPreviewIndex(index) : m_controller->prevPreviewIndex(index);
}

QModelIndex FilePreviewContainer::reachableNeighbourOf(const QModelIndex& index, Direction direction) const
{
    // A photo whose files have vanished cannot be shown, and must not bar the way to those behind it.
    QModelIndex neighbour = neighbourOf(index, direction);
    // With A, B and C in a row and the file of B gone, Next from A gives C. Each step looks at the
    // disk, and running off the end leaves the index invalid, which ends the loop.
    while (neighbour.isValid() && !hasFile(neighbour))
        neighbour = neighbourOf(neighbour, direction);
    return neighbour;
}

void FilePreviewContainer::setPagesSourceIndex(const QModelIndex& index)
{
    m_comparison->setCurrentIndex(index);
    previousPage()->setSourceIndex(neighbourOf(index, Direction::Previous));
    currentPage()->setSourceIndex(index);
    nextPage()->setSourceIndex(neighbourOf(index, Direction::Next));
    // Reads the source index of each page, so it has to follow the three assignments above.
    updateSelectionFrames();
    m_pages->resetXOffset();
    m_zoomPainter->hide();
}

// True only when the viewer has moved to a neighbour by turning the page. A replacement found by
// processDelete() also gives false, and onSwipe() then puts the pages back to rest.
bool FilePreviewContainer::switchTo(Direction direction)
{
    ASSERT_X_RETURN_VALUE(!m_switching, false, "Recursion is occurred!");
    const QScopedValueRollback switching(m_switching, true);

    // The row of the shown photo is gone, so it has no neighbours to ask for. processDelete()
    // calls back here only with a valid current index, so the recursion check above is not hit.
    if (!currentIndex().isValid()) {
        processDelete(direction);
        return false;
    }
    const QModelIndex neighbour = reachableNeighbourOf(currentIndex(), direction);
    if (!neighbour.isValid())
        return false;

    // Read before the comparison and the pages move on, so that prepare() gets the mode in which
    // the last photo was viewed.
    const bool split = m_comparison->isSplitViewOn();
    m_comparison->reportSplitView();
    m_comparison->setCurrentIndex(neighbour);
    swapCurrentTo(direction);
    return prepare(neighbour, IPreviewInterface::ptNavigation, split);
}

void FilePreviewContainer::swapCurrentTo(Direction direction)
{
    // currentPage() is another page after the rotation. The old one must be disconnected and
    // deactivated before it, and the new one activated and connected after it.
    disconnectCurrentPage();
    currentPage()->deActivate();
    if (direction == Direction::Next)
        m_pages->rotateToNext();
    else
        m_pages->rotateToPrevious();
    m_pages->resetXOffset();
    currentPage()->activate();
    connectCurrentPage();
}

void FilePreviewContainer::checkNavigationButtons()
{
    m_prevButton->setAvailable(reachableNeighbourOf(currentIndex(), Direction::Previous).isValid());
    m_nextButton->setAvailable(reachableNeighbourOf(currentIndex(), Direction::Next).isValid());
}

void FilePreviewContainer::checkNavigationButtonsAsync()
{
    // Starting a running timer begins the wait again. A hidden viewer drops the pending check.
    if (isVisible())
        m_navigationCheckTimer.start();
    else
        m_navigationCheckTimer.stop();
}

void FilePreviewContainer::onQBrowserDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                                 const QList<int>& roles)
{
    // In Qt an empty role list means that any data may have changed.
    if (roles.isEmpty() || roles.contains(ProcessedPathRole))
        checkNavigationButtonsAsync();

    // The bar names the shown file, which the viewer's own menu can rename.
    const int row = currentIndex().row();
    if (isVisible() && (roles.isEmpty() || roles.contains(ImagePathRole)) && currentIndex().isValid()
        && row >= topLeft.row() && row <= bottomRight.row())
        m_panel->updateImageInfo(currentIndex(), CQueueBrowserUtils::collectFileDetails(currentIndex()));
}

/// A zoomed picture is panned instead. The wheel keeps turning while the pages slide, and must not start another swipe.
bool FilePreviewContainer::canSwipe() const
{
    const CFilePreviewWidget* page = currentPage();
    // A page without a picture has nothing to pan, so it can be swiped whatever its zoom.
    return isVisible() && !m_pages->isAnimating() && (page->zoomController().isFitToView() || !page->hasAfterImage());
}

void FilePreviewContainer::onSwipe(Direction direction)
{
    if (!canSwipe())
        return;
    // The previous page comes in at positive offsets, the next one at negative ones.
    const int sign = direction == Direction::Next ? -1 : 1;
    // Finishes a slide only if the pages are already pulled that way. On a page 800 wide at offset
    // -200, Next gives -200 * -1 = 200, so they slide on to -800; at offset 0 the page changes
    // without a slide.
    if (m_pages->xOffset() * sign > 0)
        m_pages->animateXOffset(sign * currentPage()->width());
    // Visibility is tested again because the viewer may have been closed during the slide.
    if (!isVisible() || !switchTo(direction))
        m_pages->resetXOffset();
}

void FilePreviewContainer::onPotentialSwipe(double dx)
{
    if (!canSwipe())
        return;
    CFilePreviewWidget* neighbour = dx > 0 ? previousPage() : nextPage();
    // No movement is left, so the pages slide back to rest.
    if (dx == 0) {
        m_pages->animateXOffset(0);
    } else if (neighbour->sourceIndex().isValid()) {
        // It still has the zoom that was in force when it got its picture.
        neighbour->setDefaultZoom();
        m_pages->setXOffset(qRound(m_previewContainer->width() * dx));
    } else {
        m_pages->resetXOffset();
    }
}

void FilePreviewContainer::onPan(int dx, int dy)
{
    // Pans and pinches wait until the pages are at rest, so that a picture does not move within a
    // page that is being swiped.
    if (isVisible() && m_pages->xOffset() == 0)
        currentPage()->scrollPreview(dx, dy);
}

void FilePreviewContainer::onPinch(double factor)
{
    if (isVisible() && m_pages->xOffset() == 0)
        currentPage()->zoomAt(factor, currentPage()->mapFromGlobal(QCursor::pos()));
}

void FilePreviewContainer::invalidate()
{
    if (m_currentItems.isEmpty() || !m_controller)
        return;

    QModelIndex index;
    // The shown item may be gone while its buddy is still listed; the first one that still has a
    // row is taken.
    for (const CAbstractFileItemPtr& item : std::as_const(m_currentItems)) {
        index = m_controller->indexForItem(item);
        if (index.isValid())
            break;
    }
    // Covers both a removed row and a row whose file has vanished.
    if (!hasFile(index))
        processDelete(Direction::Next);
    else if (index != currentIndex())
        prepare(index, IPreviewInterface::ptNavigation, false);
}

void FilePreviewContainer::processDelete(Direction direction)
{
    ASSERT_X_RETURN(isVisible(), "File preview must be visible!!!");

    QModelIndex candidate;
    if (m_controller) {
        // Next looks for the same date or an earlier one, Previous for the same or a later one, so
        // turning forward runs from newer photos to older ones.
        candidate = direction == Direction::Next ? m_controller->itemIndexAtOrBefore(m_shownTime)
                                                 : m_controller->itemIndexAtOrAfter(m_shownTime);
    }
    if (hasFile(candidate) && prepare(candidate, IPreviewInterface::ptNavigation, false))
        return;
    // The row may still be there with its file gone, and the date then can lead back to that same
    // photo. Turning the page skips such rows; if that fails too, the viewer closes.
    if (!candidate.isValid() || !currentIndex().isValid() || !switchTo(direction))
        returnToFB();
}
