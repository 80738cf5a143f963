#pragma once

#include <QWidget>

class ElidedTextWidget;
class QPushButton;

/// One folder of the favourite or the recent list: its path, shortened in the middle, and on a favourite a small
/// button that removes it.
class RecentFavoritesListItem : public QWidget
{
    Q_OBJECT

public:
    explicit RecentFavoritesListItem(QWidget* parent = nullptr);

    /// The whole path, also where the row shows it shortened.
    QString path() const;
    void setPath(const QString& path);
    QPushButton* removeButton() const { return m_removeFileButton; }

signals:
    void signalRemoveButtonClicked();

private:
    ElidedTextWidget* m_filePathLabel;
    QPushButton* m_removeFileButton;
};
