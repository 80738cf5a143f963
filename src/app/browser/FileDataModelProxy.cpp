/*
 * Turns the source's flat list into one sorted list of photos with a header row before each group,
 * by day or by ISO range. m_entries holds that list and must stay ordered by comesBefore, since
 * inserting and finding headers are binary searches in it. Signals of the source keep it up to
 * date row by row, unless following is suspended: then it is empty, and resuming fills it anew.
 * m_proxyRows, the way back from source rows, is dropped whenever rows move and built again on
 * demand.
 */
#include "app/browser/FileDataModelProxy.h"

#include "app/common/BrowserConstants.h"
#include "app/photos/FileDataModelUtils.h"
#include "utils/core/Log.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace {

using ListItem = CFileDataModelProxy::ListItem;

constexpr int kReservedEntries = 1000;
constexpr int kDayHeaderKey = -1;

// Shared by all proxies, not kept per object. A change does not reorder entries that are already
// there, and searches in them would go astray, so setSortParameters has to be followed by
// rebuild().
Utils::ImageSortingMode sortMode = Utils::ImageSortingMode::Name;
Qt::SortOrder sortOrder = Qt::AscendingOrder;

bool isGroupedByIso()
{
    return sortMode == Utils::ImageSortingMode::Iso;
}

bool isDescending()
{
    return sortOrder == Qt::DescendingOrder;
}

// The first range whose upper end reaches the value wins, so the table has to ascend, and its last
// range has to reach any value that occurs. A group is known by its range's lower end, which must
// lead back here to the same range.
const IsoRange& isoRangeOf(qint64 iso)
{
    return *std::find_if(isoRanges.begin(), isoRanges.end(), [iso](const IsoRange& range) { return iso <= range.to; });
}

/// Fills in the group and the rank.
ListItem placeOf(const QModelIndex& sourceIndex)
{
    ListItem item;
    if (isGroupedByIso()) {
        item.rank = sourceIndex.data(IsoRole).toInt();
        item.group = isoRangeOf(item.rank).from;
    } else {
        const QDateTime date = sourceIndex.data(DisplayDateRole).toDateTime();
        // Julian day and time of day: a photo taken at 10:00:00.250 has the rank 36000250.
        item.group = date.date().toJulianDay();
        // To the millisecond: a burst's photos share their second.
        item.rank = date.time().msecsSinceStartOfDay();
    }
    return item;
}

ListItem headerOf(qint64 group)
{
    ListItem header;
    header.group = group;
    return header;
}

/// Photos of equal rank go by their texts, against the chosen order.
bool comesBefore(const ListItem& a, const ListItem& b)
{
    // Comparing with isDescending() turns the answer round: for groups 5 and 3, "less" is false,
    // which becomes true when descending, so 5 goes first. Equal values must not get this far, or
    // each would come before the other.
    if (a.group != b.group)
        return (a.group < b.group) != isDescending();
    // A header leads its group in either direction. Two headers of one group count as equal, which
    // lets headerOf() serve as a search key.
    if (a.isHeader() || b.isHeader())
        return !b.isHeader();
    if (a.rank != b.rank)
        return (a.rank < b.rank) != isDescending();
    return isDescending() ? a.text < b.text : b.text < a.text;
}

QString titleOf(qint64 group)
{
    if (isGroupedByIso())
        return isoRangeOf(group).label;
    const QDate day = QDate::fromJulianDay(group);
    ASSERT(day.isValid());
    return QLocale().toString(day, QLocale::LongFormat);
}

int headerKeyOf(qint64 group)
{
    if (!isGroupedByIso())
        return kDayHeaderKey;
    // The end of the range that comes first in the chosen order: for a range from 101 to 200, 101
    // when ascending and 200 when descending.
    return isDescending() ? isoRangeOf(group).to : isoRangeOf(group).from;
}

} // namespace

CFileDataModelProxy::CFileDataModelProxy(QObject* parent)
    : QAbstractProxyModel(parent)
{
    m_entries.reserve(kReservedEntries);
}

void CFileDataModelProxy::setSortParameters(Utils::ImageSortingMode mode, Qt::SortOrder order)
{
    sortMode = mode;
    sortOrder = order;
}

