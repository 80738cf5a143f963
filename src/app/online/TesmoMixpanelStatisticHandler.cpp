#include "app/online/TesmoMixpanelStatisticHandler.h"

#include "app/common/AppContext.h"
#include "app/common/OnboardingSettings.h"
#include "app/config/ProcessingConfig.h"
#include "app/online/InstalledApplications.h"
#include "app/online/StatisticNames.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"

#include <QUuid>

using namespace StatisticNames;

namespace {

constexpr double kBytesPerMiB = 1024 * 1024;
constexpr double kMillisecondsPerMinute = 60'000;

/// The names of the views in which an action can begin, each byte combined with `kViewNameKey`.
constexpr char kViewNameKey = 0x5a;
constexpr const char* kScrambledViewNames[] = {
    "\x16\x33\x3d\x32\x2e\x38\x35\x22",
    "\x0a\x32\x35\x2e\x35\x7a\x2c\x33\x3f\x2d\x3f\x28",
    "\x0a\x28\x35\x39\x3f\x29\x29\x33\x34\x3d\x7a\x2a\x28\x3f\x2c\x33\x3f\x2d",
};

QString text(const char* stored)
{
    return MixpanelStatisticHandler::fromHexCompressed(stored);
}

QStringList texts(std::initializer_list<const char*> stored)
{
    QStringList result;
    for (const char* name : stored)
        result.append(text(name));
    return result;
}

QString unscrambled(const char* scrambled)
{
    QByteArray bytes(scrambled);
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ kViewNameKey);
    return QString::fromUtf8(bytes);
}

/// `texts` are those of the codes from `first` on.
template <typename Code>
QString textOfCode(Code code, int first, const QStringList& texts, const char* complaint)
{
    const QString text = texts.value(int(code) - first);
    ASSERT_X(!text.isEmpty(), complaint, int(code));
    return text;
}

EventProperty instanceProperty()
{
    return {text(kInstance), textOfCode(currentApplicationMode(), 0, texts({kStandalone, kLightroom, kPreset}),
                                        "Application instance type: ")};
}

bool isStandalone()
{
    return currentApplicationMode() == ApplicationMode::Standalone;
}

QString withTwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

EventProperties countProperties(const FileItemKindCounts& counts)
{
    return {{text(kNumberOfItems), counts.itemCount},
            {text(kNumberOfJpg), counts.jpegCount},
            {text(kNumberOfRaw), counts.rawCount},
            {text(kNumberOfRawAndJpg), counts.rawAndJpegCount}};
}

EventProperties configProperties(const ProcessingConfig& config, ProcessingOptions method)
{
    return {{text(kOpticalCorrectionsApplied), TesmoMixpanelStatisticHandler::describeOpticalCorrections(
                                                   config.opticalCorrections, config.useOpticalModule, method)},
            {text(kDestinationFolder), ProcessingConfig::outputDirTypeToString(config.outputDirType)}};
}

EventProperties installedApplicationProperties()
{
    using enum DetectedAppId;
    constexpr struct
    {
        DetectedAppId id;
        const char* installed;
        const char* version;
    } reported[] = {
        {ArvoKelvra, kKelvraInstalled, kKelvraVersion},
        {AffinityPhoto, kAffinityInstalled, nullptr},
        {CaptureOne, kCaptureOneInstalled, nullptr},
        {TopazDeNoiseAI, kDenoiseAiInstalled, nullptr},
        {ON1NoNoiseAI, kNoNoiseAiInstalled, nullptr},
        {LightroomCC, nullptr, kLightroomVersion},
        {LightroomClassic, nullptr, kLightroomClassicVersion},
        {Photoshop, nullptr, kPhotoshopVersion},
        {PhotoshopElements, nullptr, kPhotoshopElementsVersion},
        {ArvoPerspecta, kPerspectaInstalled, kPerspectaVersion},
        {ArvoGrainly, kGrainlyInstalled, kGrainlyVersion},
        {Fernset, kFernsetInstalled, kFernsetVersion},
    };

    const InstalledApplications applications = findInstalledApplications();
    EventProperties properties{
        {text(kCvInstalled), applications.newestVersion(ArvoCalvex) || applications.newestVersion(ArvoKelvra)}};
    for (const auto& [id, installed, version] : reported) {
        const auto* const newest = applications.newestVersion(id);
        if (installed)
            properties.append({text(installed), newest != nullptr});
        if (version && (newest || !installed))
            properties.append({text(version), newest ? newest->first.toString() : text(kNone)});
    }
    return properties;
}

} // namespace

TesmoMixpanelStatisticHandler::TesmoMixpanelStatisticHandler(QString previousStatus, QObject* parent)
    : MixpanelStatisticHandler(configuredToken(), parent)
    , m_previousStatus(std::move(previousStatus))
{}

