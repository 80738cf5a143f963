/*
 * Works out what the program asks of an item from the attributes its subclass stores and from its
 * stack buddy. The output queries build on one another: processedPath() feeds outputPaths(), which
 * firstExistingOutput() searches, and processingStatus() relies on it too. The optics module and
 * the processing method are no attributes but members, which one mutex guards.
 */
#include "app/photos/AbstractFileItem.h"

#include "app/optics/CAFModulesManager.h"
#include "utils/core/Log.h"
#include "utils/correction/MethodSupport.h"

#include <QDebug>

namespace {

// Results and notifications name an item by its key and may arrive after it has gone, so an address would not do.
QString nextKey()
{
    // Atomic, since items may be made on several threads at once. The first key is "1".
    static std::atomic<qint64> count = 0;
    return QString::number(++count);
}

} // namespace

CAbstractFileItem::CAbstractFileItem(FileItemKind kind)
    : m_kind(kind)
    , m_key(nextKey())
{}

double CAbstractFileItem::megapixels() const
{
    const QSize size = imageSize();
    // Dividing the width first makes the product a double, which cannot overflow an int: 6000 x
    // 4000 gives 0.006 * 4000 = 24.
    return size.isValid() ? size.width() / 1e6 * size.height() : 0;
}

bool CAbstractFileItem::supportsDenoisingMethod(ProcessingOptions method) const
{
    const std::optional<bool> isSupported = methodSupportOf(*this, method);
    if (!isSupported)
        LOG_ERROR("CAbstractFileItem::supportsDenoisingMethod: unknown method");
    return isSupported.value_or(false);
}

bool CAbstractFileItem::isStillItsFile(const QFileInfo& file) const
{
    // Two invalid times compare equal, so a file without a known birth time can still match.
    return fileSize() == file.size() && attribute(faLastModified).toDateTime() == file.lastModified()
           && attribute(faBirthTime).toDateTime() == file.birthTime();
}

std::optional<QString> CAbstractFileItem::opticalModulePath() const
{
    const QMutexLocker lock(&m_choicesMutex);
    return m_opticalModulePath;
}

void CAbstractFileItem::setOpticalModulePath(const QString& moduleId)
{
    // Looked up before locking, so that the mutex is held for the assignment alone.
    const QString path = CAFModulesManager::instance().moduleFilePathOrDefault(moduleId);
    const QMutexLocker lock(&m_choicesMutex);
    m_opticalModulePath = path;
}

ProcessingStatus CAbstractFileItem::processingStatus() const
{
    const auto status = ProcessingStatus(attribute(faProcessingStatus).toInt());
    if (status == psQueued || status == psProcessing)
        return status;
    // Here an output in the buddy's place outweighs the stored status. The path is tested too,
    // because the flag may be set while no buddy is there.
    return attribute(faOutputIsBuddy).toBool() && !processedPath().isEmpty() ? psProcessed : status;
}

void CAbstractFileItem::setProcessingStatus(ProcessingStatus status, bool notify)
{
    setAttribute(faProcessingStatus, int(status), notify);
}

double CAbstractFileItem::progress() const
{
    return isRawSource() ? attribute(faProgress).toDouble() : 0;
}

void CAbstractFileItem::clearProgress(bool withBuddy)
{
    // The false ends the recursion: the buddy's own buddy is this item again.
    if (const CAbstractFileItemPtr buddy = withBuddy ? stackBuddy() : nullptr)
        buddy->clearProgress(false);
    clearAttribute(faProgress, false);
}

ImageSaveResult CAbstractFileItem::lastError() const
{
    return ImageSaveResult(attribute(faLastError).toInt());
}

void CAbstractFileItem::setLastError(ImageSaveResult error)
{
    // No error is stored as an absent attribute, which lastError() reads back as 0, so eNoError
    // has to be 0.
    setAttribute(faLastError, error == ImageSaveResult::eNoError ? QVariant() : QVariant(int(error)), true);
}

std::optional<ProcessingOptions> CAbstractFileItem::processingMethod() const
{
    const QMutexLocker lock(&m_choicesMutex);
    return m_processingMethod;
}

void CAbstractFileItem::setProcessingMethod(ProcessingOptions method)
{
    const QMutexLocker lock(&m_choicesMutex);
    m_processingMethod = method;
}

QString CAbstractFileItem::buddySourcePath() const
{
    const CAbstractFileItemPtr buddy = stackBuddy();
    return buddy ? buddy->sourcePath() : QString();
}

StackBuddyType CAbstractFileItem::buddyTypeFromExtension(Arvo::ExportType type)
{
    switch (type) {
    case Arvo::ExportType::Jpeg:
        return sbJpeg;
    case Arvo::ExportType::Tiff:
        return sbTiff;
    case Arvo::ExportType::Dng:
        return sbDng;
    }
    ASSERT(false);
    return sbNone;
}

QString CAbstractFileItem::processedPath() const
{
    if (!isRawSource())
        return {};
    // With the flag set, the path comes from the buddy itself and is empty once there is none.
    return attribute(faOutputIsBuddy).toBool() ? buddySourcePath() : attribute(faProcessedPath).toString();
}

QStringList CAbstractFileItem::outputPaths(bool includeSource) const
{
    QStringList paths;
    // A raw a.dng whose output a.jpg is its buddy lists a.jpg twice, then a.dng if the source is
    // wanted.
    if (isRawSource())
        paths << processedPath() << buddySourcePath();
    if (includeSource || !isRawSource())
        paths << sourcePath();
    // Drops the unknown paths, null or empty, but leaves duplicates.
    paths.removeAll(QString());
    return paths;
}

QFileInfo CAbstractFileItem::firstExistingOutput(bool includeSource) const
{
    // The order of the list decides: a raw's own file is answered only when neither output exists.
    for (const QString& path : outputPaths(includeSource)) {
        if (const QFileInfo file(path); file.exists())
            return file;
    }
    return {};
}

QList<qint64> CAbstractFileItem::fileSizes() const
{
    const CAbstractFileItemPtr buddy = stackBuddy();
    QList<qint64> sizes{fileSize(), buddy ? buddy->fileSize() : 0};
    // A missing buddy and an unknown size both count as 0 and are dropped here.
    sizes.removeIf([](qint64 size) { return size <= 0; });
    return sizes;
}

void CAbstractFileItem::writeDebugInfo(QDebug debug) const
{
    debug << "sourcePath" << sourcePath() << "format" << int(kind()) << "Metadata info: [";
    debug << "faShootDateTime" << shootDateTime() << "faIsoLevel" << isoLevel();
    debug << "faExposureBias" << exposureBias() << "faExposureTime" << exposureTime();
    debug << "faExposureProgram" << exposureProgram() << "faAperture" << aperture();
    debug << "faMeteringMode" << meteringMode() << "faDigitalZoom" << digitalZoom() << "]";
}
