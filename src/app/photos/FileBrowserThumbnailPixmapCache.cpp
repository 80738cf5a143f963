/*
 * Holds thumbnails by key and evicts pictures by age once their summed cost exceeds the budget.
 * Each entry with a cost has an age, under which m_keysByAge lists its key; insert() and take()
 * keep both containers and the total in step. Marks for keys on screen are kept apart and outlive
 * the entries.
 */
#include "app/photos/FileBrowserThumbnailPixmapCache.h"

#include "utils/core/Log.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {

constexpr double kPixelsPerCost = 1000;
constexpr double kMostBudgetsOnScreen = 4;

int qPixmapBytesPerPixel()
{
    constexpr int usual = 4;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A screen 24 bits deep still keeps each pixel in four bytes.
    return screen && screen->depth() >= 8 && screen->depth() <= 16 ? screen->depth() / 8 : usual;
}

} // namespace

CFileBrowserThumbnailPixmapCache::CFileBrowserThumbnailPixmapCache(quint64 bytes)
    : m_maxCost(costFromBytesCount(bytes))
{}

qint64 CFileBrowserThumbnailPixmapCache::costFromSize(const QSize& size)
{
    // 400 x 300 pixels cost 120. A picture under 500 pixels rounds to 0 and is treated like a
    // missing one.
    return size.isEmpty() ? 0 : qRound64(double(size.width()) * size.height() / kPixelsPerCost);
}

double CFileBrowserThumbnailPixmapCache::costFromBytesCount(quint64 bytes)
{
    constexpr quint64 smallestUsefulBudget = 3072;
    ASSERT(bytes == 0 || bytes >= smallestUsefulBudget);
    // At four bytes a pixel, 40000000 bytes allow a cost of 10000.
    return double(bytes) / qPixmapBytesPerPixel() / kPixelsPerCost;
}

CFileBrowserThumbnailPixmap CFileBrowserThumbnailPixmapCache::insert(const QString& key,
                                                                     const CFileBrowserThumbnailPixmap& thumbnail)
{
    if (key.isEmpty())
        return {};

    const qint64 cost = costFromSize(thumbnail.size());
    // Removing first takes any former picture out of the total and the age list; the new entry
    // then holds the state alone.
    if (double(cost) > m_maxCost || (cost == 0 && !m_entries.contains(key))) {
        remove(key);
        return m_entries[key].thumbnail = {QPixmap(), thumbnail.state()};
    }

    Entry& entry = m_entries[key];
    if (cost == 0) {
        // Ages start at 1, so erasing 0, for an entry that had no picture, does nothing.
        m_keysByAge.erase(std::exchange(entry.age, 0));
    } else if (entry.age == 0) {
        entry.age = ++m_lastAge;
        m_keysByAge.emplace(entry.age, key);
    }
    // Adds the difference to the former cost: 120 replaced by 200 adds 80.
    m_totalCost += cost - std::exchange(entry.cost, cost);
    entry.thumbnail = thumbnail;
    freeRoom(key);
    return thumbnail;
}

void CFileBrowserThumbnailPixmapCache::freeRoom(const QString& keptKey)
{
    const auto evictDownTo = [&](double limit, const QSet<QString>& sparedKeys) {
        for (auto next = m_keysByAge.begin(); double(m_totalCost) > limit && next != m_keysByAge.end();) {
            // Copied, and the iterator moved on, before remove() erases this node from the map.
            const QString oldest = (next++)->second;
            if (oldest != keptKey && !sparedKeys.contains(oldest))
                remove(oldest);
        }
    };
    // The first pass spares what is on screen. The second, at four budgets, does not, but the key
    // just inserted survives both.
    evictDownTo(m_maxCost, m_keysOnScreen);
    evictDownTo(m_maxCost * kMostBudgetsOnScreen, {});
}

const CFileBrowserThumbnailPixmap* CFileBrowserThumbnailPixmapCache::find(const QString& key) const
{
    const auto entry = m_entries.constFind(key);
    return entry == m_entries.cend() ? nullptr : &entry->thumbnail;
}

CFileBrowserThumbnailPixmap CFileBrowserThumbnailPixmapCache::take(const QString& key)
{
    // An absent key yields an empty entry with cost and age 0, which leaves the total and the age
    // list as they were.
    const Entry entry = m_entries.take(key);
    m_totalCost -= entry.cost;
    m_keysByAge.erase(entry.age);
    return entry.thumbnail;
}

void CFileBrowserThumbnailPixmapCache::clear()
{
    m_entries.clear();
    m_keysByAge.clear();
    m_keysOnScreen.clear();
    m_totalCost = 0;
}

void CFileBrowserThumbnailPixmapCache::setOnScreen(const QString& key, bool isOnScreen)
{
    if (isOnScreen)
        m_keysOnScreen.insert(key);
    else
        m_keysOnScreen.remove(key);
}

bool CFileBrowserThumbnailPixmapCache::hasKeyWithState(const QString& key, ThumbnailState state)
{
    const auto entry = m_entries.find(key);
    if (entry == m_entries.end() || entry->thumbnail.state() != state)
        return false;
    // Changes the state alone, so the cost stays right.
    entry->thumbnail.dropLoadingState();
    return true;
}

void CFileBrowserThumbnailPixmapCache::collectKeysWithState(ThumbnailState state, QStringList* keys)
{
    for (const QString& key : m_entries.keys()) {
        if (hasKeyWithState(key, state) && keys)
            keys->append(key);
    }
}
