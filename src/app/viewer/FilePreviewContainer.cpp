/*
 * Runs the viewer: pages of pictures above a film strip and a bottom panel, with buttons and
 * painters laid over them. prepare() hands a photo's index to the pages and brings the comparison,
 * panel and film strip into line with it; returnToFB() empties them again and asks to be closed.
 * The current page holds the index that the rest works from, and its signals are wired to this
 * widget and the comparison by a pair of methods that must be used together. While the widget is
 * shown, it also filters the events of the whole application.
 */
#include "app/viewer/FilePreviewContainer.h"

#include "app/browser/QueueBrowserUtils.h"
#include "app/common/ViewerConstants.h"
#include "app/controls/ProgressPainter.h"
#include "app/photos/FileBrowserThumbnailPixmap.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/viewer/FilePreviewWidget.h"
#include "app/viewer/FilePreviewZoomLevel.h"
#include "app/viewer/FilePreviewsLayout.h"
#include "app/viewer/FilmStripToggle.h"
#include "app/viewer/FilmStripWidget.h"
#include "app/viewer/NextPrevButton.h"
#include "app/viewer/PreviewGestureManager.h"
#include "app/viewer/ViewerBottomPanel.h"
#include "app/viewer/ViewerComparison.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

using namespace ARVO_Brisav4;
using namespace std::chrono_literals;

namespace {

constexpr QSize kCloseButtonSize(38, 38);
constexpr int kZoomPainterOffset = 15;
/// The lightbox has to be on screen and laid out before it can scroll.
constexpr auto kScrollRestoreDelay = 50ms;

// A plain selection or a change of screen gives no method. The switch has no default, so that a
// compiler can point out an enumerator without a case.
std::optional<SlideComparisonMethod> comparisonMethodOf(IPreviewInterface::PreviewTrigger trigger)
{
    switch (trigger) {
    case IPreviewInterface::ptProcessingResults:
        return SlideComparisonMethod::EndOfProcessing;
    case IPreviewInterface::ptCompareMenu:
        return SlideComparisonMethod::BrowserContextMenu;
    case IPreviewInterface::ptNavigation:
        return SlideComparisonMethod::ImageSwitching;
    case IPreviewInterface::ptSelectedImage:
    case IPreviewInterface::ptScreenChanged:
        break;
    }
    return std::nullopt;
}

// The item itself comes first, since prepare() takes the first entry for the film strip. An index
// without an item gives an empty list.
FileItemList itemWithBuddy(const QModelIndex& index)
{
    FileItemList items;
    if (const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(index)) {
        items.append(item);
        if (const CAbstractFileItemPtr buddy = item->stackBuddy())
            items.append(buddy);
    }
    return items;
}

} // namespace

FilePreviewContainer::FilePreviewContainer(QWidget* parent)
    : QWidget(parent)
    , m_previewContainer(createNamed<QWidget>("previewContainer", this))
    , m_filmStrip(createNamed<CFilmStripWidget>("filmStrip", this))
    , m_panel(new ViewerBottomPanel(this))
    , m_gestures(new CPreviewGestureManager(this))
{
    m_filmStrip->setFixedHeight(CFilmStripWidget::kHeight);
    // From here on isHidden() tells whether the strip is folded. Unlike isVisible(), it does not
    // depend on this widget being on screen.
    m_filmStrip->setHidden(CSettings().value(FilmStripFolded, false).toBool());
    QVBoxLayout* column = createColumn(this);
    column->addWidget(m_previewContainer, 1);
    column->addWidget(m_filmStrip);
    column->addWidget(m_panel);

    // The order counts: the comparison, made with the overlays, takes the pages, and connecting
    // the current page needs the comparison.
    createPages();
    createOverlays();
    createShortcuts();
    connectPanel();
    connectCurrentPage();
    setUpNavigation();
    setUpSelection();
}

