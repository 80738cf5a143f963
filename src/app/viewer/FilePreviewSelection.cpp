/*
 * Turns clicks on the picture and in the film strip into selection changes, middle clicks into a
 * comparison and right clicks into the context menu. The controller holds the selection; changes
 * made here go through select(), which then brings the page frames and the film strip up to date.
 * Single clicks act only after a delay, so that a double click can still cancel them.
 */
#include "app/viewer/FilePreviewContainer.h"

#include "app/controls/IProcessingRun.h"
#include "app/controls/PopupAlerter.h"
#include "app/viewer/FilePreviewWidget.h"
#include "app/viewer/FilePreviewsLayout.h"
#include "app/viewer/FilmStripWidget.h"
#include "app/viewer/PreviewGestureManager.h"
#include "app/viewer/ViewerComparison.h"
#include "utils/core/Log.h"

using namespace std::chrono_literals;

namespace {

// How long a left click waits for a second one, and a right click for its menu.
constexpr auto kClickDelay = 200ms;
constexpr int kSelectionMessageMsecs = 500;

} // namespace

void FilePreviewContainer::setUpSelection()
{
    m_selectionTimer.setSingleShot(true);
    m_selectionTimer.setInterval(kClickDelay);
    connect(&m_selectionTimer, &QTimer::timeout, this, &FilePreviewContainer::invertSelectionByMouseClick);
    connect(m_filmStrip, &CFilmStripWidget::itemClicked, this, &FilePreviewContainer::onFilmStripItemClicked);
    connect(m_gestures, &CPreviewGestureManager::mouseButtonPress, this,
            &FilePreviewContainer::onCurrentPreviewMouseButtonPress);
}

bool FilePreviewContainer::isSelectable(const QModelIndex& index) const
{
    return m_controller && index.isValid() && m_controller->isSelectionChangeable(index);
}

// Needs a controller, which callers here ensure through isSelectable(). When the controller
// refuses, the frames and the strip stay as they are.
bool FilePreviewContainer::select(bool select, const QModelIndex& index)
{
    ASSERT_X_RETURN_VALUE(m_controller->select(select, index), false);
    updateSelectionFrames();
    m_filmStrip->syncSelection();
    return true;
}

void FilePreviewContainer::updateSelectionFrames()
{
    // The waiting pages are included, so that a photo already has the right frame when it slides
    // in.
    for (CFilePreviewWidget* page : m_pages->pages()) {
        const QModelIndex index = page->sourceIndex();
        page->setSelected(m_controller && index.isValid() && m_controller->isSelected(index));
    }
}

// The message appears only when the state really changed: not if the photo was in that state
// already, nor if the controller refused.
void FilePreviewContainer::setSelectionForCurrentItem(bool selected)
{
    if (selected != m_controller->isSelected(currentIndex()) && select(selected, currentIndex()))
        CPopupAlerter::instance().showMessage(selected ? tr("Selected") : tr("Unselected"), kSelectionMessageMsecs);
}

void FilePreviewContainer::invertSelectionByMouseClick()
{
    if (isSelectable(currentIndex()))
        setSelectionForCurrentItem(!m_controller->isSelected(currentIndex()));
}

void FilePreviewContainer::onFilmStripItemClicked(const CAbstractFileItemPtr& item, bool selRegClicked)
{
    const QModelIndex index = m_controller ? m_controller->indexForItem(item) : QModelIndex();
    if (!index.isValid())
        return;

    // A plain click on the shown photo does nothing.
    if (index == currentIndex()) {
        if (selRegClicked)
            invertSelectionByMouseClick();
    } else if (selRegClicked) {
        // Another photo is selected in place, without being opened.
        if (isSelectable(index))
            select(!m_controller->isSelected(index), index);
    } else if (!prepare(index, IPreviewInterface::ptNavigation, false)) {
        // The viewer has stayed on its photo, so the strip has to go back to it too. value(0)
        // gives a null item if the list is empty.
        m_filmStrip->setCurrentItem(m_currentItems.value(0));
    }
}

void FilePreviewContainer::onCurrentPreviewMouseButtonPress(Qt::MouseButtons buttons, bool bPress)
{
    // The comparison lasts from press to release, while the left and right buttons act on release
    // only.
    if (buttons.testFlag(Qt::MiddleButton)) {
        if (bPress)
            m_comparison->beginSingleViewCompare(ViewerComparison::ToggleComparisonMethod::MiddleClick);
        else
            m_comparison->endSingleViewCompare();
    } else if (!bPress && buttons == Qt::LeftButton) {
        m_selectionTimer.start();
    } else if (!bPress && buttons == Qt::RightButton) {
        if (m_processingRun && m_processingRun->isProcessingInprogress())
            return;
        // The keys may have turned the page meanwhile, and the menu acts on the photo that it opens for.
        QTimer::singleShot(kClickDelay, this, [this, clicked = QPersistentModelIndex(currentIndex())] {
            // The persistent index turns invalid if its row is removed during the wait. Validity
            // is tested as well because two invalid indexes compare equal.
            if (clicked.isValid() && clicked == currentIndex())
                showContextMenu();
        });
    }
}

void FilePreviewContainer::onCurrentPreviewMouseButtonDblClick(Qt::MouseButton button)
{
    // The first click of the pair has started the timer; without this, zooming by double click
    // would change the selection as well.
    if (button == Qt::LeftButton)
        m_selectionTimer.stop();
}

void FilePreviewContainer::showContextMenu()
{
    if (!isSelectable(currentIndex()))
        return;
    // The photo is selected before the menu opens, and nothing here undoes that when the menu is
    // dismissed.
    setSelectionForCurrentItem(true);
    const int chosen = m_controller->showContextMenu({currentIndex(), QCursor::pos(), m_comparison->isSplitViewOn()});
    if (chosen == IPreviewInterface::cmrCompareResults)
        m_comparison->setSplitView(!m_comparison->isSplitViewOn(), SlideComparisonMethod::PreviewContextMenu);
}