void TesmoMixpanelStatisticHandler::sendApplicationStarted(bool waitForReply)
{
    const EventProperties settings{
        instanceProperty(), {text(kHubDisplayFrequency), onboardingShowFrequencyName(onboardingShowFrequency())}};
    sendEvent(text(kApplicationStarted), getHardwareDataParams() + settings + installedApplicationProperties(),
              waitForReply);
}

void TesmoMixpanelStatisticHandler::sendAbnormalTerminationStatistics()
{
    ASSERT(!m_previousStatus.isEmpty());
    if (m_previousStatus == kAppStartedState)
        sendAbnormalTermination(text(kHangout), text(kMainApp));
    else if (m_previousStatus == kCrashedState)
        sendAbnormalTermination(text(kCrashed), text(kMainApp));
}

void TesmoMixpanelStatisticHandler::sendSaverAbnormalTermination()
{
    sendAbnormalTermination(text(kHangout), text(kSaverProcess));
}

void TesmoMixpanelStatisticHandler::sendAbnormalTermination(const QString& reason, const QString& process)
{
    sendEvent(text(kAbnormalTermination), {{text(kReason), reason}, {text(kProcess), process}, instanceProperty()});
}

void TesmoMixpanelStatisticHandler::sendActionStarted(const ActionStartedStatistics& action,
                                                      const ProcessingConfig& config)
{
    m_actionTimer.start();
    m_activeView = action.activeView;

    EventProperties properties;
    if (isStandalone()) {
        properties.append({text(kTrigger), triggerTypeToString(action.trigger)});
        properties.append({text(kActiveView), activeViewToString(m_activeView)});
    }
    properties += countProperties(action.counts);
    m_actionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    properties += {{text(kActionId), m_actionId},
                   instanceProperty(),
                   {text(kProcessingTypeForRaw), processingTypeToString(config.processingType)},
                   {text(kOutputFormat), Utils::exportTypeToString(config.outputFormats)}};
    sendEvent(text(kActionStarted), properties + configProperties(config, config.processingType));
}

void TesmoMixpanelStatisticHandler::sendActionEnded(const ActionEndedStatistics& action)
{
    const double minutes = m_actionTimer.isValid() ? double(m_actionTimer.elapsed()) / kMillisecondsPerMinute : 0;
    EventProperties properties{
        {text(kTrigger), triggerTypeToString(action.trigger)},
        {text(kActionDuration), rounded(minutes, 2)},
        {text(kNumberOfItems), action.doneCount + action.errorCount + action.remainingCount},
        {text(kNumberOfDoneItems), action.doneCount},
        {text(kNumberOfErrorItems), action.errorCount},
        {text(kNumberOfRemainingItems), action.remainingCount},
        {text(kActionId), m_actionId},
    };
    addActiveView(properties);
    if (action.filesDeleted != FilesDeletedAnswer::NotAsked) {
        const QStringList answers{"No (dialog)", "Yes", "No (preference)"};
        properties.append({text(kFilesDeleted), answers.value(int(action.filesDeleted) - 1)});
    }
    properties.append(instanceProperty());
    sendEvent(text(kActionEnded), properties, action.waitForReply);
}

void TesmoMixpanelStatisticHandler::sendImageProcessed(const ImageProcessedStatistics& image,
                                                       const ProcessingConfig& config)
{
    EventProperties properties{
        {text(kDaysSinceShot), withTwoDecimals(image.daysSinceShot)},
        {text(kIso), image.iso},
        {text(kShutterSpeed), image.shutterSpeed},
        {text(kAperture), image.aperture},
        {text(kExposureCompensation), withTwoDecimals(image.exposureCompensation)},
        {text(kMeteringMode), image.meteringMode},
        {text(kIsRaw), image.isRaw},
        {text(kExposureProgram), image.exposureProgram},
    };
    addActiveView(properties);
    properties += {{text(kProcessingType), processingTypeToString(image.processingType)},
                   instanceProperty(),
                   {text(kActionId), m_actionId},
                   {text(kZoom), withTwoDecimals(image.zoom)}};
    properties += configProperties(config, image.processingType);
    properties.append({text(kOutputFileSize), rounded(image.outputFileSize / kBytesPerMiB, 1)});
    sendEvent(text(kImageProcessed), properties);
}

void TesmoMixpanelStatisticHandler::addActiveView(EventProperties& properties) const
{
    if (isStandalone())
        properties.append({text(kActiveView), activeViewToString(m_activeView)});
}

void TesmoMixpanelStatisticHandler::sendImageImported(const ImageImportedStatistics& image)
{
    sendEvent(text(kImageImported), {{text(kSuccess), image.success},
                                     {text(kCameraBrand), image.cameraBrand},
                                     {text(kCameraModel), image.cameraModel},
                                     {text(kFileExtension), image.fileExtension},
                                     {text(kImageSize), rounded(image.fileSize / kBytesPerMiB, 1)}});
}

