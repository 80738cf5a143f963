/*
 * Wires up the chain through which photos reach the grid: file model, grouping proxy, filter
 * proxy, view. The selection lives on the rows of the filter proxy, the last model in the chain.
 * Layout runs the other way: resizing, showing, toggled headers and finished scans lead to
 * `updateModelItemSizeHint`, which measures the filtered rows and writes the cell size back into
 * the grouping proxy. Apart from resizing, these go through one single-shot timer, so that several
 * changes can share a layout.
 */
#include "app/browser/FileDataModelController.h"

#include "app/browser/FileDataModelDelegate.h"
#include "app/browser/FileDataModelProxy.h"
#include "app/browser/FileDataModelProxyFilter.h"
#include "app/browser/FileDataModelView.h"
#include "app/browser/GridRows.h"
#include "app/controls/ProgressPainter.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "utils/core/Log.h"

#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>

// The controller's models, the layout of its grid and its scans.

namespace {

constexpr int kRelayoutAfterShowMs = 10;
constexpr int kRelayoutAfterChangeMs = 100;

} // namespace

CFileDataModelController::CFileDataModelController(IProcessingRun* processManager, CFileDataModelView* view,
                                                   CFileDataModel* model, QAbstractItemDelegate* delegate,
                                                   QObject* parent)
    : QObject(parent)
    , m_processManager(processManager)
    , m_model(model ? model : new CFileDataModel(new CFileItemAttributesProvider))
    , m_groupingProxy(new CFileDataModelProxy(this))
    , m_filterProxy(new CFileDataModelProxyFilter(true, this))
    , m_selection(new CFileDataModelViewSelectionModel(m_filterProxy, m_filterProxy))
    , m_view(view)
{
    // Takes ownership of a model that was passed in as well as of one made here.
    m_model->setParent(this);
    m_groupingProxy->setSourceModel(m_model);
    m_filterProxy->setSourceModel(m_groupingProxy);
    ASSERT_X_RETURN(view, "View is not initialized");

    view->setModel(m_filterProxy);
    // `setModel` gave the view a selection model of its own, which `setSelectionModel` replaces
    // but doesn't delete. It has to be fetched before the swap, or the pointer to it is lost.
    const QItemSelectionModel* defaultSelection = view->selectionModel();
    view->setSelectionModel(m_selection);
    delete defaultSelection;
    view->setItemDelegate(delegate ? delegate : new CFileDataModelDelegate);
    // A view doesn't own its delegate, so parenting it to the view is what gets it deleted.
    view->itemDelegate()->setParent(view);
    view->installEventFilter(this);

    m_relayoutTimer.setSingleShot(true);
    connectView();
}

CFileDataModelController::~CFileDataModelController()
{
    // Once laid out, the grid has a parent widget that deletes it. If that has already happened,
    // the guarded pointer is null and there is nothing left to do.
    if (m_view && !m_view->parent())
        delete m_view;
}

void CFileDataModelController::connectView()
{
    using Self = CFileDataModelController;
    connect(m_view, &CFileDataModelView::itemLeftClick, this, &Self::onViewItemLeftClick);
    connect(m_view, &CFileDataModelView::itemRightClick, this, &Self::onViewItemRightClick);
    connect(m_view, &CFileDataModelView::itemDoubleClick, this, &Self::onItemDoubleClick);
    connect(m_view, &CFileDataModelView::clearSelectionRequest, this, &Self::onClearSelectionRequest);
    connect(m_view, &CFileDataModelView::headerToggled, this, &Self::delayedRelayoutModelSizeHint);
    connect(m_view, &CFileDataModelView::startDragAction, this, &Self::startDragActionRequired);
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, &Self::onSelectionChanged);
    // The grouping proxy hears of a batch first, and puts its rows in one by one.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, &Self::onPhotosArriving);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &Self::onPhotosArrived);
    connect(m_model, &CFileDataModel::entriesAboutToBeReplaced, this, &Self::onPhotosAboutToBeReplaced);
    connect(m_model, &CFileDataModel::entriesReplaced, this, &Self::onPhotosReplaced);
    connect(m_filterProxy, &QAbstractItemModel::rowsInserted, this, &Self::onThumbnailsInserted);
    connect(m_filterProxy, &QAbstractItemModel::rowsRemoved, this, &Self::onThumbnailsRemoved);
    connect(m_model, &CFileDataModel::thumbnailProcessingPermissionsHasChanged, m_view->viewport(),
            qOverload<>(&QWidget::update));
    connect(m_model, &CFileDataModel::scanningWasStarted, this, &Self::onModelScaningStarted);
    connect(m_model, &CFileDataModel::scanningWasFinished, this, &Self::onModelScaningFinished);
    // Goes through a lambda so that the default argument applies: an empty size, which means the
    // grid's own.
    connect(&m_relayoutTimer, &QTimer::timeout, this, [this] { updateModelItemSizeHint(); });
}

