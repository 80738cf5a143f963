#include "app/panels/RecentFavoritesWidget.h"

#include "app/controls/ElidedWidgets.h"
#include "app/controls/FormParts.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QSvgWidget>

#include <algorithm>

using namespace ARVO_Brisav4;

namespace {

constexpr int kWidth = 366;
constexpr int kRowHeight = 20;
constexpr int kMostVisibleRows = 11;
constexpr int kTextIndent = 30;
constexpr int kPathRole = Qt::UserRole;

} // namespace

RecentFavoritesWidget::RecentFavoritesWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("RecentFavoritesWidget");
    setFixedWidth(kWidth);
    createColumn(this, {0, 0, 0, 10});
    m_favorites = addSection("Favorites", "labelEmptyFavorites", ":/icons/importConfig/icon-favorite-selected.svg");
    m_recent = addSection("Recent", "labelRecentEmpty", ":/icons/importConfig/icon-recent.svg");
    retranslate();
}

void RecentFavoritesWidget::setFavoritePaths(const QStringList& paths)
{
    setPaths(m_favorites, paths, true);
}

void RecentFavoritesWidget::setRecentPaths(const QStringList& paths)
{
    setPaths(m_recent, paths, false);
}

void RecentFavoritesWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

RecentFavoritesWidget::Section RecentFavoritesWidget::addSection(const QString& name, const QString& hintName,
                                                                 const QString& icon)
{
    const Section section{createNamed<QLabel>("label" + name, this), createNamed<QListWidget>("list" + name, this),
                          createNamed<QLabel>(hintName, this)};

    QHBoxLayout* titleRow = createRow(nullptr, {10, 10, 0, 4}, 6);
    titleRow->addWidget(createSvgWidget("iconLabel" + name, icon, this, {14, 14}));
    titleRow->addWidget(section.title, 1);

    section.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    section.list->setSelectionMode(QAbstractItemView::NoSelection);
    section.list->setResizeMode(QListView::Adjust);
    const auto choose = [this](const QListWidgetItem* item) {
        // The owner refills the list, which deletes the item.
        const QString path = item->data(kPathRole).toString();
        emit signalItemSelected(path);
    };
    connect(section.list, &QListWidget::itemClicked, this, choose);
    connect(section.list, &QListWidget::itemActivated, this, choose);

    section.emptyHint->setWordWrap(true);
    section.emptyHint->setContentsMargins(kTextIndent, 0, 21, 0);

    auto* column = static_cast<QBoxLayout*>(layout());
    column->addLayout(titleRow);
    column->addWidget(section.list);
    column->addWidget(section.emptyHint);
    return section;
}

void RecentFavoritesWidget::setPaths(const Section& section, const QStringList& paths, bool removable)
{
    section.list->clear();
    for (const QString& path : paths) {
        auto* item = new QListWidgetItem(section.list);
        item->setData(kPathRole, path);
        item->setSizeHint({0, kRowHeight});
        section.list->setItemWidget(item, createPathRow(path, removable));
    }

    const int rows = section.list->count();
    section.list->setVerticalScrollBarPolicy(rows > kMostVisibleRows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    section.list->setFixedHeight(std::min(rows, kMostVisibleRows) * kRowHeight);
    section.list->setVisible(rows > 0);
    section.emptyHint->setVisible(rows == 0);

    layout()->activate();
    setFixedHeight(hasHeightForWidth() ? heightForWidth(kWidth) : sizeHint().height());
}

QWidget* RecentFavoritesWidget::createPathRow(const QString& path, bool removable)
{
    auto* widget = createNamed<QWidget>("RecentFavoritesListItem", this);
    auto* label = createNamed<ElidedTextWidget>("filePathLabel", widget);
    label->setText(path);

    QHBoxLayout* row = createRow(widget, {kTextIndent, 0, 12, 0}, 8);
    row->addWidget(label, 1);
    if (removable) {
        QPushButton* remove = createFormButton("removeFileButton", widget);
        remove->setFlat(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setFixedSize(16, 16);
        remove->setIconSize({10, 10});
        connect(remove, &QPushButton::clicked, this, [this, path] { emit signalFavoriteRemoved(path); });
        row->addWidget(remove);
    }
    return widget;
}

void RecentFavoritesWidget::retranslate()
{
    m_favorites.title->setText(tr("Favorite paths"));
    m_favorites.emptyHint->setText(tr("Click on the star in front of a path url to add it to your favorites. "));
    m_recent.title->setText(tr("Recently used"));
    m_recent.emptyHint->setText(tr("Click on “browse” to select a folder"));
}
