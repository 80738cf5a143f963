/*
 * Keeps the table of a cache file cut into equal slots, and turns it into bytes and back. Entries,
 * store order and free slots change together: insertEntry() takes a slot, evicting the oldest
 * entry when the index is full, and removeEntry() gives one back. fromBytes() accepts only a table
 * in which the slots add up without gap or overlap.
 */
#include "app/photos/DiskCacheIndex.h"

#include <QDateTime>
#include <QIODevice>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace DiskCache {

// The order of the fields is the stored format, so the reading operator below has to keep to it.
QDataStream& operator<<(QDataStream& stream, const IndexEntry& entry)
{
    return stream << entry.slotOffset << entry.dataSize << entry.sourceModified << entry.storedAt << entry.userData
                  << entry.crc;
}

QDataStream& operator>>(QDataStream& stream, IndexEntry& entry)
{
    return stream >> entry.slotOffset >> entry.dataSize >> entry.sourceModified >> entry.storedAt >> entry.userData
           >> entry.crc;
}

namespace {

constexpr int kSmallestSide = 32;

// No cache comes near these; within them no offset or time overflows.
constexpr int kLargestSide = 1 << 13;
constexpr qint64 kLargestSlot = 1 << 28;
// With the largest slot of 2^28 bytes, fewer than 2^31 entries keep each offset below 2^59.
constexpr qint64 kMostEntries = std::numeric_limits<qint32>::max();
// Half the range leaves room for putInStoreOrder() to count a time upwards.
constexpr qint64 kLatestTime = std::numeric_limits<qint64>::max() / 2;

/// Qt's own reader of lists reserves whatever count it is told.
template <typename ReadItem>
void readCounted(QDataStream& stream, ReadItem readItem)
{
    // The loop ends at the first failed read, so a false count costs no more than the bytes that
    // are there.
    quint32 count = 0;
    for (stream >> count; count > 0 && stream.status() == QDataStream::Ok; --count)
        readItem();
}

template <typename T>
T read(QDataStream& stream)
{
    T value{};
    stream >> value;
    return value;
}

} // namespace

// At least one entry, since allocateSlot() evicts from a full index and needs something to evict.
// Without a slot size, one is derived from the side: 700 gives 700 * 700 * 3 + 100 = 1470100
// bytes.
IndexData::IndexData(qint64 maxEntries, int maxSide, qint64 slotSize)
    : m_maxEntries(std::clamp<qint64>(maxEntries, 1, kMostEntries))
    , m_maxSide(std::max(maxSide, kSmallestSide))
    , m_slotSize(slotSize > 0 ? slotSize : qint64(m_maxSide) * m_maxSide * 3 + 100)
{}

std::optional<IndexData> IndexData::fromBytes(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(kStreamVersion);

    const auto format = read<QByteArray>(stream);
    const auto nextOffset = read<qint64>(stream);
    const auto maxEntries = read<qint64>(stream);
    const auto maxSide = read<qint32>(stream);
    QHash<QString, IndexEntry> entries;
    readCounted(stream, [&] { stream >> entries[read<QString>(stream)]; });
    // The store order says nothing that the entries do not.
    readCounted(stream, [&] { read<std::pair<qint64, QString>>(stream); });
    QList<qint64> freeSlots;
    readCounted(stream, [&] { freeSlots.append(read<qint64>(stream)); });
    const auto slotSize = read<qint64>(stream);
    // Checked before the constructor squares the side. Failed reads above need no check of their
    // own, as the stream keeps its error status.
    if (stream.status() != QDataStream::Ok || format != kFormat || maxSide > kLargestSide || slotSize > kLargestSlot)
        return std::nullopt;

    IndexData index(maxEntries, maxSide, slotSize);
    index.m_nextOffset = nextOffset;
    index.m_entries = std::move(entries);
    index.m_freeSlots = std::move(freeSlots);
    // Has to come before the store order is rebuilt, which counts on times within kLatestTime.
    if (!index.isConsistent())
        return std::nullopt;
    // Entries that share a time are moved apart here, as on insertion.
    for (auto entry = index.m_entries.begin(); entry != index.m_entries.end(); ++entry)
        index.putInStoreOrder(entry.key(), *entry);
    return index;
}

/// Every slot before the next offset is either free or holds one image that fits it.
bool IndexData::isConsistent() const
{
    QList<qint64> offsets = m_freeSlots;
    for (const IndexEntry& entry : m_entries) {
        if (entry.dataSize <= 0 || entry.dataSize > m_slotSize || entry.storedAt > kLatestTime)
            return false;
        offsets.append(entry.slotOffset);
    }

    // Sorted, the offsets must run 0, s, 2s and so on, so a gap and a slot used twice both fail.
    // With slots of 196608 bytes, entries at 0 and 393216 and a free slot at 196608 pass if the
    // next offset is 589824.
    std::ranges::sort(offsets);
    for (qsizetype slot = 0; slot < offsets.size(); ++slot) {
        if (offsets[slot] != slot * m_slotSize)
            return false;
    }
    return offsets.size() <= m_maxEntries && m_nextOffset == offsets.size() * m_slotSize;
}

QByteArray IndexData::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << QByteArray(kFormat) << m_nextOffset << m_maxEntries << qint32(m_maxSide) << m_entries << m_storeOrder
           << m_freeSlots << m_slotSize;
    return bytes;
}

IndexEntry* IndexData::find(const QString& key)
{
    const auto entry = m_entries.find(key);
    return entry == m_entries.end() ? nullptr : &*entry;
}

IndexEntry& IndexData::insertEntry(const QString& key)
{
    // Comes before the reference is taken, as an eviction changes the hash. The key must be new:
    // otherwise its former slot would be neither free nor in use.
    const qint64 offset = allocateSlot();
    IndexEntry& entry = m_entries[key];
    entry.slotOffset = offset;
    // Never before the newest entry, so that neither a burst nor a clock set back upsets the order of eviction.
    entry.storedAt = std::max(QDateTime::currentMSecsSinceEpoch(), m_storeOrder.isEmpty() ? 0 : m_storeOrder.lastKey());
    putInStoreOrder(key, entry);
    return entry;
}

qint64 IndexData::allocateSlot()
{
    // The copy keeps the key alive while removeEntry() erases the map node that holds it.
    if (m_entries.size() == m_maxEntries)
        removeEntry(QString(m_storeOrder.first()));
    if (!m_freeSlots.isEmpty())
        return m_freeSlots.takeFirst();
    // Answers the old end of the slots and moves it on by one slot.
    return std::exchange(m_nextOffset, m_nextOffset + m_slotSize);
}

void IndexData::putInStoreOrder(const QString& key, IndexEntry& entry)
{
    // Times are the keys of the map, so a second entry stored at 1000 becomes 1001 instead of
    // replacing the first.
    while (m_storeOrder.contains(entry.storedAt))
        ++entry.storedAt;
    m_storeOrder.insert(entry.storedAt, key);
}

bool IndexData::removeEntry(const QString& key)
{
    if (!m_entries.contains(key))
        return false;
    const IndexEntry entry = m_entries.take(key);
    m_storeOrder.remove(entry.storedAt);
    m_freeSlots.append(entry.slotOffset);
    // An empty index forgets its slots and starts again at offset 0.
    if (m_entries.isEmpty()) {
        m_freeSlots.clear();
        m_nextOffset = 0;
    }
    return true;
}

} // namespace DiskCache