CFileDataModelView* CFileDataModelController::view() const
{
    return m_view;
}

QAbstractItemModel* CFileDataModelController::viewModel() const
{
    return m_filterProxy;
}

CFilesCollectionList& CFileDataModelController::getFileList() const
{
    return m_model->filesCollection();
}

CFilmStripModelProxyFilter* CFileDataModelController::filmStripModel()
{
    // The film strip's filter sits beside the lightbox's on the same grouping proxy. The two
    // therefore have separate row numbers, and an index of one must not be used with the other.
    if (!m_filmStripProxy) {
        m_filmStripProxy = new CFilmStripModelProxyFilter(this);
        m_filmStripProxy->setFilterFlags(m_filterProxy->filterFlags());
        m_filmStripProxy->setSourceModel(m_groupingProxy);
        applyOwnSorting(*m_filmStripProxy);
    }
    return m_filmStripProxy;
}

QModelIndex CFileDataModelController::toModelIndex(const QModelIndex& sourceIndex) const
{
    // Maps through the proxies in the order of the chain, grouping first, because each one
    // understands only indexes of its own source.
    return m_filterProxy->mapFromSource(m_groupingProxy->mapFromSource(sourceIndex));
}

QModelIndex CFileDataModelController::indexForItem(const CAbstractFileItemPtr& item) const
{
    return item ? toModelIndex(m_model->indexByItem(item.data())) : QModelIndex();
}

bool CFileDataModelController::isEmpty() const
{
    return m_filterProxy->rowCount() == 0;
}

int CFileDataModelController::itemCount() const
{
    int count = 0;
    for (int row = 0; row < m_filterProxy->rowCount(); ++row)
        count += GridRows::isPhoto(m_filterProxy->index(row, 0));
    return count;
}

void CFileDataModelController::setLayoutWidgetForView(QWidget* widget)
{
    // Adding the grid to a layout also gives it a parent, which takes over its ownership from the
    // controller. A second call, a null widget or one without a layout changes nothing.
    const bool canBePlaced = widget && widget->layout() && !m_layoutWidgetSet;
    ASSERT(canBePlaced);
    if (!canBePlaced)
        return;
    m_layoutWidgetSet = true;
    widget->layout()->addWidget(m_view);
    widget->setFocusProxy(m_view);
}

bool CFileDataModelController::eventFilter(QObject* watched, QEvent* event)
{
    // A view still gets events while it is destroyed, when it is a plain widget but `m_view` is not yet null.
    if (!qobject_cast<CFileDataModelView*>(watched) || watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        handleViewResizeEvent(static_cast<QResizeEvent*>(event));
        break;
    case QEvent::Show:
        repositionScanOverlay();
        // Restarts a timer that is already running, so a newly shown grid doesn't wait for the
        // longer delay of an earlier change.
        m_relayoutTimer.start(kRelayoutAfterShowMs);
        setAnimationPermitted(true);
        break;
    case QEvent::Hide:
        setAnimationPermitted(false);
        break;
    default:
        break;
    }
    // False lets the view handle the event as well; the filter only listens.
    return false;
}

void CFileDataModelController::handleViewResizeEvent(const QResizeEvent* event)
{
    repositionScanOverlay();
    // Uses the size carried by the event and lays out at once, without the timer.
    updateModelItemSizeHint(event->size());
}

void CFileDataModelController::repositionScanOverlay()
{
    if (m_scanOverlay)
        m_scanOverlay->reposition(0);
}