FilePreviewContainer::~FilePreviewContainer()
{
    // The children can still emit while QWidget's destructor runs, when nothing here may be called any more.
    disconnectCurrentPage();
    for (const QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void FilePreviewContainer::createPages()
{
    CFilePreviewsLayout::Pages pages;
    for (CFilePreviewWidget*& page : pages)
        page = new CFilePreviewWidget(m_previewContainer, &ViewerComparison::originalCaption);
    m_pages = new CFilePreviewsLayout(pages, m_previewContainer);

    // Each page is linked to the others in both directions, so a splitter moved on one page is
    // passed on to the rest.
    for (CFilePreviewWidget* page : pages) {
        for (CFilePreviewWidget* other : pages) {
            if (other != page)
                connect(page, &CFilePreviewWidget::splitterProportionsHasChanged, other,
                        &CFilePreviewWidget::setSplitterProportions);
        }
    }
}

void FilePreviewContainer::createOverlays()
{
    m_prevButton = new CPrevButton(m_previewContainer, this);
    m_nextButton = new CNextButton(m_previewContainer, this);

    m_closeButton = createNamed<CIconTextButton>("closeViewerButton", this);
    m_closeButton->setIconTextStyle(CIconTextButton::Filling);
    m_closeButton->changeIcons(":/icons/FilePreview/close_out.svg", ":/icons/FilePreview/close_hover.svg", {},
                               ":/icons/FilePreview/close_down.svg");
    m_closeButton->setFixedSize(kCloseButtonSize);
    m_closeButton->setIconSize(kCloseButtonSize);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QAbstractButton::clicked, this, &FilePreviewContainer::returnToFB);

    m_filmStripToggle = new FilmStripToggle(this);
    m_filmStripToggle->setFolded(m_filmStrip->isHidden());
    // A strip that is not hidden gets folded, and a hidden one unfolded.
    connect(m_filmStripToggle, &QAbstractButton::clicked, this,
            [this] { setFilmStripFolded(!m_filmStrip->isHidden()); });

    m_zoomPainter = new ZoomPainter(this, m_previewContainer);
    m_comparison = new ViewerComparison(this, m_pages, m_panel);
}

void FilePreviewContainer::createShortcuts()
{
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, &FilePreviewContainer::returnToFB);
    // When another Escape shortcut is active in the same window, Qt emits this signal instead of
    // activated().
    connect(escape, &QShortcut::activatedAmbiguously, this, &FilePreviewContainer::returnToFB);

    // The application context lets the keys work wherever the focus is. Qt passes over the
    // shortcuts of a hidden widget, so they are out of play while the viewer is away.
    const auto add = [this](const QKeySequence& keys, const std::function<void()>& action) {
        return new QShortcut(keys, this, this, action, Qt::ApplicationShortcut);
    };
    add(Qt::Key_Up, [this] { setFilmStripFolded(false); })->setAutoRepeat(false);
    add(Qt::Key_Down, [this] { setFilmStripFolded(true); })->setAutoRepeat(false);
    // These two keep auto-repeat, so holding the key steps on from photo to photo.
    add(Qt::Key_Left, [this] { switchTo(Direction::Previous); });
    add(Qt::Key_Right, [this] { switchTo(Direction::Next); });
    add(Qt::CTRL | Qt::ALT | Qt::Key_0, [this] { currentPage()->set100PercentZoom(); });
    add(QKeySequence::ZoomIn, [this] { currentPage()->onZoomPlus(); });
    // Where plus is the shifted equals key, this zooms in without Shift.
    add(Qt::CTRL | Qt::Key_Equal, [this] { currentPage()->onZoomPlus(); });
    add(QKeySequence::ZoomOut, [this] { currentPage()->onZoomMinus(); });
}

void FilePreviewContainer::connectPanel()
{
    // The page is looked up when the signal comes, so these connections outlast a change of page,
    // unlike those of connectCurrentPage().
    connect(m_panel, &ViewerBottomPanel::fitToViewRequested, this, [this] { currentPage()->fitToView(); });
    connect(m_panel, &ViewerBottomPanel::zoom100Requested, this, [this] { currentPage()->set100PercentZoom(); });
    connect(m_panel, &ViewerBottomPanel::customZoomRequested, this, [this](int percent) {
        currentPage()->setZoomInPhysicalPercent(percent);
        // The buttons are set from the page's controller and not from the percentage asked for, so
        // they show the zoom in force.
        m_panel->updateZoomButtons(currentPage()->zoomController());
    });
}

// Needs disconnectCurrentPage() before the current page changes. Connecting the same page twice
// would handle each of its signals twice, and a page left connected would go on reporting as if it
// were current.
void FilePreviewContainer::connectCurrentPage()
{
    using Page = CFilePreviewWidget;
    const Page* page = currentPage();
    connect(page, &Page::splitterHandleMousePress, this, &FilePreviewContainer::onHandleSplitterHandlePress);
    connect(page, &Page::zoomChanged, this, &FilePreviewContainer::onCurrentPreviewZoomChanged);
    connect(page, &Page::mouseButtonPress, this, &FilePreviewContainer::onCurrentPreviewMouseButtonPress);
    connect(page, &Page::mouseButtonDblClick, this, &FilePreviewContainer::onCurrentPreviewMouseButtonDblClick);
    // A new state refreshes the zoom buttons but does not bring up the zoom painter.
    connect(page, &Page::previewStateChanged, this, [this] { onCurrentPreviewZoomChanged(false); });
    connect(page, &Page::previewStateChanged, m_comparison, &ViewerComparison::onCurrentPreviewStateChanged);
    connect(page, &Page::cancelLoading, m_comparison, &ViewerComparison::onCurrentPreviewLoadingCancelled);
}

