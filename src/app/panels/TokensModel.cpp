/*
 * Lists the renaming tokens for a view and narrows them to one category. TokensModel takes the
 * tags once, as its rows, and looks up the name and group of each on request. The proxy filters by
 * the group that the model gives as CategoryRole and sorts by the displayed name.
 */
#include "app/panels/TokensModel.h"

#include "app/config/RenamingTags.h"
#include "utils/core/Log.h"

using FileRenamingTagConvertor::tokensData;

TokensModel::TokensModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_tags(tokensData().keys())
{}

int TokensModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_tags.size());
}

QVariant TokensModel::data(const QModelIndex& index, int role) const
{
    ASSERT_X_RETURN_VALUE(index.isValid() && index.row() < rowCount(), QVariant(), "Wrong index");
    const auto token = tokensData().find(m_tags[index.row()]);
    switch (role) {
    case Qt::DisplayRole:
        return token->translatedName();
    case TagRole:
        return token.key();
    case CategoryRole:
        return static_cast<int>(token->group);
    default:
        return {};
    }
}

TokensSortFilterProxyModel::TokensSortFilterProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // Sorting by column 0 is off in a proxy until it is asked for.
    sort(0);
}

void TokensSortFilterProxyModel::setCategory(int category)
{
    m_category = category;
    // Runs filterAcceptsRow again for the rows, so the new category must already be stored.
    invalidateFilter();
}

bool TokensSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return sourceModel()->index(sourceRow, 0, sourceParent).data(TokensModel::CategoryRole) == m_category;
}
