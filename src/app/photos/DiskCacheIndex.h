#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace DiskCache {

/// What all streams of the cache are written with.
inline constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

struct IndexEntry
{
    qint64 slotOffset = 0;
    qint64 dataSize = 0;
    qint64 sourceModified = 0; ///< Milliseconds since the epoch.
    qint64 storedAt = 0;       ///< Likewise. No two entries have the same.
    QByteArray userData;       ///< One streamed QVariant.
    qint32 crc = 0;
};

QDataStream& operator<<(QDataStream& stream, const IndexEntry& entry);
QDataStream& operator>>(QDataStream& stream, IndexEntry& entry);

/// Which image lies in which of the data file's equal slots, and which slot is used next. Not thread-safe.
class IndexData
{
public:
    static constexpr char kFormat[] = "JPG";
    static constexpr int kDefaultMaxSide = 700;
    static constexpr qint64 kDefaultSlotSize = 0x30000;

    explicit IndexData(qint64 maxEntries, int maxSide = kDefaultMaxSide, qint64 slotSize = kDefaultSlotSize);

    /// Empty when the bytes are cut short or contradict themselves.
    static std::optional<IndexData> fromBytes(const QByteArray& bytes);
    QByteArray toBytes() const;

    int maxSide() const { return m_maxSide; }
    qint64 slotSize() const { return m_slotSize; }

    /// Null when absent. Valid until the index changes.
    IndexEntry* find(const QString& key);

    /// Gives a key that has no entry a slot: a freed one, else a new one, else that of the oldest entry.
    IndexEntry& insertEntry(const QString& key);
    bool removeEntry(const QString& key);

private:
    bool isConsistent() const;
    qint64 allocateSlot();
    void putInStoreOrder(const QString& key, IndexEntry& entry);

    qint64 m_maxEntries;
    int m_maxSide;
    qint64 m_slotSize;
    qint64 m_nextOffset = 0;
    QHash<QString, IndexEntry> m_entries;
    QMap<qint64, QString> m_storeOrder;
    QList<qint64> m_freeSlots;
};

} // namespace DiskCache