void FilePreviewContainer::disconnectCurrentPage()
{
    // Drops whatever connects the page to this widget, wherever it was made. The splitter links
    // between pages stay, since their receivers are other pages.
    currentPage()->disconnect(this);
    currentPage()->disconnect(m_comparison);
}

// Null is allowed and leaves no model to watch. The old model is disconnected first, so that its
// changes no longer reach this widget.
void FilePreviewContainer::setFileController(IFileDataModelControllerInterface* controller)
{
    if (controller == m_controller)
        return;
    m_navigationCheckTimer.stop();
    if (m_controller && m_controller->viewModel())
        m_controller->viewModel()->disconnect(this);

    m_controller = controller;
    if (const QAbstractItemModel* model = controller ? controller->viewModel() : nullptr) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &FilePreviewContainer::checkNavigationButtonsAsync);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FilePreviewContainer::checkNavigationButtonsAsync);
        connect(model, &QAbstractItemModel::dataChanged, this, &FilePreviewContainer::onQBrowserDataChanged);
    }
}

// Returns false before anything has changed when the index yields neither of the two sizes; one of
// them is enough.
bool FilePreviewContainer::prepare(const QModelIndex& index, IPreviewInterface::PreviewTrigger trigger,
                                   bool bForceSplitMode)
{
    const FileSizeTextItem sizes = CQueueBrowserUtils::collectFileDetails(index);
    if (sizes.size.isEmpty() && sizes.secondSize.isEmpty())
        return false;

    // What was put off for the previous photo is dropped. The navigation buttons are checked
    // directly further down.
    m_navigationCheckTimer.stop();
    m_selectionTimer.stop();
    // Comes while the pages still hold the previous photo, as in returnToFB(). A change of screen
    // is left out.
    if (trigger != IPreviewInterface::ptScreenChanged)
        m_comparison->reportSplitView();
    m_shownTime = index.data(DisplayDateRole).toDateTime().toMSecsSinceEpoch();
    m_currentItems = itemWithBuddy(index);
    emit requestShow();

    // What the pages hold was rendered for another display, or before the latest outputs were written.
    if (trigger != IPreviewInterface::ptNavigation)
        setPagesSourceIndex({});
    setPagesSourceIndex(index);
    m_comparison->offerComparison(bForceSplitMode, comparisonMethodOf(trigger));
    // A page that the user comes back to may have its picture already.
    if (!currentPage()->showFullPreview())
        m_comparison->onCurrentPreviewStateChanged();

    m_panel->updateImageInfo(index, sizes);
    m_panel->updateZoomButtons(currentPage()->zoomController());
    // When the index has no item, value() gives a default-constructed pointer instead of reading
    // past the end.
    m_filmStrip->setCurrentItem(m_currentItems.value(0));
    m_filmStrip->centerView();
    checkNavigationButtons();
    // If requestShow() has shown this widget at once, showEvent() ran before the pages had their
    // index and may have left the gestures off.
    m_gestures->setEnabled(true);
    return true;
}

void FilePreviewContainer::returnToFB()
{
    // The index is taken now, because the pages are emptied below, and it is persistent, because
    // rows may move before the timer fires. The controller is read only then, as it may have been
    // replaced or set to null.
    QTimer::singleShot(kScrollRestoreDelay, this, [this, index = QPersistentModelIndex(currentIndex())] {
        if (m_controller && index.isValid())
            m_controller->scrollToIndex(index);
    });
    m_navigationCheckTimer.stop();
    m_selectionTimer.stop();
    m_gestures->setEnabled(false);

    m_comparison->reportSplitView();
    setPagesSourceIndex({});
    m_comparison->disableComparison();
    m_comparison->hideProgress();
    FilePreviewZoomLevel::instance().reset();
    m_shownTime = 0;
    m_currentItems.clear();
    m_closeButton->clearHoverState();
    // Comes last, so that its receivers find the viewer already emptied.
    emit requestClose();
}

void FilePreviewContainer::onCanRequestHiRes()
{
    if (!isVisible())
        return;
    ASSERT_X_RETURN(currentIndex().isValid());
    // Asking for the thumbnail has the sharp one made.
    if (currentIndex().data(ThumbnailStateRole).toInt() == tsExifDone)
        currentIndex().data(Qt::DecorationRole);
}

// Changes with the current page, and is invalid once returnToFB() has emptied the pages.
QModelIndex FilePreviewContainer::currentIndex() const
{
    return currentPage()->sourceIndex();
}

QLabel* FilePreviewContainer::selectionLabel() const
{
    return m_panel->selectionLabel();
}