void CFileDataModelProxy::setSourceModel(QAbstractItemModel* source)
{
    ASSERT(source);
    if (source) {
        using Source = QAbstractItemModel;
        using Self = CFileDataModelProxy;
        connect(source, &Source::rowsInserted, this, &Self::onRowsInsertedToSourceModel);
        connect(source, &Source::rowsAboutToBeRemoved, this, &Self::onRowsAboutToBeRemovedFromSourceModel);
        connect(source, &Source::rowsRemoved, this, &Self::onRowsRemovedFromSourceModel);
        connect(source, &Source::dataChanged, this, &Self::onSourceDataChanged);
        // Opens a reset that onSourceModelReset closes.
        connect(source, &Source::modelAboutToBeReset, this, &Self::beginResetModel);
        connect(source, &Source::modelReset, this, &Self::onSourceModelReset);
    }
    QAbstractProxyModel::setSourceModel(source);
    // Reads the rows through sourceModel(), so it has to come after the base class has taken the
    // new source.
    rebuild();
}

void CFileDataModelProxy::setSizeHints(int headerWidth, int itemSide)
{
    const QSize itemSize(itemSide, itemSide);
    if (headerWidth == m_headerWidth && itemSize == m_itemSize)
        return;
    m_headerWidth = headerWidth;
    m_itemSize = itemSize;
    if (!m_entries.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), sizeHintRoles);
}

void CFileDataModelProxy::clearEntries()
{
    // Nothing needs to stand between the two calls: endResetModel() runs resetInternalData(),
    // which empties the list before modelReset is emitted.
    beginResetModel();
    endResetModel();
}

void CFileDataModelProxy::resetInternalData()
{
    QAbstractProxyModel::resetInternalData();
    m_entries.clear();
    m_proxyRows.clear();
}

void CFileDataModelProxy::rebuild()
{
    clearEntries();
    // Groups are days in one mode and ISO values in the other, so folds kept across a change of
    // mode would be matched against the wrong keys.
    m_collapsedGroups.clear();
    insertAllRows();
}

void CFileDataModelProxy::suspendFollowingSource()
{
    // Suspending is not counted: a second call does nothing, and one resume ends it. The folds are
    // kept meanwhile, and insertAllRows() drops those whose group is gone.
    if (std::exchange(m_isSuspended, true))
        return;
    clearEntries();
}

void CFileDataModelProxy::resumeFollowingSource()
{
    if (std::exchange(m_isSuspended, false))
        insertAllRows();
}

void CFileDataModelProxy::onSourceModelReset()
{
    // Ends the reset with an empty list. The new rows then follow as an ordinary insertion, or on
    // resuming.
    endResetModel();
    m_collapsedGroups.clear();
    if (!m_isSuspended)
        insertAllRows();
}

int CFileDataModelProxy::proxyRow(int sourceRow) const
{
    // Built in one pass over the entries, after which lookups are immediate. Each removed entry
    // empties it again, so removing many rows singly costs a full pass for each; the controller
    // suspends the proxy beyond 200.
    if (m_proxyRows.empty() && sourceModel()) {
        m_proxyRows.assign(sourceModel()->rowCount(), -1);
        for (int row = 0; row < m_entries.size(); ++row) {
            const int source = m_entries[row].sourceRow;
            if (source >= 0 && source < std::ssize(m_proxyRows))
                m_proxyRows[source] = row;
        }
    }
    return sourceRow >= 0 && sourceRow < std::ssize(m_proxyRows) ? m_proxyRows[sourceRow] : -1;
}

int CFileDataModelProxy::headerIndexForRow(int row) const
{
    if (row <= 0 || row > m_entries.size())
        return -1;
    // Goes by the entry before the row. With a header at 0, photos at 1 and 2, a header at 3 and a
    // photo at 4, row 2 gives 0 and row 4 gives 3, but row 3, a header itself, gives 0.
    const ListItem header = headerOf(m_entries[row - 1].group);
    return int(std::lower_bound(m_entries.begin(), m_entries.begin() + row, header, comesBefore) - m_entries.begin());
}

QModelIndex CFileDataModelProxy::index(int row, int column, const QModelIndex& parent) const
{
    return row >= 0 && row < rowCount(parent) && column == 0 ? createIndex(row, column) : QModelIndex();
}

int CFileDataModelProxy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

const ListItem* CFileDataModelProxy::entryAt(const QModelIndex& index) const
{
    return index.isValid() && index.row() < m_entries.size() ? &m_entries[index.row()] : nullptr;
}

QModelIndex CFileDataModelProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    const ListItem* entry = entryAt(proxyIndex);
    return entry && sourceModel() ? sourceModel()->index(entry->sourceRow, 0) : QModelIndex();
}