void CFileDataModelController::delayedRelayoutModelSizeHint()
{
    // A running timer is left alone rather than restarted, so steady changes can't put the layout
    // off for ever. Changes at 0, 30 and 90 ms share one layout at about 100 ms.
    if (!m_relayoutTimer.isActive())
        m_relayoutTimer.start(kRelayoutAfterChangeMs);
}

// The scroll bar is switched here. One that came and went by itself would change the cell size, and so its own reason.
void CFileDataModelController::updateModelItemSizeHint(QSize viewSize)
{
    if (!m_view)
        return;
    // These are the sizes of the whole grid, not of its viewport, so switching the scroll bar
    // doesn't alter the input of the next layout.
    if (viewSize.isEmpty())
        viewSize = m_view->size();

    int width = viewSize.width();
    const int side = GridRows::cellSide(width);
    // Measures the content as if there were no scroll bar. With a width of 1000 and a cell side of
    // 240 there are 4 columns; 10 ungrouped photos then need 3 rows, 720 high, and a grid of
    // height 700 gets the bar. At least one column is assumed, since `contentHeight` divides by
    // the number.
    const bool needsScrollBar = contentHeight(std::max(1, width / side), side) > viewSize.height();
    if (needsScrollBar)
        width -= m_view->verticalScrollBar()->sizeHint().width();

    // The cell side is worked out anew, because the scroll bar may have narrowed the width.
    m_groupingProxy->setSizeHints(width, GridRows::cellSide(width));
    m_view->setVerticalScrollBarPolicy(needsScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int CFileDataModelController::contentHeight(int columns, int cellSide) const
{
    int height = 0;
    int cellsInGroup = 0;
    for (int row = 0; row < m_filterProxy->rowCount(); ++row) {
        const QModelIndex index = m_filterProxy->index(row, 0);
        if (GridRows::isPhoto(index)) {
            // The first cell of each row adds the height of that row. With 4 columns, a group of 5
            // photos adds two rows, at its first and fifth photo. Photos without a valid size hint
            // take up no cell and aren't counted.
            if (index.data(Qt::SizeHintRole).toSize().isValid() && cellsInGroup++ % columns == 0)
                height += cellSide;
        } else if (isGrouped()) {
            height += CFileDataModelProxy::kHeaderHeight;
            // The next group starts on a new row even if the last one was not full. Without
            // grouping, header rows add no height and break no row.
            cellsInGroup = 0;
        }
    }
    return height;
}

void CFileDataModelController::setActive(bool active)
{
    m_model->setScanPriorityBoost(active);
    if (active) {
        m_model->setThumbnailProcessingPermissions(CThumbnailsManager::ExifQuery | CThumbnailsManager::HiResQuery
                                                   | CThumbnailsManager::Animation);
    } else {
        // Drops the requests that are already waiting; clearing the permissions below is a
        // separate step.
        m_model->clearAndStopAllThumbnailRequests();
        m_model->setThumbnailProcessingPermissions({});
    }
}

void CFileDataModelController::setAnimationPermitted(bool permitted)
{
    // Changes the one flag and keeps the others, so showing or hiding the grid doesn't undo what
    // `setActive` has set.
    m_model->setThumbnailProcessingPermissions(
        m_model->thumbnailProcessingPermissions().setFlag(CThumbnailsManager::Animation, permitted));
}

bool CFileDataModelController::isScanning() const
{
    return m_model->isScanning();
}

void CFileDataModelController::onModelScaningStarted()
{
    emit scanStarting();
    m_view->onNotifyAboutScanStarted();
    // Paints at once, where `update` would wait for the event loop.
    m_view->viewport()->repaint();
}

void CFileDataModelController::onModelScaningFinished()
{
    m_view->onNotifyAboutScanFinished();
    // Both filters are brought up to date before the layout is requested, because the layout
    // measures the filtered rows. The layout itself comes later from the timer, so receivers of
    // `scanWasFinished` still see the old cell size.
    m_filterProxy->refilter();
    if (m_filmStripProxy)
        m_filmStripProxy->refilter();
    delayedRelayoutModelSizeHint();
    emit scanWasFinished();
}

bool CFileDataModelController::clearContent()
{
    // When the model had nothing to clear, no removal is announced.
    if (!m_model->clear())
        return false;
    emit someThumbnailsWereRemoved();
    return true;
}
