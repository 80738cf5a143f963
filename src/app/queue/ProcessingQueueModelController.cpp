/*
 * Connects the queue view with the queue model through a proxy that adds batch headers. Clicks,
 * mouse moves, drops and menu choices arrive in the view's row numbers, are mapped to source rows
 * and then change the queue, or leave as a signal that asks to open files in their folder. Changes
 * in the queue come back as a repaint and as a delayed update of the button that scrolls to the
 * first unprocessed row. Removals from the row button, the header and the menu all pass through
 * removeIfConfirmed(). The view may be destroyed before the controller, so late callbacks check it
 * first.
 */
#include "app/queue/ProcessingQueueModelController.h"

#include "app/photos/AbstractFileItem.h"
#include "app/processing/ProcessManager.h"
#include "app/queue/ProcessingQueueItemDelegate.h"
#include "app/queue/ProcessingQueueModelProxy.h"
#include "app/queue/ProcessingQueueView.h"
#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using Controller = ProcessingQueueModelController;
using Delegate = ProcessingQueueItemDelegate;
using Menu = ProcessingQueueContextMenu;
using Placeholder = ProcessingQueuePlaceholder;

namespace {

constexpr int kAutoScrollButtonSize = 24;
constexpr int kAutoScrollButtonMargin = 8;

} // namespace

// The proxy is built on the model and refers to it, so the model has to be created first and
// destroyed last; the order of the members sees to both.
ProcessingQueueModelController::ProcessingQueueModelController(ProcessingQueueView* view,
                                                               ProcessingQueueModel::DataProvider provider,
                                                               QObject* parent)
    : QObject(parent)
    , m_view(view)
    , m_model(std::make_unique<ProcessingQueueModel>(std::move(provider)))
    , m_proxy(std::make_unique<ProcessingQueueModelProxy>(*m_model))
    , m_delegate(new Delegate(this))
    , m_autoScrollButton(ARVO_Brisav4::createNamed<QPushButton>("autoScrollButton", view))
    , m_autoScrollUpdate(new QTimer(this))
{
    m_autoScrollButton->setFixedSize(kAutoScrollButtonSize, kAutoScrollButtonSize);
    m_autoScrollButton->hide();
    // No interval is set, so the timer fires as soon as the event loop gets to it, and starting it
    // again before that still gives one update.
    m_autoScrollUpdate->setSingleShot(true);
    connect(m_autoScrollButton, &QPushButton::clicked, this, &Controller::onAutoScrollButtonButtonClicked);
    connect(m_autoScrollUpdate, &QTimer::timeout, this, &Controller::updateAutoScrollButton);

    connectModel();
    CProcessManager::instance().setQueueModel(m_model.get());
    ASSERT_X_RETURN(view, "View is not initialized");
    setUpView();
}

ProcessingQueueModelController::~ProcessingQueueModelController()
{
    // The view can outlive the controller and would keep its child button. If the view went first,
    // the button went with it and the pointer is null.
    delete m_autoScrollButton;
    // Done before the members are destroyed, so that the view lets go of the proxy while it still
    // exists.
    if (m_view)
        m_view->setModel(nullptr);
}

void ProcessingQueueModelController::connectModel()
{
    using Model = ProcessingQueueModel;
    Model* const model = m_model.get();
    connect(this, &Controller::dataModelChanged, model, &Model::onDataModelChanged);
    connect(this, &Controller::pauseTriggered, model, &Model::onPauseTriggered);
    connect(this, &Controller::resumeTriggered, model, &Model::onResumeTriggered);
    connect(model, &Model::cancelCurrentProcessingItem, this, &Controller::cancelCurrentProcessingItem);
    // Taken from the queue and not from the proxy, which announces no change of data but a batch's
    // expansion.
    connect(model, &Model::dataChanged, this, &Controller::onDataChangedReceivedFromSourceModel);
    connect(model, &Model::modelUpdated, m_autoScrollUpdate, qOverload<>(&QTimer::start));
    connect(model, &Model::modelReset, m_autoScrollUpdate, qOverload<>(&QTimer::start));
}

