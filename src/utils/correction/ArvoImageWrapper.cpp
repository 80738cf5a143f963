/*
 * Loads an image through the Arvo engine, checks that it can be used and wraps it together with
 * its format, type, size and path. fromFile() runs the steps in order: an optional support check,
 * the load, the verification and only then the construction; the first failure ends it with null.
 * Later questions about features and denoising methods are answered from the image and its
 * metadata. The source path can change after construction, so a read-write lock guards it.
 */
#include "utils/correction/ArvoImageWrapper.h"

#include "utils/core/LoadingTypes.h"
#include "utils/core/Log.h"
#include "utils/correction/CEConversions.h"
#include "utils/correction/CEDualString.h"
#include "utils/correction/CEImageInfo.h"
#include "utils/correction/MethodSupport.h"

#include <arvo/Agent.h>

#include <utility>

namespace {

constexpr int kMinimumSide = 32;

/// Why an image cannot be used; the text may be empty.
using Refusal = std::optional<QString>;

// 32 x 32 passes, 31 x 4000 does not. An empty size is refused with an empty text, which
// verifyArvoImage() does not log.
Refusal checkSize(Arvo::Size size)
{
    if (size.IsEmpty())
        return QString();
    if (size.width < kMinimumSide || size.height < kMinimumSide)
        return "image size is too small";
    return std::nullopt;
}

// Sets up a corrected target and asks for its output size, which must pass the same test as the
// source, since the output may differ in size.
Refusal checkProcessing(const Arvo::Image& image, const Arvo::Dictionary& corrections)
{
    Arvo::Agent agent(image);
    // The target is not deleted here and is used only while the agent lives.
    const Arvo::Target* target = agent.AddTarget(Arvo::CorrectionMode::Corrected, corrections);
    if (!target)
        return "Unable to get processing agent for requested image";

    Arvo::Size size;
    if (!target->ComputeScaledOutputSize(0, size))
        return "Unable to get of computed image size";
    return checkSize(size);
}

Arvo::Image* runLoader(ArvoImageLoader loader, const std::string& path, Arvo::ImageStatus& status,
                       Arvo::Progress* progress)
{
    // Built once, at the first call, and then shared by later calls from any thread.
    static const Arvo::Dictionary withSidecar{{Arvo::kImageLoadOptionXMPSidecar, true}};
    switch (loader) {
    case ArvoImageLoader::Info:
        return Arvo::LoadInfoImage(path, withSidecar, status, progress);
    case ArvoImageLoader::Small:
        return Arvo::LoadSmallImage(path, status, progress);
    case ArvoImageLoader::FullWithoutSidecar:
        return Arvo::LoadFullImage(path, {}, status, progress);
    // Loader values not named above load the full image with its sidecar. loadsFullImage() relies
    // on the same division, so change both together.
    default:
        return Arvo::LoadFullImage(path, withSidecar, status, progress);
    }
}

bool loadsFullImage(ArvoImageLoader loader)
{
    return loader != ArvoImageLoader::Info && loader != ArvoImageLoader::Small;
}

} // namespace

CArvoImageWrapper* CArvoImageWrapper::fromFile(const QString& path, ArvoImageLoadOptions options,
                                               ArvoImageLoader loader, Arvo::FileFormat format,
                                               Arvo::Progress* progress, QString* errorText)
{
    const auto setError = [errorText](const QString& text) {
        if (errorText)
            *errorText = text;
    };
    // Cleared first, so the text of an earlier call cannot survive. An empty path or a failed
    // support check returns null and leaves the text empty; the failures after that fill it.
    setError({});
    if (path.isEmpty())
        return nullptr;

    const CCEDualString enginePath(path);
    const bool logFailures = options.testFlag(ArvoImageLoadOption::LogFailures);
    // Asked before the load, so an unsupported file is turned away without loading it.
    if (options.testFlag(ArvoImageLoadOption::CheckSupport) && !isImageSupported(enginePath, logFailures))
        return nullptr;

    Arvo::Ref<Arvo::Image> image = loadArvoImage(enginePath, options, loader, progress);
    if (!image) {
        setError(QObject::tr("Sorry, but this file type is not supported. Please, try again."));
        return nullptr;
    }
    // Has to pass before the constructor runs, which uses the metadata without a null test. The
    // user's message is the same for every refusal; the exact reason can only go to the log.
    if (!verifyArvoImage(*image, loader, format, options.testFlag(ArvoImageLoadOption::VerifyProcessing),
                         logFailures)) {
        setError(tr("This image cannot be processed since it was taken with a camera that is not supported by this "
                    "version of %1.")
                     .arg(QStringLiteral("Arvo Brisa")));
        return nullptr;
    }
    // The new object takes over this reference to the image. Nothing here keeps the object, so it
    // is handed to the caller.
    return new CArvoImageWrapper(std::move(image), path, format);
}

Arvo::MetadataPtr CArvoImageWrapper::loadMetadata(const QString& path)
{
    ASSERT_X_RETURN_VALUE(!path.isEmpty(), nullptr, "Empty path");

    Arvo::ExifStatus status;
    // Metadata that came with an error status are still returned and the error is just logged, so
    // the status does not reach the caller. The result may be null.
    Arvo::MetadataPtr metadata = Arvo::Metadata::Metadata::LoadMetadata(path.toStdString(), status);
    if (!metadata || status.IsError())
        LOG_ERROR(status.message);
    return metadata;
}

