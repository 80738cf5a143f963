#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

/// Lists the favourite and the recently used folders. It only reports what the user wants: its owner keeps the lists.
class RecentFavoritesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RecentFavoritesWidget(QWidget* parent = nullptr);

    void setFavoritePaths(const QStringList& paths);
    void setRecentPaths(const QStringList& paths);

signals:
    void signalItemSelected(const QString& path);
    void signalFavoriteRemoved(const QString& path);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Section
    {
        QLabel* title;
        QListWidget* list;
        QLabel* emptyHint;
    };

    Section addSection(const QString& name, const QString& hintName, const QString& icon);
    void setPaths(const Section& section, const QStringList& paths, bool removable);
    QWidget* createPathRow(const QString& path, bool removable);
    void retranslate();

    Section m_favorites;
    Section m_recent;
};
