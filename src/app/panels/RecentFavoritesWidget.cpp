#include "app/panels/RecentFavoritesWidget.h"

#include "app/panels/RecentFavoritesListItem.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kWidth = 366;
constexpr int kRowHeight = 20;
constexpr int kMostVisibleFavorites = 11;
constexpr QSize kIconSize(14, 14);

QLabel* createIcon(const QString& name, const QString& path, QWidget* parent)
{
    auto* icon = createNamed<QLabel>(name, parent);
    icon->setFixedSize(kIconSize);
    icon->setPixmap(QIcon(path).pixmap(kIconSize));
    return icon;
}

QListWidget* createList(const QString& name, QWidget* parent)
{
    auto* list = createNamed<QListWidget>(name, parent);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setDragDropMode(QAbstractItemView::NoDragDrop);
    list->setProperty("showDropIndicator", false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setResizeMode(QListView::Adjust);
    // A list that has had the focus takes it again as the balloon opens, and a list that takes the focus other than
    // by a click makes its first row current, which would choose that folder and close the balloon at once.
    list->setFocusPolicy(Qt::NoFocus);
    return list;
}

QLabel* createHint(const QString& name, QWidget* parent)
{
    auto* hint = createNamed<QLabel>(name, parent);
    hint->setWordWrap(true);
    return hint;
}

} // namespace

RecentFavoritesWidget::RecentFavoritesWidget()
{
    setObjectName("RecentFavoritesWidget");
    resize(kWidth, 218);
    setFixedWidth(kWidth);
    setWindowModality(Qt::WindowModal);

    auto* frame = createNamed<QFrame>("mainFrame", this);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(false);
    createColumn(this)->addWidget(frame);
    QVBoxLayout* column = createColumn(frame, {0, 0, 0, 10});

    const auto addSection = [frame, column](const QString& iconName, const QString& icon, QLabel* title,
                                            QListWidget* list, QLabel* emptyHint) {
        QHBoxLayout* header = createRow(nullptr, {10, 10, 0, 4}, 6);
        header->addWidget(createIcon(iconName, icon, frame));
        header->addWidget(title, 1);
        column->addLayout(header);
        column->addWidget(list);
        QHBoxLayout* hintRow = createRow(nullptr, {30, 0, 21, 0});
        hintRow->addWidget(emptyHint);
        column->addLayout(hintRow);
    };
    m_labelFavorites = createNamed<QLabel>("labelFavorites", frame);
    m_listFavorites = createList("listFavorites", frame);
    m_labelEmptyFavorites = createHint("labelEmptyFavorites", frame);
    addSection("iconLabelStar", ":/icons/importConfig/icon-favorite-selected.svg", m_labelFavorites, m_listFavorites,
               m_labelEmptyFavorites);
    m_labelRecent = createNamed<QLabel>("labelRecent", frame);
    m_listRecent = createList("listRecent", frame);
    m_labelRecentEmpty = createHint("labelRecentEmpty", frame);
    addSection("iconLabelRecent", ":/icons/importConfig/icon-recent.svg", m_labelRecent, m_listRecent,
               m_labelRecentEmpty);

    retranslate();
    connect(m_listFavorites, &QListWidget::currentItemChanged, this, &RecentFavoritesWidget::onCurrentItemChanged);
    connect(m_listRecent, &QListWidget::currentItemChanged, this, &RecentFavoritesWidget::onCurrentItemChanged);
    updateLayout();
}

void RecentFavoritesWidget::setFavoritePaths(const QStringList& paths)
{
    setPaths(m_listFavorites, paths, true);
}

void RecentFavoritesWidget::setRecentPaths(const QStringList& paths)
{
    setPaths(m_listRecent, paths, false);
}

void RecentFavoritesWidget::setPaths(QListWidget* list, const QStringList& paths, bool favorite)
{
    list->clear();
    (list == m_listFavorites ? m_favoriteItems : m_recentItems).clear();
    for (const QString& path : paths)
        addPathItem(list, path, favorite);
    updateLayout();
}

void RecentFavoritesWidget::addPathItem(QListWidget* list, const QString& path, bool favorite)
{
    auto* entry = new QListWidgetItem;
    auto* row = new RecentFavoritesListItem(list);
    row->setPath(path);
    row->removeButton()->setVisible(favorite);
    if (favorite)
        connect(row->removeButton(), &QPushButton::clicked, row, &RecentFavoritesListItem::signalRemoveButtonClicked);

    // As wide as the list, whatever the row's own width: a wider row would put its button on the list's edge.
    entry->setSizeHint({0, kRowHeight});
    list->addItem(entry);
    list->setItemWidget(entry, row);

    (list == m_listFavorites ? m_favoriteItems : m_recentItems).insert(row, entry);
    connect(row, &RecentFavoritesListItem::signalRemoveButtonClicked, this, &RecentFavoritesWidget::onItemRemoved);
}

void RecentFavoritesWidget::updateLayout()
{
    const int favorites = m_listFavorites->count();
    const bool scrolls = favorites > kMostVisibleFavorites;
    m_listFavorites->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_listFavorites->setFixedHeight(std::min(favorites, kMostVisibleFavorites) * kRowHeight);
    m_listRecent->setFixedHeight(m_listRecent->count() * kRowHeight);

    m_labelEmptyFavorites->setVisible(favorites == 0);
    m_labelRecentEmpty->setVisible(m_listRecent->count() == 0);
    m_listFavorites->setVisible(favorites > 0);
    m_listRecent->setVisible(m_listRecent->count() > 0);
    adjustSize();
}

void RecentFavoritesWidget::showEvent(QShowEvent* event)
{
    updateLayout();
    QWidget::showEvent(event);
}

void RecentFavoritesWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void RecentFavoritesWidget::onCurrentItemChanged(QListWidgetItem* current)
{
    if (!current)
        return;
    if (auto* row = qobject_cast<RecentFavoritesListItem*>(current->listWidget()->itemWidget(current)))
        emit signalItemSelected(row->path());
}

void RecentFavoritesWidget::onItemRemoved()
{
    auto* row = qobject_cast<RecentFavoritesListItem*>(sender());
    ASSERT_X_RETURN(row, "A row was removed by something that is no row");
    QListWidgetItem* entry = m_favoriteItems.take(row);
    if (!entry)
        entry = m_recentItems.take(row);
    ASSERT_X_RETURN(entry, "The removed row is in neither list");

    const QString path = row->path();
    row->deleteLater();
    {
        // Taking out the current row makes another current, which is no choice of the user's.
        const QSignalBlocker blocker(entry->listWidget());
        delete entry->listWidget()->takeItem(entry->listWidget()->row(entry));
    }
    updateLayout();
    emit signalFavoriteRemoved(path);
}

void RecentFavoritesWidget::retranslate()
{
    m_labelFavorites->setText(tr("Favorite paths"));
    m_labelEmptyFavorites->setText(tr("Click on the star in front of a path url to add it to your favorites. "));
    m_labelRecent->setText(tr("Recently used"));
    m_labelRecentEmpty->setText(tr("Click on “browse” to select a folder"));
}