CArvoImageWrapper::CArvoImageWrapper(Arvo::Ref<Arvo::Image> image, const QString& path, Arvo::FileFormat format)
    : m_image(std::move(image))
    , m_format(format)
    , m_imageType(metadata()->GetImageType())
    , m_size(CeUtils::convertArvoSizeToQSizeF(metadata()->GetRGBImageSize()).toSize())
    , m_sourcePath(path)
{}

QString CArvoImageWrapper::sourcePath() const
{
    // The path is copied before the lock is released, so the caller's string is unaffected when
    // another thread sets a new one.
    const QReadLocker locker(&m_pathLock);
    return m_sourcePath;
}

void CArvoImageWrapper::setSourcePath(const QString& path)
{
    // Changes the recorded path only; the image is not loaded again.
    const QWriteLocker locker(&m_pathLock);
    m_sourcePath = path;
}

ArvoImageFeatures CArvoImageWrapper::features() const
{
    return features(m_format, metadata());
}

bool CArvoImageWrapper::isRaw() const
{
    // Asks about the image itself, whereas features() goes by the image type in the metadata.
    return CeUtils::isRawImage(m_image.Get());
}

bool CArvoImageWrapper::supportsDenoisingMethod(ProcessingOptions method) const
{
    // An answer without a value counts as not supported.
    return methodSupportOf(*this, method).value_or(false);
}

bool CArvoImageWrapper::supportsKlar() const
{
    return Arvo::SupportsKLAR(*metadata());
}

bool CArvoImageWrapper::supportsNeoKlarQM() const
{
    // The engine's name for this capability ends in v2; supportsNeoKlarQM2s() asks for v4.
    return Arvo::SupportsDeepRaw2RGBv2(*metadata());
}

bool CArvoImageWrapper::supportsNeoKlarQM2s() const
{
    return Arvo::SupportsDeepRaw2RGBv4(*metadata());
}

// Works without a wrapper object, because verifyArvoImage() needs the features before one exists.
// The two raw flags are set together or not at all.
ArvoImageFeatures CArvoImageWrapper::features(Arvo::FileFormat format, const Arvo::MetadataPtr& metadata)
{
    ArvoImageFeatures features;
    if (CeUtils::isRawOptionalImageType(metadata->GetImageType()))
        features |= ArvoImageFeature::RawImage | ArvoImageFeature::RawImageType;
    features.setFlag(ArvoImageFeature::AutoNoiseAllowed, CeUtils::autoNoiseAllowed(format, metadata));
    features.setFlag(ArvoImageFeature::EmbeddedDigitalZoom, CeUtils::hasEmbeddedDigitalZoom(metadata));
    return features;
}

bool CArvoImageWrapper::isImageSupported(const CCEDualString& path, bool logFailures)
{
    // Every status other than Supported is a refusal; which one it was appears only in the log.
    const Arvo::ImageFormatStatus status = Arvo::IsImageSupported(path, kRawLoadingTypes);
    if (status == Arvo::ImageFormatStatus::Supported)
        return true;
    if (logFailures)
        LOG_DEBUG("Error: Image ", path.ascii(), " is not supported [reason: ", status, "]");
    return false;
}

Arvo::Ref<Arvo::Image> CArvoImageWrapper::loadArvoImage(const CCEDualString& path, ArvoImageLoadOptions options,
                                                        ArvoImageLoader loader, Arvo::Progress* progress)
{
    Arvo::ImageStatus status;
    // The loader's raw pointer goes straight into a Ref, so the returns that follow need no
    // clean-up.
    auto image = Arvo::Ref<Arvo::Image>::Adopt(runLoader(loader, path, status, progress));
    if (!image && options.testFlag(ArvoImageLoadOption::LogFailures)) {
        // A missing image without an error status is logged at debug level only.
        if (status.IsError())
            LOG_ERROR("Error: '", path.ascii(), "' loading failed [status: ", status.message, "]");
        else
            LOG_DEBUG("Error: Not known to Arvo Framework error");
    }
    return image;
}

bool CArvoImageWrapper::verifyArvoImage(const Arvo::Image& image, ArvoImageLoader loader, Arvo::FileFormat format,
                                        bool verifyProcessing, bool logFailures)
{
    const Arvo::MetadataPtr metadata = image.GetMetadata();
    // The metadata come first, as size, type and features are read from them. The next check runs
    // only while there is no refusal: an image of 20 x 500 is refused here, and no agent is built
    // for it.
    Refusal refusal = metadata ? checkSize(metadata->GetRGBImageSize()) : "Unable to get of image metadata";
    // Images from the Info and Small loaders skip this test even when it is asked for.
    if (!refusal && verifyProcessing && loadsFullImage(loader)) {
        refusal = checkProcessing(
            image, defaultCorrectionsDictionary({}, metadata->GetImageType(), features(format, metadata)));
    }

    // Looks at the optional and then at its text: an empty text still refuses the image but leaves
    // nothing to log.
    if (refusal && logFailures && !refusal->isEmpty())
        LOG_DEBUG(*refusal);
    return !refusal;
}
