#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class RecentFavoritesListItem;

/// Lists the favourite and the recently used folders. It only reports what the user wants: its owner keeps the lists
/// and refills them.
class RecentFavoritesWidget : public QWidget
{
    Q_OBJECT

public:
    RecentFavoritesWidget();

    void setFavoritePaths(const QStringList& paths);
    void setRecentPaths(const QStringList& paths);
    void addPathItem(QListWidget* list, const QString& path, bool favorite);
    /// Sizes the lists to their rows and shows the hints of the empty ones.
    void updateLayout();

signals:
    void signalItemSelected(const QString& path);
    void signalFavoriteRemoved(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    /// A row is chosen when it becomes the current one of its list.
    void onCurrentItemChanged(QListWidgetItem* current);
    void onItemRemoved();

private:
    void setPaths(QListWidget* list, const QStringList& paths, bool favorite);
    void retranslate();

    QListWidget* m_listFavorites;
    QListWidget* m_listRecent;
    QLabel* m_labelFavorites;
    QLabel* m_labelRecent;
    QLabel* m_labelEmptyFavorites;
    QLabel* m_labelRecentEmpty;
    QHash<RecentFavoritesListItem*, QListWidgetItem*> m_favoriteItems;
    QHash<RecentFavoritesListItem*, QListWidgetItem*> m_recentItems;
};