void TesmoMixpanelStatisticHandler::sendImageExported(const QString& destinationSoftware, quint64 imageCount)
{
    sendEvent(text(kImageExported),
              {{text(kDestinationSoftware), destinationSoftware}, {text(kNumberOfImagesExported), imageCount}});
}

void TesmoMixpanelStatisticHandler::sendDragAndDrop(const FileItemKindCounts& counts, bool success)
{
    sendEvent(text(kDragAndDrop),
              countProperties(counts) + EventProperties{{text(kStatus), success ? "Success" : "Failed"}});
}

void TesmoMixpanelStatisticHandler::sendCopy(const FileItemKindCounts& counts, const QString& method)
{
    const EventProperties circumstances{{text(kActiveView), activeViewToString(m_activeView)}, {text(kMethod), method}};
    sendEvent(text(kCopy), countProperties(counts) + circumstances);
}

void TesmoMixpanelStatisticHandler::sendViewInExplorer(const ViewInExplorerStatistics& view)
{
    EventProperties properties{{text(kMethod), view.method},
                               {text(kNumberOfItems), view.itemCount},
                               {text(kNumberOfViewableFiles), view.viewableFileCount},
                               {text(kDifferentFolders), view.differentFolders},
                               {text(kDifferentDisks), view.differentDisks}};
    if (view.differentDisks == 1)
        properties.append({text(kParentFolderDepth), view.parentFolderDepth});
    properties.append({text(kActiveView), activeViewToString(view.activeView)});
    sendEvent(text(kViewInFinder), properties);
}

void TesmoMixpanelStatisticHandler::sendCafDownloaded(const CafDownloadedStatistics& module)
{
    sendEvent(text(kCafDownloaded), {{text(kCafId), module.moduleId},
                                     {text(kBodyMaker), module.bodyMaker},
                                     {text(kBodyModel), module.bodyModel},
                                     {text(kLens), module.lens}});
}

void TesmoMixpanelStatisticHandler::sendSlideComparison(SlideComparisonMethod method, quint64 secondsElapsed,
                                                        quint64 sliderMoved, bool waitForReply)
{
    const QString methodText = textOfCode(
        method, 1, texts({kEndOfProcessing, kBrowserContextMenu, kPreviewContextMenu, kSlideButton, kImageSwitching}),
        "Invalid slide comparison method value: ");
    sendEvent(text(kSlideComparison),
              {{text(kMethod), methodText}, {text(kTimeElapsed), secondsElapsed}, {text(kSliderMoved), sliderMoved}},
              waitForReply);
}

void TesmoMixpanelStatisticHandler::sendToggleComparison(ToggleComparisonMethod method, quint64 secondsElapsed)
{
    const QString methodText = textOfCode(method, 1, texts({kToggleButton, kKeyboardShortcut, kMiddleClick}),
                                          "Invalid toggle comparison method value: ");
    sendEvent(text(kToggleComparison), {{text(kMethod), methodText}, {text(kTimeElapsed), secondsElapsed}});
}

QString TesmoMixpanelStatisticHandler::activeViewToString(ActiveView view)
{
    const auto code = static_cast<qsizetype>(view);
    const bool known = code >= 0 && code < qsizetype(std::size(kScrambledViewNames));
    const QString name = known ? unscrambled(kScrambledViewNames[code]) : QString();
    ASSERT_X(!name.isEmpty(), "Invalid mode value: ", int(code));
    return name;
}

QString TesmoMixpanelStatisticHandler::triggerTypeToString(TriggerType trigger)
{
    return textOfCode(trigger, 1, {"Button", "Thumb menu", "Done", "User interruption", "Device removal", "App exit"},
                      "Invalid trigger type value: ");
}

QString TesmoMixpanelStatisticHandler::processingTypeToString(ProcessingOptions method)
{
    return textOfCode(method, 0, {"Norv", "KLAR", "NeoKLAR", "NeoKLARQM", "NeoKLARQM2s"},
                      "Invalid processing type value: ");
}

QString TesmoMixpanelStatisticHandler::describeOpticalCorrections(const OpticalCorrections& corrections,
                                                                  bool moduleApplied, ProcessingOptions method)
{
    if (!moduleApplied)
        return "No Optical Module";

    const auto state = [](bool on) { return QString(on ? "ON" : "OFF"); };
    return QStringList{
        "Lens Softness " + state(corrections.lensSoftnessActive),
        isNeoKlarFamily(method) ? QString("Default Global Lens Softness +0.00")
                                : QString("Global Lens Softness +%1.00").arg(int(corrections.lensSoftness)),
        "Lens Distortion Correction " + state(corrections.lensDistortionActive),
        "AutoCrop " + corrections.convertAutoCropToString(),
        "Chromatic Aberration " + state(corrections.chromaticAberrationActive),
        "Vignetting " + state(corrections.vignettingActive),
    }
        .join(", ");
}
