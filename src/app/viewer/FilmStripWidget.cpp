/*
 * Wraps a thumbnail view and keeps its frame, its selection marks and its side margins in step
 * with a model and with the selection held elsewhere. The frame is the view's current index and
 * the marks are its selection, so either can change without the other. Clicks and menu choices
 * only leave as signals, and the owner acts on them. A model has to be set before setCurrentItem()
 * is called, while marks that are due for a hidden strip are caught up in showEvent().
 */
#include "app/viewer/FilmStripWidget.h"

#include "app/browser/ControllerInterfaces.h"
#include "app/photos/FileDataModel.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/viewer/FilmStripView.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"

#include <QAbstractProxyModel>
#include <QMenu>
#include <QSet>

#include <algorithm>

using CFileDataModelUtils::itemFromIndex;

namespace {

/// The model behind the proxies, which loads the thumbnails.
const CFileDataModel* thumbnailSourceOf(const QAbstractItemModel* model)
{
    // Proxies may be stacked, so this goes down to the first model that is not one. A null model
    // ends the loop at once and gives null.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    return qobject_cast<const CFileDataModel*>(model);
}

} // namespace

CFilmStripWidget::CFilmStripWidget(QWidget* parent)
    : QWidget(parent)
    , m_view(new CFilmStripView(this))
{
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &CFilmStripView::clicked, this, &CFilmStripWidget::onItemClicked);
    connect(m_view, &QWidget::customContextMenuRequested, this, &CFilmStripWidget::onCustomContextMenuRequested);
    ARVO_Brisav4::createRow(this)->addWidget(m_view);
}

void CFilmStripWidget::setModel(QAbstractItemModel* model, const ISelectionInterface* selectionSource)
{
    if (model == m_view->model() && selectionSource == m_selectionSource)
        return;

    if (model != m_view->model()) {
        // Drops the three centring connections that were made to the old model below.
        if (m_view->model())
            m_view->model()->disconnect(this);
        // A view makes a selection model for each model it is given, and leaves the old one to its caller.
        QItemSelectionModel* oldSelection = m_view->selectionModel();
        m_view->setModel(model);
        delete oldSelection;
        // This connection starts at the source model and ends at the viewport, so the disconnect
        // above does not reach it.
        disconnect(m_permissionsConnection);
        if (const CFileDataModel* thumbnails = thumbnailSourceOf(model)) {
            m_permissionsConnection = connect(thumbnails, &CFileDataModel::thumbnailProcessingPermissionsHasChanged,
                                              m_view->viewport(), qOverload<>(&QWidget::update));
        }
        if (model) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &CFilmStripWidget::centerView);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &CFilmStripWidget::centerView);
            connect(model, &QAbstractItemModel::modelReset, this, &CFilmStripWidget::centerView);
        }
    }
    m_selectionSource = selectionSource;
    // Runs for a new selection source with the same model too, as the old marks would otherwise
    // stay.
    syncSelection();
    centerView();
}

void CFilmStripWidget::setCurrentItem(const CAbstractFileItemPtr& item)
{
    ASSERT_X_RETURN(m_view->model(), "Model is not set");
    const std::optional<int> row = rowOfItem(item);
    if (!row)
        return;
    // For row 0 the neighbour -1 gives an invalid index and is skipped, as is the row after the
    // last one.
    for (const int shownRow : {*row - 1, *row, *row + 1}) {
        if (const QModelIndex index = indexOfRow(shownRow); index.isValid())
            m_view->scrollTo(index);
    }
    // NoUpdate moves the frame and leaves the selection marks alone.
    m_view->selectionModel()->setCurrentIndex(indexOfRow(*row), QItemSelectionModel::NoUpdate);
}

QModelIndex CFilmStripWidget::getSelectedItemIndex() const
{
    ASSERT_X_RETURN_VALUE(m_view->selectionModel(), QModelIndex(), "Selection model is not set");
    return m_view->currentIndex();
}

std::optional<int> CFilmStripWidget::rowOfItem(const CAbstractFileItemPtr& item) const
{
    // A linear search, in which the first match wins.
    for (int row = 0; row < rowCount(); ++row) {
        if (itemFromIndex(indexOfRow(row)) == item)
            return row;
    }
    return std::nullopt;
}

CAbstractFileItemPtr CFilmStripWidget::firstItem() const
{
    return itemFromIndex(indexOfRow(0));
}

void CFilmStripWidget::centerView()
{
    // Takes the first thumbnail's width for all of them. With 6 rows of 100 in a width of 1000
    // each margin is 200; with 12 rows the difference is negative and the margin 0. An empty strip
    // has no valid size hint, whose width of -1 is raised to 0.
    const int rowWidth = rowCount() * std::max(0, indexOfRow(0).data(Qt::SizeHintRole).toSize().width());
    m_view->setSideMargins(std::max(0, (width() - rowWidth) / 2));
}

void CFilmStripWidget::syncSelection()
{
    // The work is put off while the strip is hidden, and showEvent() calls again.
    if (!m_selectionSource || !isVisible() || !m_view->model())
        return;

    const FileItemList selectedItems = m_selectionSource->selectedItems();
    // A set keeps the lookup for each row quick when much is selected.
    const QSet<CAbstractFileItemPtr> selected(selectedItems.begin(), selectedItems.end());
    std::set<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (selected.contains(itemFromIndex(indexOfRow(row))))
            rows.insert(row);
    }

    QItemSelection selection;
    // Both ends belong to a range, so a single row has the same first and last.
    for (const auto& [first, last] : CFileDataModelUtils::toRowRanges(rows))
        selection.select(indexOfRow(first), indexOfRow(last));
    // Replaces the former marks, or clears them if nothing matched, without moving the frame.
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CFilmStripWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centerView();
}

void CFilmStripWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    centerView();
    syncSelection();
}

void CFilmStripWidget::onItemClicked(const QModelIndex& index, bool selRegClicked)
{
    if (const CAbstractFileItemPtr item = itemFromIndex(index))
        emit itemClicked(item, selRegClicked);
}

void CFilmStripWidget::onCustomContextMenuRequested(const QPoint& position)
{
    // Persistent, because the menu runs an event loop in which rows can move or go.
    const QPersistentModelIndex index = m_view->indexAt(position);
    if (!m_showContextMenu || !index.isValid())
        return;

    QMenu menu(this);
    const QAction* copy = menu.addAction(tr("Copy all settings"));
    const QAction* paste = menu.addAction(tr("Paste all settings"));
    // The result is null when the menu is dismissed, which matches neither action.
    const QAction* chosen = menu.exec(m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));

    // The row may have gone while the menu was open.
    if (!index.isValid())
        return;
    if (chosen == copy)
        emit copyAllProcessingSettings(index);
    else if (chosen == paste)
        emit pasteAllProcessingSettings(index);
}

int CFilmStripWidget::rowCount() const
{
    return m_view->model() ? m_view->model()->rowCount() : 0;
}

QModelIndex CFilmStripWidget::indexOfRow(int row) const
{
    // Gives an invalid index for any row out of range, also without a model, so callers may pass
    // -1 or the row count.
    return row >= 0 && row < rowCount() ? m_view->model()->index(row, 0) : QModelIndex();
}