void ProcessingQueueModelController::setUpView()
{
    using View = ProcessingQueueView;
    // Without tracking, the view would get moves only while a button is held, and the remove
    // button could not light up under a bare pointer.
    m_view->setMouseTracking(true);
    m_view->setCursor(Qt::ArrowCursor);
    m_view->setModel(m_proxy.get());
    m_view->setItemDelegate(m_delegate);
    m_view->setDragDropMode(View::InternalMove);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(m_view, &View::customContextMenuRequested, this, &Controller::onContextMenuRequested);
    connect(m_view, &View::leftClickOnItem, this, &Controller::onLeftClicked);
    connect(m_view, &View::mouseMoveOnItem, this, &Controller::onMouseMoveUnderTheItem);
    connect(m_view, &View::aboutToDropAbove, this,
            [this](const QModelIndex& index) { onAboutToDrop(index, Placeholder::PlaceholderAbove); });
    connect(m_view, &View::aboutToDropBelow, this,
            [this](const QModelIndex& index) { onAboutToDrop(index, Placeholder::PlaceholderBelow); });
    // Showing, resizing and scrolling change which rows are in sight without any change in the
    // model, so they have to start the update too.
    connect(m_view, &View::queueShown, m_autoScrollUpdate, qOverload<>(&QTimer::start));
    connect(m_view, &View::resized, m_autoScrollUpdate, qOverload<>(&QTimer::start));
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_autoScrollUpdate, qOverload<>(&QTimer::start));

    // The progress bar changes its colour, and no row announces that.
    connect(this, &Controller::pauseTriggered, m_view->viewport(), qOverload<>(&QWidget::update));
    connect(this, &Controller::resumeTriggered, m_view->viewport(), qOverload<>(&QWidget::update));
}

void ProcessingQueueModelController::setExportData(const ExportToApplication::ExportData& data,
                                                   const FileItemList& batch)
{
    QStringList keys;
    // The proxy remembers choices by photo key, so the choice stays with a photo when its row
    // moves. No entry of the batch may be null.
    for (const CAbstractFileItemPtr& photo : batch)
        keys.append(photo->key());
    m_proxy->setExportData(data, keys);
}

ExportToApplication::ExportData ProcessingQueueModelController::exportData() const
{
    return m_proxy->exportData();
}

ExportToApplication::ExportData ProcessingQueueModelController::exportDataOf(const CAbstractFileItemPtr& photo) const
{
    return m_proxy->exportDataOf(photo->key());
}

ProcessingStatus ProcessingQueueModelController::statusOutsideQueue(const CAbstractFileItemPtr& photo) const
{
    return m_model->statusOutsideQueue(photo);
}

QModelIndexList ProcessingQueueModelController::selectedSourceIndexes() const
{
    // Entries without a source row, such as headers, drop out in the mapping.
    return m_proxy->mapIndexesToSource(m_view->selectionModel()->selectedIndexes());
}

void ProcessingQueueModelController::onLeftClicked(const QPoint& point, const QModelIndex& index)
{
    if (index.data(QueueRole::IsHeaderRole).toBool())
        onHeaderClicked(point, index);
    else
        onRowClicked(point, index);
}

// The stop button removes all rows of the batch, after the confirmation. The arrow reads the batch
// as expanded only if every row is, so a batch that is partly collapsed opens fully on the first
// click.
void ProcessingQueueModelController::onHeaderClicked(const QPoint& point, const QModelIndex& header)
{
    const QRect content = Delegate::contentRect(*m_view, header);
    if (Delegate::stopButtonRect(content).contains(point))
        removeIfConfirmed(m_proxy->sourceIndexesAfter(header));
    else if (Delegate::arrowRect(content).contains(point))
        m_proxy->setData(header, !header.data(QueueRole::BatchExpandedRole).toBool(), QueueRole::BatchExpandedRole);
}

// Without a selection the remove button takes its own row, with one it takes the whole selection.
// If rows 2 and 3 are selected, the button of row 3 removes both, and a click at the same place in
// row 5 does nothing. Either way the click ends there and does not reach the output names.
void ProcessingQueueModelController::onRowClicked(const QPoint& point, const QModelIndex& index)
{
    if (Delegate::removeButtonRect(Delegate::contentRect(*m_view, index)).contains(point)) {
        if (!m_view->selectionModel()->hasSelection())
            removeIfConfirmed({m_proxy->mapToSource(index)});
        else if (m_view->selectionModel()->isSelected(index))
            removeIfConfirmed(selectedSourceIndexes());
        return;
    }

    const QStringList outputs = index.data(QueueRole::OutputNamesRole).toStringList();
    const QStringList written = index.data(QueueRole::WrittenOutputsRole).toStringList();
    // The position in the list of names is also the line that the delegate is asked about. A name
    // reacts only once its output is among the written ones.
    for (int line = 0; line < outputs.size(); ++line) {
        if (written.contains(outputs[line])
            && m_delegate->outputFileRect(m_view->visualRect(index), line).contains(point))
            emit openInFolderRequest({outputs[line]});
    }
}