QModelIndex CFileDataModelProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int row = sourceIndex.model() == sourceModel() ? proxyRow(sourceIndex.row()) : -1;
    // While following is suspended no source row is listed, so nothing may be mapped then.
    ASSERT_X(row >= 0, "You can not be here");
    return index(row, 0);
}

Qt::ItemFlags CFileDataModelProxy::flags(const QModelIndex& index) const
{
    return mapToSource(index).flags();
}

QVariant CFileDataModelProxy::data(const QModelIndex& index, int role) const
{
    const ListItem* entry = entryAt(index);
    if (!entry)
        return {};
    if (entry->isHeader())
        return dataForHeader(*entry, role);
    switch (role) {
    case Qt::DisplayRole:
        // The copy that the sorting used; onSourceDataChanged keeps it fresh.
        return entry->text;
    case Qt::SizeHintRole:
        return isCollapsed(index) ? QSize() : m_itemSize;
    default:
        return mapToSource(index).data(role);
    }
}

QVariant CFileDataModelProxy::dataForHeader(const ListItem& header, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return titleOf(header.group);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft);
    case Qt::CheckStateRole:
        return header.checkState;
    case Qt::SizeHintRole:
        return QSize(m_headerWidth, kHeaderHeight);
    case IsHeaderRole:
        return true;
    case DisplayDateRole:
        return isGroupedByIso() ? QDate() : QDate::fromJulianDay(header.group);
    case IsoRole:
        return headerKeyOf(header.group);
    case GroupSelectedRole:
        return header.groupSelected;
    default:
        return {};
    }
}

// By the group under whose header the row stands, which a view asks for each row at every layout.
bool CFileDataModelProxy::isCollapsed(const QModelIndex& item) const
{
    if (!m_groupingEnabled || m_collapsedGroups.isEmpty())
        return false;
    const ListItem* entry = entryAt(item);
    return entry && m_collapsedGroups.contains(entry->group);
}

