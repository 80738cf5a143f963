#pragma once

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QStringList>

/// The tokens that can be inserted into a renaming pattern, by their translated names.
class TokensModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { TagRole = Qt::UserRole + 1, CategoryRole };

    explicit TokensModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const QStringList m_tags;
};

/// The tokens of one category, sorted by name. It starts with the first category.
class TokensSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TokensSortFilterProxyModel(QObject* parent = nullptr);

    void setCategory(int category);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_category = 0;
};
