#pragma once

#include "app/photos/FileItemTypes.h"
#include "utils/correction/ProcessingOptions.h"
#include "utils/saving/ImageSaveResult.h"

#include <arvo/Formats.h>

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <optional>

class QDebug;

/// One image file: a raw photograph or an output made from one. Any thread may read and write an item.
///
/// With `notify`, a write that changes something reaches the file model; on the GUI thread, before the write returns.
class CAbstractFileItem
{
public:
    virtual ~CAbstractFileItem() = default;

    /// Invalid when absent.
    virtual QVariant attribute(FileItemAttribute id) const = 0;
    /// An invalid value removes the attribute.
    virtual void setAttribute(FileItemAttribute id, const QVariant& value, bool notify) = 0;
    void clearAttribute(FileItemAttribute id, bool notify) { setAttribute(id, {}, notify); }

    /// A decimal number that no other item of this process has had or will have.
    const QString& key() const { return m_key; }
    FileItemKind kind() const { return m_kind; }
    bool isRawSource() const { return m_kind == fkRawSource; }

    // The file and its metadata.
    QString sourcePath() const { return attribute(faSourcePath).toString(); }
    QString baseName() const { return attribute(faBaseName).toString(); }
    QString suffix() const { return attribute(faSuffix).toString(); }
    qint64 fileSize() const { return attribute(faFileSize).toLongLong(); }
    /// Whether the file still has the size, modification and birth time that it had when the item was made. When it
    /// has not, another file may have taken its name, as a photo of a second card does that its camera numbered as one
    /// of the first, and the item's metadata and optics module describe another photo.
    bool isStillItsFile(const QFileInfo& file) const;
    QDateTime shootDateTime() const { return attribute(faShootDateTime).toDateTime(); }
    QDateTime displayDate() const { return attribute(faDisplayDate).toDateTime(); }
    int isoLevel() const { return attribute(faIsoLevel).toInt(); }
    double exposureTime() const { return attribute(faExposureTime).toDouble(); }
    double exposureBias() const { return attribute(faExposureBias).toDouble(); }
    double aperture() const { return attribute(faAperture).toDouble(); }
    QString meteringMode() const { return attribute(faMeteringMode).toString(); }
    QString exposureProgram() const { return attribute(faExposureProgram).toString(); }
    QString cameraMaker() const { return attribute(faCameraMaker).toString(); }
    QString cameraModel() const { return attribute(faCameraModel).toString(); }
    bool hasEmbeddedDigitalZoom() const { return attribute(faHasEmbeddedDigitalZoom).toBool(); }
    double digitalZoom() const { return attribute(faDigitalZoom).toDouble(); }
    /// Before any rotation.
    QSize imageSize() const { return attribute(faImageSize).toSize(); }
    double megapixels() const;
    QSize previewSize() const { return attribute(faPreviewSize).toSize(); }

    bool supportsKlar() const { return attribute(faSupportsKlar).toBool(); }
    bool supportsNeoKlarQM() const { return attribute(faSupportsDeepRaw2RGBv2).toBool(); }
    bool supportsNeoKlarQM2s() const { return attribute(faSupportsDeepRaw2RGBv4).toBool(); }
    bool supportsDenoisingMethod(ProcessingOptions method) const;

    /// The ids of the optics modules that match the photograph.
    QStringList opticalModules() const { return attribute(faOpticalModules).toStringList(); }
    /// Unset until a module has been chosen; empty when the choice was "none".
    std::optional<QString> opticalModulePath() const;
    /// Takes a module's id, or an empty text for none, and looks up its file. GUI thread only.
    void setOpticalModulePath(const QString& moduleId);

    // Processing.
    /// A raw whose output was found on disk counts as processed, unless it is queued or in work.
    ProcessingStatus processingStatus() const;
    void setProcessingStatus(ProcessingStatus status, bool notify);
    /// 0 to 1.
    double progress() const;
    void clearProgress(bool withBuddy);
    ImageSaveResult lastError() const;
    /// Notifies.
    void setLastError(ImageSaveResult error);
    /// The method that the item was last sent to processing with.
    std::optional<ProcessingOptions> processingMethod() const;
    void setProcessingMethod(ProcessingOptions method);
    bool isProcessedInThisRun() const { return m_processedInThisRun; }
    void setProcessedInThisRun(bool processed) { m_processedInThisRun = processed; }

    // Outputs.
    /// The output shown in place of a raw, or the raw of an output. Null when there is none.
    virtual CAbstractFileItemPtr stackBuddy() const = 0;
    virtual StackBuddyType stackBuddyType() const = 0;
    bool hasStackBuddy() const { return !stackBuddy().isNull(); }
    QString buddySourcePath() const;
    static StackBuddyType buddyTypeFromExtension(Arvo::ExportType type);

    /// Every known output of a raw, the newest first.
    virtual QFileInfoList processedFiles() const = 0;
    /// The latest output of a raw, or empty.
    QString processedPath() const;
    /// For a raw: its processed path, its buddy's path (often the same) and, if asked, its own. For an output: its own.
    QStringList outputPaths(bool includeSource) const;
    /// Empty when none of outputPaths() exists.
    QFileInfo firstExistingOutput(bool includeSource) const;
    /// Its own and its buddy's, as far as they are known.
    QList<qint64> fileSizes() const;

    void writeDebugInfo(QDebug debug) const;

protected:
    explicit CAbstractFileItem(FileItemKind kind);

private:
    const FileItemKind m_kind;
    const QString m_key;
    std::atomic<bool> m_processedInThisRun = false;

    mutable QMutex m_choicesMutex;
    std::optional<QString> m_opticalModulePath;
    std::optional<ProcessingOptions> m_processingMethod;
};

Q_DECLARE_METATYPE(CAbstractFileItemPtr)
