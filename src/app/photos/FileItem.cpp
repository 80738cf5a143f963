/*
 * Keeps what is known of one photo file: its attributes, its weak links to the raw or the outputs
 * it belongs with, and the files that were made from it. Attributes, links and the notify target
 * have separate locks, and the list row is an atomic outside them. A setter stores the value under
 * its lock, releases it, and only then notifies, so the slot can read the item back without a
 * deadlock. A notification carries the item's key, not a pointer.
 */
#include "app/photos/FileItem.h"

#include "app/optics/CAFModulesManager.h"
#include "app/photos/FileItemAttributesProvider.h"
#include "utils/core/Log.h"
#include "utils/correction/CEConversions.h"
#include "utils/correction/CEImageInfo.h"

#include <QThread>

#include <algorithm>
#include <sstream>

using Arvo::Metadata::Metadata;
using Arvo::Metadata::TagId;

namespace {

QDateTime changeTimeOf(const QFileInfo& file)
{
    return std::max({file.lastModified(), file.lastRead(), file.metadataChangeTime()});
}

QString tagText(const Metadata& metadata, TagId id)
{
    std::ostringstream text;
    if (const std::optional<Arvo::Metadata::TagItem> item = metadata.GetTagItem(id))
        text << *item;
    return QString::fromStdString(text.str());
}

} // namespace

CFileItem::CFileItem(const QFileInfo& file, FileItemKind kind, const Metadata* metadata,
                     const CFileItemAttributesProvider* provider)
    : CAbstractFileItem(kind)
    , m_firstPath(file.absoluteFilePath())
    , m_changeTime(changeTimeOf(file))
{
    // The order matters: readMetadata() assigns the whole attribute table, so anything stored
    // before it would be lost. No lock is taken here because no other thread can know the item
    // yet.
    if (provider && metadata)
        readMetadata(*metadata);
    if (metadata && kind == fkRawSource)
        m_identity = OutputPath::identityOfSource(file, *metadata);
    m_attributes[faSourcePath] = m_firstPath;
    // Last, because the provider asks the item for its shoot date and its kind. Nothing is
    // notified, as the item has no target before it is approved.
    if (provider)
        provider->setupAttributesFor(*this, file, false);
}

void CFileItem::readMetadata(const Metadata& metadata)
{
    // A tag that is absent reads as 0, so for these attributes a missing value and a real 0 look
    // the same.
    const auto integer = [&](TagId id) { return metadata.Get<int>(id).value_or(0); };
    const auto real = [&](TagId id) { return metadata.Get<double>(id).value_or(0); };
    const auto shotDate = metadata.Get<Arvo::Metadata::DateTime>(TagId::ShotDate).value_or(Arvo::Metadata::DateTime());

    m_attributes = {
        {faShootDateTime, ARVO_Brisav4::metadataDateTimeToQDateTime(shotDate)},
        {faIsoLevel, integer(TagId::Iso)},
        {faExposureTime, real(TagId::ExposureTime)},
        {faAperture, real(TagId::FNumber)},
        {faExposureBias, real(TagId::ExposureBias)},
        {faMeteringMode, tagText(metadata, TagId::MeteringMode)},
        {faExposureProgram, tagText(metadata, TagId::ExposureProgram)},
        {faCameraMaker, tagText(metadata, TagId::Make)},
        {faCameraModel, tagText(metadata, TagId::Model)},
        {faSupportsKlar, Arvo::SupportsKLAR(metadata)},
        {faSupportsDeepRaw2RGBv2, Arvo::SupportsDeepRaw2RGBv2(metadata)},
        {faSupportsDeepRaw2RGBv4, Arvo::SupportsDeepRaw2RGBv4(metadata)},
        {faImageSize, QSize(integer(TagId::Width), integer(TagId::Height))},
        {faOpticalModules, CAFModulesManager::instance().modulesForImage(metadata)},
    };

    double zoom = 0;
    const bool isZoomed = isRawSource() && CeUtils::hasEmbeddedDigitalZoom(metadata, &zoom);
    if (isZoomed) {
        m_attributes[faHasEmbeddedDigitalZoom] = true;
        m_attributes[faDigitalZoomWidth] = integer(TagId::Width);
    }
    // Present whenever metadata was read, with 0.0 for no zoom, unlike the two attributes above,
    // which exist only with a zoom.
    m_attributes[faDigitalZoom] = isZoomed ? zoom : 0.0;
}

QVariant CFileItem::attribute(FileItemAttribute id) const
{
    // The row lives in the atomic, not in the table, so asking for it takes no lock.
    if (id == faListIndex)
        return listIndex();
    const QReadLocker lock(&m_attributesLock);
    return m_attributes.value(id);
}

void CFileItem::setAttribute(FileItemAttribute id, const QVariant& value, bool notify)
{
    ASSERT_X_RETURN(id != faListIndex, "Only the collection numbers its items");
    // The write lock is gone once storeAttribute() returns. Holding it during a direct call would
    // block a slot that reads an attribute of this item.
    if (storeAttribute(id, value) && notify)
        notifyAbout(id);
}

/// Answers whether that changed anything.
bool CFileItem::storeAttribute(FileItemAttribute id, const QVariant& value)
{
    const QWriteLocker lock(&m_attributesLock);
    // An invalid value means removal, and removing what was not there counts as no change.
    if (!value.isValid())
        return m_attributes.remove(id);
    // A new entry starts as an invalid variant, which differs from the valid value, so a first
    // store counts as a change.
    QVariant& stored = m_attributes[id];
    if (stored == value)
        return false;
    stored = value;
    return true;
}

