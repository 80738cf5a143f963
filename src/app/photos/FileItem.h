#pragma once

#include "app/config/ProcessedOutputs.h"
#include "app/photos/AbstractFileItem.h"

#include <QHash>
#include <QMap>
#include <QReadWriteLock>

#include <vector>

class CFileItemAttributesProvider;

namespace Arvo::Metadata {
class Metadata;
}

/// The file item, with what only its collection needs: making it, linking it and listening to it. Any thread.
class CFileItem final : public CAbstractFileItem
{
public:
    /// Without a provider the item has no attribute but its path.
    CFileItem(const QFileInfo& file, FileItemKind kind, const Arvo::Metadata::Metadata* metadata = nullptr,
              const CFileItemAttributesProvider* provider = nullptr);

    QVariant attribute(FileItemAttribute id) const override;
    void setAttribute(FileItemAttribute id, const QVariant& value, bool notify) override;
    CAbstractFileItemPtr stackBuddy() const override;
    StackBuddyType stackBuddyType() const override;
    QFileInfoList processedFiles() const override;

    /// The file that the item was made from. Unlike sourcePath(), it does not follow a rename.
    QFileInfo fileInfo() const { return QFileInfo(m_firstPath); }
    /// Of a raw made with its metadata, what its outputs inherit from it; else nameless.
    const OutputPath::PhotoIdentity& identity() const { return m_identity; }
    /// The current buddy, or null. The caller keeps it alive by other means.
    CAbstractFileItem* rawStackBuddy() const { return stackBuddy().data(); }

    /// Links are weak. A buddy of another type becomes the current one unless its file is older. A null buddy removes
    /// the link, and the first of DNG, JPEG and TIFF that is left becomes current. Notifies when the type changes.
    void setStackBuddy(StackBuddyType type, const CFileItemPtr& buddy, bool notify);
    /// Removes the link to that item, if there is one, and no other.
    void removeStackBuddy(const CFileItem& buddy, bool notify);
    void clearStackBuddies(bool notify);
    /// Those that still exist, by ascending type.
    QList<CFileItemPtr> stackBuddies() const;

    /// Replaces an earlier version of the same file.
    void addProcessedFile(const QFileInfo& file);

    /// faListIndex, at the price of an integer: removing a row renumbers all that follow.
    int listIndex() const { return m_listIndex; }
    void setListIndex(int row) { m_listIndex.store(row, std::memory_order_relaxed); }

    /// The target has a slot onItemAttributeChanged(QString key, int attribute), and withdraws before it is destroyed.
    void setNotifyTarget(QObject* target);

private:
    using Buddies = QMap<StackBuddyType, QWeakPointer<CFileItem>>;

    struct ProcessedFile
    {
        QDateTime modified;
        QString path;
    };

    void readMetadata(const Arvo::Metadata::Metadata& metadata);
    bool storeAttribute(FileItemAttribute id, const QVariant& value);
    bool storeStackBuddy(StackBuddyType type, const CFileItemPtr& buddy);
    bool displaces(const CFileItemPtr& lastBuddy) const;
    Buddies buddiesByType() const;
    void notifyAbout(FileItemAttribute id) const;

    const QString m_firstPath;
    OutputPath::PhotoIdentity m_identity;
    /// When the file was last touched in any way, as found when the item was made.
    const QDateTime m_changeTime;
    std::atomic<int> m_listIndex = -1;

    mutable QReadWriteLock m_attributesLock;
    QHash<FileItemAttribute, QVariant> m_attributes;

    mutable QReadWriteLock m_outputsLock;
    Buddies m_buddies;
    StackBuddyType m_currentBuddy = sbNone;
    std::vector<ProcessedFile> m_processedFiles;

    mutable QMutex m_notifyMutex;
    QObject* m_notifyTarget = nullptr;
};