CFilePreviewWidget* FilePreviewContainer::previousPage() const
{
    return m_pages->previous();
}

CFilePreviewWidget* FilePreviewContainer::currentPage() const
{
    return m_pages->current();
}

CFilePreviewWidget* FilePreviewContainer::nextPage() const
{
    return m_pages->next();
}

void FilePreviewContainer::onCurrentPreviewZoomChanged(bool bShowInZoomPainter)
{
    const CZoomController& zoom = currentPage()->zoomController();
    m_panel->updateZoomButtons(zoom);
    if (bShowInZoomPainter)
        m_zoomPainter->showZoom(zoom.physicalPercent());
}

void FilePreviewContainer::onHandleSplitterHandlePress(bool bPress)
{
    // Dragging the handle must not count as a gesture. A release that comes after the widget was
    // hidden leaves the gestures off.
    m_gestures->setEnabled(!bPress && isVisible());
    if (!bPress)
        m_comparison->onSplitterHandleMouseRelease();
}

void FilePreviewContainer::setFilmStripFolded(bool folded)
{
    // Up and Down ask for a state and do not toggle it, so pressing one again ends here, without
    // another write to the settings.
    if (folded == m_filmStrip->isHidden())
        return;
    CSettings().setValue(FilmStripFolded, folded);
    m_filmStrip->setHidden(folded);
    m_filmStripToggle->setFolded(folded);
    // The layout would otherwise be redone only later, and placeOverlays() would read the
    // picture's old geometry.
    layout()->activate();
    placeOverlays();
}

// The overlays are in no layout, so this has to run after whatever changes the picture's geometry.
// The rectangle is in this widget's coordinates, which are also those of the buttons moved below.
void FilePreviewContainer::placeOverlays()
{
    const QRect picture = m_previewContainer->geometry();
    m_zoomPainter->reposition(kZoomPainterOffset);
    m_comparison->placeOverlays();
    m_prevButton->placeOnTarget();
    m_nextButton->placeOnTarget();
    // With a picture from 0 to 999 and a next button 60 wide, the close button, 38 wide, starts at
    // 901 and leaves that button's width free on its right.
    m_closeButton->move(picture.right() - m_nextButton->width() - m_closeButton->width(),
                        picture.top() + currentPage()->contentsMargins().top());
    // With the picture's bottom at 599 and a toggle 20 high, y is 579, so the toggle lies within
    // the picture at its lower edge.
    m_filmStripToggle->move((width() - m_filmStripToggle->width()) / 2 + 2,
                            picture.bottom() - m_filmStripToggle->height());
}

void FilePreviewContainer::showEvent(QShowEvent* event)
{
    // On the application object the filter sees keys whichever widget has the focus. hideEvent()
    // removes it again.
    qApp->installEventFilter(this);
    // The gestures are watched for in the whole application, which has other windows to scroll while this one is away.
    m_gestures->setEnabled(currentIndex().isValid());
    currentPage()->activate();
    placeOverlays();
    m_comparison->onCurrentPreviewStateChanged();
    QWidget::showEvent(event);
}

void FilePreviewContainer::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_comparison->hideProgress();
    m_gestures->setEnabled(false);
    currentPage()->deActivate();
    qApp->removeEventFilter(this);
}

void FilePreviewContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

void FilePreviewContainer::changeEvent(QEvent* event)
{
    // The details are collected anew, so that their text comes in the new language. Without a
    // photo there is nothing to rewrite.
    if (event->type() == QEvent::LanguageChange && currentIndex().isValid())
        m_panel->updateImageInfo(currentIndex(), CQueueBrowserUtils::collectFileDetails(currentIndex()));
    QWidget::changeEvent(event);
}

// Only watches: it returns false, so events go on to their receivers. One key press can pass here
// several times, for the window, the focused widget and the parents it propagates to.
bool FilePreviewContainer::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        m_comparison->handleToggleKey(*static_cast<QKeyEvent*>(event));
        break;
    // An accepted ShortcutOverride tells Qt to deliver the key as an ordinary press and not to
    // look for a shortcut.
    case QEvent::ShortcutOverride:
        // The arrow keys and Escape belong to a list or menu while it is open.
        if (QApplication::activePopupWidget())
            event->accept();
        break;
    // A key held while the user changes to another application is released there, so the
    // comparison cannot wait for that release.
    case QEvent::ApplicationDeactivate:
        m_comparison->endKeyboardComparison();
        break;
    case QEvent::TouchBegin:
        emit prevNextButtonsStayHidden();
        break;
    case QEvent::TouchEnd:
    // A cancelled touch has no TouchEnd, so without this case the buttons would not be checked
    // again after it.
    case QEvent::TouchCancel:
        checkNavigationButtonsAsync();
        break;
    default:
        break;
    }
    return false;
}