bool CFileDataModelProxy::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!entryAt(index))
        return false;
    ListItem& entry = m_entries[index.row()];
    if (!entry.isHeader())
        return QAbstractProxyModel::setData(index, value, role);

    if (role == Qt::CheckStateRole && value.toInt() != entry.checkState) {
        entry.checkState = value.toInt();
        // The set repeats the header's state because header entries are made anew by
        // insertAllRows(), which reads the folds from it. Any state but Checked counts as folded.
        if (entry.checkState == Qt::Checked)
            m_collapsedGroups.remove(entry.group);
        else
            m_collapsedGroups.insert(entry.group);
    } else if (role == GroupSelectedRole && value.toBool() != entry.groupSelected) {
        entry.groupSelected = value.toBool();
    } else {
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

ListItem CFileDataModelProxy::entryForSourceRow(int sourceRow) const
{
    const QModelIndex source = sourceModel()->index(sourceRow, 0);
    ListItem item = placeOf(source);
    item.sourceRow = sourceRow;
    item.text = source.data().toString();
    return item;
}

void CFileDataModelProxy::insertAllRows()
{
    const int count = sourceModel() ? sourceModel()->rowCount() : 0;
    QList<ListItem> entries;
    QSet<qint64> groups;
    for (int row = 0; row < count; ++row)
        groups.insert(entries.emplaceBack(entryForSourceRow(row)).group);
    m_collapsedGroups.intersect(groups);
    if (count == 0)
        return;

    for (const qint64 group : groups) {
        ListItem& header = entries.emplaceBack(headerOf(group));
        if (m_collapsedGroups.contains(group))
            header.checkState = Qt::Unchecked;
    }
    std::stable_sort(entries.begin(), entries.end(), comesBefore);

    // Announced as an insertion from row 0, which is true only because every caller has emptied
    // the list before. Five photos from two days make seven entries, rows 0 to 6, in a single
    // signal.
    beginInsertRows({}, 0, int(entries.size()) - 1);
    m_entries = std::move(entries);
    m_proxyRows.clear();
    endInsertRows();
}

void CFileDataModelProxy::onRowsInsertedToSourceModel(const QModelIndex&, int first, int last)
{
    if (m_isSuspended)
        return;
    // Has to precede the new entries, or they would be shifted as well. When two rows come in at
    // 3, the old row 3 becomes 5 and row 2 stays.
    shiftSourceRows(first, last - first + 1);
    QSet<qint64> groups;
    for (int row = first; row <= last; ++row) {
        const ListItem item = entryForSourceRow(row);
        insertEntry(item);
        groups.insert(item.group);
    }
    announceChangedGroups(groups);
}

void CFileDataModelProxy::insertEntry(const ListItem& item)
{
    const int row = int(std::upper_bound(m_entries.cbegin(), m_entries.cend(), item, comesBefore) - m_entries.cbegin());
    // A header sorts right before its photos, so if the group exists, the entry before is one of
    // its own. With days 10 and 12 listed, a photo of day 11 lands behind the last of day 10 and
    // brings a header.
    const bool needsHeader = row == 0 || m_entries.at(row - 1).group != item.group;

    beginInsertRows({}, row, needsHeader ? row + 1 : row);
    m_entries.insert(row, item);
    // Goes in at the same row and pushes the photo down to row + 1, as announced.
    if (needsHeader)
        m_entries.insert(row, headerOf(item.group));
    // Before endInsertRows(), as listeners may map rows as soon as they hear of it.
    m_proxyRows.clear();
    endInsertRows();
}

// The entries go while the source still has their rows, so that whoever hears of it reads the right items.
void CFileDataModelProxy::onRowsAboutToBeRemovedFromSourceModel(const QModelIndex&, int first, int last)
{
    if (m_isSuspended)
        return;
    QSet<qint64> groups;
    for (int sourceRow = first; sourceRow <= last; ++sourceRow) {
        // Asked anew for each row, since every removal moves the entries behind it. Row 0 is a
        // header, so a photo's row is at least 1.
        const int row = proxyRow(sourceRow);
        ASSERT(row > 0);
        if (row > 0) {
            groups.insert(m_entries.at(row).group);
            removeEntry(row);
        }
    }
    announceChangedGroups(groups);
}

void CFileDataModelProxy::onRowsRemovedFromSourceModel(const QModelIndex&, int first, int last)
{
    if (m_isSuspended)
        return;
    // The distance is negative: when rows 3 and 4 have gone, it is -2, and row 5 becomes 3.
    shiftSourceRows(last + 1, first - last - 1);
}

void CFileDataModelProxy::removeEntry(int row)
{
    const bool isOnlyItem =
        m_entries.at(row - 1).isHeader() && (row + 1 == m_entries.size() || m_entries.at(row + 1).isHeader());
    const int first = isOnlyItem ? row - 1 : row;

    beginRemoveRows({}, first, row);
    // insertEntry() does not consult the set when it makes a header, so a fold left here would
    // take hold of the group's photos if it came back.
    if (isOnlyItem)
        m_collapsedGroups.remove(m_entries.at(first).group);
    m_entries.remove(first, row - first + 1);
    m_proxyRows.clear();
    endRemoveRows();
}

void CFileDataModelProxy::shiftSourceRows(int from, int distance)
{
    // The order does not depend on source rows, so nothing has to be sorted or announced.
    for (ListItem& entry : m_entries) {
        if (entry.sourceRow >= from)
            entry.sourceRow += distance;
    }
    m_proxyRows.clear();
}

// A filter shows a header only while it shows one of the group's items, and looks again only at rows that change.
void CFileDataModelProxy::announceChangedGroups(const QSet<qint64>& groups)
{
    for (const qint64 group : groups) {
        const auto found = std::lower_bound(m_entries.cbegin(), m_entries.cend(), headerOf(group), comesBefore);
        // A group that lost its last photo has no header any more, and the search then stops at
        // the next group or at the end.
        if (found != m_entries.cend() && found->group == group) {
            const QModelIndex header = index(int(found - m_entries.cbegin()), 0);
            emit dataChanged(header, header, {IsHeaderRole});
        }
    }
}

void CFileDataModelProxy::onSourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                              const QList<int>& roles)
{
    if (m_isSuspended)
        return;
    const bool textChanged = roles.isEmpty() || roles.contains(Qt::DisplayRole);
    std::set<int> rows;
    for (int sourceRow = topLeft.row(); sourceRow <= bottomRight.row(); ++sourceRow) {
        const int row = proxyRow(sourceRow);
        ASSERT(row > 0);
        if (row <= 0)
            continue;
        if (textChanged)
            m_entries[row].text = topLeft.siblingAtRow(sourceRow).data().toString();
        // The set sorts the rows and holds a shared header once: photos at 1, 2 and 5 under
        // headers at 0 and 4 give 0, 1, 2, 4, 5, which is two runs.
        rows.insert({row, headerIndexForRow(row)});
    }
    for (const auto& [first, last] : CFileDataModelUtils::toRowRanges(rows))
        emit dataChanged(index(first, 0), index(last, 0), roles);
}
