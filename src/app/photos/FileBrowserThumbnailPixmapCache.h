#pragma once

#include "app/photos/FileBrowserThumbnailPixmap.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>

/// Thumbnails by item key, within a memory budget. The picture that came first is the first to go, however often it
/// was read or replaced since. Entries without a picture cost nothing and stay. GUI thread only.
class CFileBrowserThumbnailPixmapCache
{
public:
    explicit CFileBrowserThumbnailPixmapCache(quint64 bytes);

    /// Answers the thumbnail as it is held: of a picture beyond the whole budget, only the state is.
    CFileBrowserThumbnailPixmap insert(const QString& key, const CFileBrowserThumbnailPixmap& thumbnail);
    /// Null when absent. Valid until the cache changes.
    const CFileBrowserThumbnailPixmap* find(const QString& key) const;
    CFileBrowserThumbnailPixmap take(const QString& key);
    void remove(const QString& key) { take(key); }
    void clear();

    /// Pictures on screen are not evicted, or a large screen of small cells would reload them without end. For their
    /// sake the cache grows to a few times its budget.
    void setOnScreen(const QString& key, bool isOnScreen);

    // Both also drop the loading state of what they find.
    bool hasKeyWithState(const QString& key, ThumbnailState state);
    void collectKeysWithState(ThumbnailState state, QStringList* keys = nullptr);

    // Costs are thousands of pixels.
    qint64 totalCost() const { return m_totalCost; }
    double maxCost() const { return m_maxCost; }
    static qint64 costFromSize(const QSize& size);
    static double costFromBytesCount(quint64 bytes);

private:
    struct Entry
    {
        CFileBrowserThumbnailPixmap thumbnail;
        qint64 cost = 0;
        quint64 age = 0; ///< Its place in m_keysByAge; 0 without a cost.
    };

    void freeRoom(const QString& keptKey);

    const double m_maxCost;
    qint64 m_totalCost = 0;
    quint64 m_lastAge = 0;
    QHash<QString, Entry> m_entries;
    std::map<quint64, QString> m_keysByAge;
    QSet<QString> m_keysOnScreen;
};