void ProcessingQueueModelController::onMouseMoveUnderTheItem(const QPoint& point, const QModelIndex& index)
{
    // The button of an unselected row is not there while others are selected.
    const QItemSelectionModel& selection = *m_view->selectionModel();
    const bool hasButton =
        selection.hasSelection() ? selection.isSelected(index) : !index.data(QueueRole::IsHeaderRole).toBool();
    // The delegate is told only whether a button is hovered and not in which row, so the whole
    // viewport is painted again.
    m_delegate->setRemoveButtonHovered(
        hasButton && Delegate::removeButtonRect(Delegate::contentRect(*m_view, index)).contains(point));
    m_view->viewport()->update();
}

void ProcessingQueueModelController::onContextMenuRequested(const QPoint& eventPos)
{
    const QModelIndex index = m_view->indexAt(eventPos);
    // The clicked row joins the selection and does not replace it, so a menu opened on a further
    // row acts on all of them. Headers and empty space have no selectable flag and leave the
    // selection as it is.
    if (index.flags() & Qt::ItemIsSelectable)
        m_view->selectionModel()->select(index, QItemSelectionModel::Select);

    Menu menu(!selectedSourceIndexes().isEmpty(), index.data(QueueRole::StatusRole).toInt() < psProcessing);
    // Events go on being handled while the menu is open, and the controller may be deleted
    // meanwhile. For the same reason the selection is read again afterwards and not kept from
    // before.
    const QPointer alive(this);
    const Menu::ContextMenuOption option = menu.execMenu(m_view->viewport()->mapToGlobal(eventPos));
    if (alive && option != Menu::NoOption)
        processContextMenuAction(option, selectedSourceIndexes());
}

void ProcessingQueueModelController::processContextMenuAction(Menu::ContextMenuOption option,
                                                              const QModelIndexList& sourceIndexes)
{
    using MoveTarget = ProcessingQueueModel::MoveTarget;
    switch (option) {
    case Menu::ProcessNext:
    case Menu::ProcessLast:
        // With as many rows chosen as there are unprocessed ones, there is nothing to move them
        // ahead of or behind: 2 of 3 move, 3 of 3 do not.
        if (sourceIndexes.size() < m_model->countUnprocessedItems())
            m_model->moveItems(sourceIndexes, option == Menu::ProcessNext ? MoveTarget::Next : MoveTarget::Last);
        return;
    case Menu::RemoveFromQueue:
        return removeIfConfirmed(sourceIndexes);
    case Menu::ShowInExplorer:
        return showInFolder(sourceIndexes);
    case Menu::SelectAll:
    case Menu::DeselectAll:
        return option == Menu::SelectAll ? m_view->selectAll() : m_view->clearSelection();
    // The context menu handler filters out NoOption before it calls this; other callers have to do
    // the same.
    default:
        ASSERT_X_RETURN(false, "No need in processing action");
    }
}

// The one way to removeItems() in this class. Persistent indexes follow their rows when the queue
// changes during the question, and turn invalid when their row goes.
void ProcessingQueueModelController::removeIfConfirmed(const QModelIndexList& sourceIndexes)
{
    // The run goes on while the user is asked, and may end.
    const QList<QPersistentModelIndex> chosen(sourceIndexes.cbegin(), sourceIndexes.cend());
    const QPointer alive(this);
    // The order of the tests matters: an empty choice asks nothing, a missing callback is not
    // called, and the controller's survival is checked only after the question, before any member
    // is used again.
    if (chosen.isEmpty() || !m_cancelCallback || !m_cancelCallback() || !alive)
        return;
    QModelIndexList remaining(chosen.cbegin(), chosen.cend());
    // Rows that went away during the question have become invalid indexes by now and are dropped
    // here.
    remaining.removeAll(QModelIndex());
    m_model->removeItems(remaining);
}

