#pragma once

#include "utils/correction/DefaultCorrections.h"
#include "utils/correction/ProcessingOptions.h"

#include <arvo/Image.h>
#include <arvo/Metadata.h>

#include <QFlags>
#include <QObject>
#include <QReadWriteLock>
#include <QSize>
#include <QString>

#include <optional>

class CCEDualString;

enum class ArvoImageLoader { Info = 0, Small = 1, Full = 2, FullWithoutSidecar = 3, HiRes = 4 };

enum class ArvoImageLoadOption {
    LogFailures = 0x1,
    /// Refuses, without an error text, a file that is not a supported raw.
    CheckSupport = 0x2,
    /// Tests that a full image can be rendered, without rendering it.
    VerifyProcessing = 0x4,
};
Q_DECLARE_FLAGS(ArvoImageLoadOptions, ArvoImageLoadOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(ArvoImageLoadOptions)

/// An image that the engine has loaded and found usable. Any thread may load or read one.
class CArvoImageWrapper : public QObject
{
    Q_OBJECT

public:
    /// A new wrapper for the caller, or null with a text for the user. The format is only recorded.
    [[nodiscard]] static CArvoImageWrapper* fromFile(const QString& path, ArvoImageLoadOptions options,
                                                     ArvoImageLoader loader,
                                                     Arvo::FileFormat format = Arvo::FileFormat::None,
                                                     Arvo::Progress* progress = nullptr, QString* errorText = nullptr);

    /// Decodes no pixels. Null, and logged, on failure.
    static Arvo::MetadataPtr loadMetadata(const QString& path);

    const Arvo::Image& arvoImage() const { return *m_image; }
    Arvo::MetadataPtr metadata() const { return m_image->GetMetadata(); }
    Arvo::FileFormat fileFormat() const { return m_format; }
    std::optional<Arvo::Metadata::ImageType> imageType() const { return m_imageType; }
    /// The photograph's full size before rotation, whichever loader was used.
    const QSize& size() const { return m_size; }

    QString sourcePath() const;
    void setSourcePath(const QString& path);

    ArvoImageFeatures features() const;
    bool isRaw() const;

    bool supportsDenoisingMethod(ProcessingOptions method) const;
    bool supportsKlar() const;
    bool supportsNeoKlarQM() const;
    bool supportsNeoKlarQM2s() const;

private:
    /// The image has passed verifyArvoImage, so it has metadata.
    CArvoImageWrapper(Arvo::Ref<Arvo::Image> image, const QString& path, Arvo::FileFormat format);

    static ArvoImageFeatures features(Arvo::FileFormat format, const Arvo::MetadataPtr& metadata);
    static bool isImageSupported(const CCEDualString& path, bool logFailures);
    static Arvo::Ref<Arvo::Image> loadArvoImage(const CCEDualString& path, ArvoImageLoadOptions options,
                                                ArvoImageLoader loader, Arvo::Progress* progress);
    static bool verifyArvoImage(const Arvo::Image& image, ArvoImageLoader loader, Arvo::FileFormat format,
                                bool verifyProcessing, bool logFailures);

    const Arvo::Ref<Arvo::Image> m_image;
    const Arvo::FileFormat m_format;
    const Arvo::Metadata::ImageType m_imageType;
    const QSize m_size;

    mutable QReadWriteLock m_pathLock;
    QString m_sourcePath;
};