CAbstractFileItemPtr CFileItem::stackBuddy() const
{
    // Null without a current buddy, and also when the buddy has been destroyed, since the link is
    // weak and the current type stays as it was.
    const QReadLocker lock(&m_outputsLock);
    return m_buddies.value(m_currentBuddy).toStrongRef();
}

StackBuddyType CFileItem::stackBuddyType() const
{
    const QReadLocker lock(&m_outputsLock);
    return m_currentBuddy;
}

void CFileItem::setStackBuddy(StackBuddyType type, const CFileItemPtr& buddy, bool notify)
{
    if (storeStackBuddy(type, buddy) && notify)
        notifyAbout(faStackBuddyChanged);
}

/// Answers whether another type is current now.
bool CFileItem::storeStackBuddy(StackBuddyType type, const CFileItemPtr& buddy)
{
    const QWriteLocker lock(&m_outputsLock);
    const StackBuddyType oldType = m_currentBuddy;
    if (buddy) {
        m_buddies[type] = buddy;
        // A dead current buddy yields to the new one. With a current JPEG changed at 10:05, a DNG
        // changed at 10:00 is linked but the JPEG stays current, while a DNG of 10:05 or later
        // takes over.
        if (oldType == sbNone || oldType == type || buddy->displaces(m_buddies.value(oldType).toStrongRef()))
            m_currentBuddy = type;
    } else {
        m_buddies.remove(type);
        // The map is sorted by type, so the lowest one left wins, whichever was current before.
        // With DNG, JPEG and TIFF linked and TIFF current, removing the JPEG makes the DNG
        // current.
        m_currentBuddy = m_buddies.isEmpty() ? sbNone : m_buddies.firstKey();
    }
    return m_currentBuddy != oldType;
}

bool CFileItem::displaces(const CFileItemPtr& lastBuddy) const
{
    // People read the choice of a buddy as the work of the one call that makes it.
    LOG_FUNCTION_NAME("CFileItem::setStackBuddy");
    const QDateTime lastTime = lastBuddy ? lastBuddy->m_changeTime : QDateTime();
    LOG_DEBUG("last buddy ", lastBuddy ? lastBuddy->sourcePath() : "Not valid last buddy!",
              " last change time: ", lastTime.toString(), " new buddy ", sourcePath(),
              " last change time: ", m_changeTime.toString());

    // Equal times favour the new buddy. The change time is constant, so comparing it needs no lock
    // of the other item.
    const bool isOlder = lastBuddy && m_changeTime < lastTime;
    LOG_DEBUG(isOlder ? "Keeping old buddy" : "Selecting new buddy");
    return !isOlder;
}

void CFileItem::removeStackBuddy(const CFileItem& buddy, bool notify)
{
    // Walks a copy, because setStackBuddy() takes the write lock and alters the map itself.
    for (const auto& [type, linked] : buddiesByType().asKeyValueRange()) {
        if (linked.toStrongRef() == &buddy)
            setStackBuddy(type, nullptr, notify);
    }
}

void CFileItem::clearStackBuddies(bool notify)
{
    // One type at a time, so several changes can be announced: with a DNG current and a JPEG
    // beside it, first the JPEG becomes current, then none.
    for (const StackBuddyType type : buddiesByType().keys())
        setStackBuddy(type, nullptr, notify);
}

QList<CFileItemPtr> CFileItem::stackBuddies() const
{
    QList<CFileItemPtr> buddies;
    for (const QWeakPointer<CFileItem>& linked : buddiesByType()) {
        if (const CFileItemPtr buddy = linked.toStrongRef())
            buddies.append(buddy);
    }
    return buddies;
}

CFileItem::Buddies CFileItem::buddiesByType() const
{
    const QReadLocker lock(&m_outputsLock);
    return m_buddies;
}

QFileInfoList CFileItem::processedFiles() const
{
    const QReadLocker lock(&m_outputsLock);
    QFileInfoList files;
    for (const ProcessedFile& file : m_processedFiles)
        files.append(QFileInfo(file.path));
    return files;
}

void CFileItem::addProcessedFile(const QFileInfo& file)
{
    const ProcessedFile added{file.lastModified(), file.absoluteFilePath()};
    // Newest first, with the path deciding between equal times so that the order is definite.
    // processedFiles() hands the files out in this order, and relinking outputs relies on it.
    const auto processedFilesOrder = [](const ProcessedFile& a, const ProcessedFile& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
    };

    const QWriteLocker lock(&m_outputsLock);
    // The old entry has to go first, as a new time means a new place. With a.jpg of 12:00 before
    // b.jpg of 10:00, a b.jpg rewritten at 13:00 moves to the front.
    std::erase_if(m_processedFiles, [&](const ProcessedFile& known) { return known.path == added.path; });
    m_processedFiles.insert(std::ranges::lower_bound(m_processedFiles, added, processedFilesOrder), added);
}

void CFileItem::setNotifyTarget(QObject* target)
{
    // Waits for a thread that is just posting a call, so after a null target is set no other
    // thread posts to the old one.
    const QMutexLocker lock(&m_notifyMutex);
    m_notifyTarget = target;
}

void CFileItem::notifyAbout(FileItemAttribute id) const
{
    QMutexLocker lock(&m_notifyMutex);
    QObject* const target = m_notifyTarget;
    if (!target)
        return;
    // From another thread the lock keeps the target alive until the call is posted. On its own thread the call is
    // direct, and may well remove this item.
    if (target->thread() == QThread::currentThread())
        lock.unlock();
    // A posted call may arrive after the item has left the collection. The receiver looks the key
    // up and finds nothing, where a pointer would dangle.
    QMetaObject::invokeMethod(target, "onItemAttributeChanged", Q_ARG(QString, key()), Q_ARG(int, id));
}