// Collects the paths of the source photos, unlike a click on an output name, and sends them in one
// signal. Entries that are not valid are skipped, and if none is left nothing is sent.
void ProcessingQueueModelController::showInFolder(const QModelIndexList& sourceIndexes)
{
    QStringList paths;
    for (const QModelIndex& index : sourceIndexes) {
        ASSERT_X_CONTINUE(index.isValid(), "Not valid index selected for showing in folder. Skipping");
        const ProcessingQueueItemPtr item = m_model->getItemAt(index);
        ASSERT_X_CONTINUE(item, "Not valid item selected for showing in folder. Skipping");
        paths.append(item->fileItem->sourcePath());
    }
    if (!paths.isEmpty())
        emit openInFolderRequest(paths);
}

void ProcessingQueueModelController::onDataChangedReceivedFromSourceModel(const QModelIndex& first, const QModelIndex&,
                                                                          const QList<int>& roles)
{
    if (!m_view)
        return;
    // A row's change also shows in its header and in the gaps beside it.
    m_view->viewport()->update();
    m_autoScrollUpdate->start();

    // Collapses a batch when its last row is done: with two of three rows processed it stays open,
    // with the third it closes. Only the batch of the first changed row is looked at. If that row
    // has no header, the role reads as false and nothing happens.
    if (roles.contains(QueueRole::ProcessedRole)) {
        const QModelIndex header = m_proxy->headerOf(m_proxy->mapFromSource(first));
        if (header.data(QueueRole::BatchProcessedRole).toBool())
            m_proxy->setData(header, false, QueueRole::BatchExpandedRole);
    }
}

// Goes through all rows, so the mark of an earlier position is cleared in the same pass and at
// most one row keeps one. A header has no source row and gives -1, which matches no row and clears
// every mark.
void ProcessingQueueModelController::onAboutToDrop(const QModelIndex& index, Placeholder position)
{
    const int markedRow = m_proxy->mapToSource(index).row();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const Placeholder placeholder = row == markedRow ? position : Placeholder::NoPlaceholder;
        m_model->setData(m_model->index(row), QVariant::fromValue(placeholder), QueueRole::PlaceholderRole);
    }
}

/// The view's row of the first unprocessed item.
QModelIndex ProcessingQueueModelController::headIndex() const
{
    return m_proxy->mapFromSource(m_model->index(m_model->firstUnprocessedItem().second));
}

void ProcessingQueueModelController::updateAutoScrollButton()
{
    // A hidden view needs no button; queueShown starts the update again.
    if (!m_view || !m_view->isVisible())
        return;
    const QModelIndex head = headIndex();
    // In a collapsed batch the row itself has no place to scroll to, so its header stands in for
    // it.
    const QRect row = m_view->visualRect(head.data(QueueRole::ExpandedRole).toBool() ? head : m_proxy->headerOf(head));
    // The rectangle is in viewport coordinates. A row counts as out of sight only when no part of
    // it shows: in a viewport 400 high, a top of 400 is below and 399 is not; a row 30 high with
    // its top at -30 ends at -1 and is above.
    const bool isAbove = head.isValid() && row.bottom() < 0;
    const bool isBelow = head.isValid() && row.top() >= m_view->viewport()->height();
    m_autoScrollButton->setVisible(isAbove || isBelow);
    if (!isAbove && !isBelow)
        return;

    const QScrollBar* const bar = m_view->verticalScrollBar();
    // The button is a child of the view and not of the viewport, so a visible scroll bar has to be
    // subtracted. With a spacing of 2, the button starts 3 * (2 + 8) = 30 to the left of the bar.
    const int x =
        m_view->width() - 3 * (m_view->spacing() + kAutoScrollButtonMargin) - (bar->isVisible() ? bar->width() : 0);
    const int bottomY = m_view->height() - kAutoScrollButtonSize - kAutoScrollButtonMargin;
    m_autoScrollButton->setIcon(QIcon(isAbove ? ":/icons/buttons/scroll_up.svg" : ":/icons/buttons/scroll_down.svg"));
    m_autoScrollButton->move(x, isAbove ? kAutoScrollButtonMargin : bottomY);
}

void ProcessingQueueModelController::onAutoScrollButtonButtonClicked()
{
    const QModelIndex head = headIndex();
    if (!head.isValid())
        return;
    // The batch is opened first, since scrollTo() needs the row to be laid out. If it is open
    // already, this changes nothing.
    m_proxy->setData(m_proxy->headerOf(head), true, QueueRole::BatchExpandedRole);
    m_view->scrollTo(head);
}
