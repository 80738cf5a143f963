#pragma once

#include "app/config/ProcessedOutputs.h"
#include "app/photos/FileItemsWideList.h"
#include "app/photos/IFileItemReceiverInterface.h"

#include <QMutex>
#include <QObject>
#include <QSet>

/// The items of one file model, in row order, and the place where files become items.
///
/// The two overrides are for the scanner's thread, and the look-ups by key and path are for any. All else is for the
/// GUI thread. A new item can be looked up at once, but has no row until the model merges it.
class CFilesCollectionList : public QObject, public IFileItemReceiverInterface
{
    Q_OBJECT

public:
    /// The provider is not owned.
    explicit CFilesCollectionList(const CFileItemAttributesProvider* provider);

    /// Adds a raw file and those of its outputs that are on disk. True too for a file that is here already. Of a file
    /// that another has replaced under its name, the new one replaces the item at the next merge.
    bool appendToCollection(const QFileInfo& file, const std::function<bool()>& isStopped) override;
    /// Adds the outputs that were overlooked in large folders because they are not named after their raws.
    void finishAppending(const std::function<bool()>& isStopped) override;
    /// Of these files, which are to be read again as another program changes them, one that cannot be read, as while
    /// it is written, keeps its item the next time it comes, rather than leave as a damaged file does. Any thread.
    void keepIfUnreadable(const QFileInfoList& files);
    /// Adds an output and links it with its raw. It replaces an item for the same file at the next merge.
    bool appendProcessedImage(const QFileInfo& output, const CFileItemPtr& raw);

    /// Raws and outputs alike.
    const QList<CFileItemPtr>& items() const { return m_items.approved(); }
    int count() const { return int(items().size()); }

    // Null, or -1, for what is not there.
    CFileItemPtr itemAt(int row) const { return items().value(row); }
    CFileItemPtr itemBySourcePath(const QFileInfo& file) const { return m_items.itemBySourcePath(file); }
    CFileItemPtr itemByKey(const QString& key) const { return m_items.itemByKey(key); }
    int indexOf(const CAbstractFileItem* item) const { return m_items.indexOf(item); }
    bool contains(const QFileInfo& file) const { return !itemBySourcePath(file).isNull(); }

    /// The items linked with this one, among them outputs that a later one of their format has pushed aside.
    QList<CFileItemPtr> linkedItems(const CFileItem& item) const;
    /// Shows for each format that has lost its output the newest that is left, as a scan would.
    void relinkOutputsOf(CFileItem& raw);
    const CFileItemAttributesProvider* provider() const { return m_provider; }

    // For the model, which tells its views about these changes.
    /// Removes the items whose paths others have taken, with what the disk cache holds of them, and the outputs that
    /// are still those of such a raw.
    void removeSuperseded() { removeSuperseded(takeSuperseded()); }
    /// Those items, for the caller to hear of before they leave through removeSuperseded(items).
    QList<CFileItemPtr> takeSuperseded() { return m_items.takeSuperseded(); }
    void removeSuperseded(QList<CFileItemPtr> items);
    /// How many wait for a row.
    int temporaryCount() const { return m_items.temporaryCount(); }
    void mergeTemporary(int count) { m_items.mergeTemporary(count); }
    void updateItemKey(const QString& oldPath, const QString& newPath) { m_items.updateItemKey(oldPath, newPath); }
    void clear() { m_items.clear(); }
    /// Gives back the memory that only a scan needs. Not while one is running.
    void squeeze();

signals:
    void beginRemoveItems(int first, int last, bool eraseFromDiskCache);
    void endRemoveItems();
    void itemAttributeChanged(int row, int attribute);
    /// The output of a processing run waits for its row.
    void mergeNewItemRequired();

public slots:
    // All leave the buddies in the collection, unlinked.
    bool removeAt(int row, int count, bool eraseFromDiskCache);
    bool removeBySourcePath(const QFileInfo& source, bool eraseFromDiskCache);
    /// Those with a row go in one removal for each run of adjacent rows, from the last run up.
    bool removeItems(const QList<CFileItemPtr>& items, bool eraseFromDiskCache);

private slots:
    void onItemAttributeChanged(const QString& key, int attribute);

private:
    struct ScannedRaw
    {
        QString key;
        OutputPath::PhotoIdentity identity;
    };

    /// Of a raw that is here already, as those of a card that was unmounted meanwhile.
    void appendOutputsThatCame(const CFileItemPtr& raw, const std::function<bool()>& isStopped);
    CFileItemPtr createLinkedOutput(const QFileInfo& output, const CFileItemPtr& raw) const;
    bool takeKeptIfUnreadable(const QFileInfo& file);
    void handleProcessedFileAttributeNotification(const CFileItemPtr& raw);
    bool remove(const CFileItemPtr& item, bool eraseFromDiskCache);
    void unlink(CFileItem& item);

    const CFileItemAttributesProvider* const m_provider;
    CFileItemsWideList m_items{*this};

    // The scanner's.
    OutputPath::OutputFinder m_outputFinder;
    QList<ScannedRaw> m_quicklySearched;

    QMutex m_keptMutex;
    QSet<QString> m_keptIfUnreadable;
};
