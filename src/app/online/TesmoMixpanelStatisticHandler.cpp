#include "app/online/TesmoMixpanelStatisticHandler.h"

#include "app/common/AppContext.h"
#include "app/common/OnboardingSettings.h"
#include "app/config/ProcessingConfig.h"
#include "app/online/InstalledApplications.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"

#include <QUuid>

namespace {

constexpr double kBytesPerMiB = 1024 * 1024;
constexpr double kMillisecondsPerMinute = 60'000;

/// `texts` are those of the codes from `first` on.
template <typename Code>
QString textOfCode(Code code, int first, const QStringList& texts, const char* complaint)
{
    const QString text = texts.value(int(code) - first);
    ASSERT_X(!text.isEmpty(), complaint, int(code));
    return text;
}

std::pair<QString, QVariant> instanceProperty()
{
    return {"Instance", textOfCode(currentApplicationMode(), 0, {"Standalone", "Lightroom", "Preset"},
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
    return {{"Number of items", counts.itemCount},
            {"Number of JPG", counts.jpegCount},
            {"Number of RAW", counts.rawCount},
            {"Number of RAW+JPG", counts.rawAndJpegCount}};
}

EventProperties configProperties(const ProcessingConfig& config, ProcessingOptions method)
{
    return {{"Optical Corrections Applied", TesmoMixpanelStatisticHandler::describeOpticalCorrections(
                                                config.opticalCorrections, config.useOpticalModule, method)},
            {"Destination Folder", ProcessingConfig::outputDirTypeToString(config.outputDirType)}};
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
        {ArvoKelvra, "Arvo Kelvra installed", "Arvo Kelvra version"},
        {AffinityPhoto, "Affinity installed", nullptr},
        {CaptureOne, "Capture One installed", nullptr},
        {TopazDeNoiseAI, "Denoise AI installed", nullptr},
        {ON1NoNoiseAI, "NoNoise AI installed", nullptr},
        {LightroomCC, nullptr, "Lightroom version"},
        {LightroomClassic, nullptr, "Lightroom Classic version"},
        {Photoshop, nullptr, "Photoshop version"},
        {PhotoshopElements, nullptr, "Photoshop Elements version"},
        {ArvoPerspecta, "Arvo Perspecta installed", "Arvo Perspecta version"},
        {ArvoGrainly, "GR installed", "Arvo Grainly version"},
        {Fernset, "Fernset installed", "Fernset version"},
    };

    const InstalledApplications applications = findInstalledApplications();
    EventProperties properties{
        {"CV installed", applications.newestVersion(ArvoCalvex) || applications.newestVersion(ArvoKelvra)}};
    for (const auto& [id, installed, version] : reported) {
        const auto* const newest = applications.newestVersion(id);
        if (installed)
            properties.append({installed, newest != nullptr});
        if (version && (newest || !installed))
            properties.append({version, newest ? newest->first.toString() : "None"});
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
        instanceProperty(), {"Arvo Hub Display Frequency", onboardingShowFrequencyName(onboardingShowFrequency())}};
    sendEvent("Application started", getHardwareDataParams() + settings + installedApplicationProperties(),
              waitForReply);
}

// The very first run finds no status, which is nothing to complain of.
void TesmoMixpanelStatisticHandler::sendAbnormalTerminationStatistics()
{
    if (m_previousStatus == kAppStartedState)
        sendAbnormalTermination("Hangout", "Main app");
    else if (m_previousStatus == kCrashedState)
        sendAbnormalTermination("Crashed", "Main app");
}

void TesmoMixpanelStatisticHandler::sendSaverAbnormalTermination()
{
    sendAbnormalTermination("Hangout", "DODure");
}

void TesmoMixpanelStatisticHandler::sendAbnormalTermination(const QString& reason, const QString& process)
{
    sendEvent("Abnormal termination", {{"Reason", reason}, {"Process", process}, instanceProperty()});
}

void TesmoMixpanelStatisticHandler::sendActionStarted(const ActionStartedStatistics& action,
                                                      const ProcessingConfig& config)
{
    m_actionStart = QDateTime::currentDateTime();
    m_actionId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_activeView = action.activeView;

    EventProperties properties{{"Action ID", m_actionId},
                               instanceProperty(),
                               {"Processing type for RAW", processingTypeToString(config.processingType)},
                               {"Output Format", Utils::exportTypeToString(config.outputFormats)}};
    if (isStandalone())
        properties.append({"Trigger", triggerTypeToString(action.trigger)});
    addActiveView(properties);
    sendEvent("Action started",
              properties + countProperties(action.counts) + configProperties(config, config.processingType));
}

void TesmoMixpanelStatisticHandler::sendImageProcessed(const ImageProcessedStatistics& image,
                                                       const ProcessingConfig& config)
{
    EventProperties properties{{"Days since shot", withTwoDecimals(image.daysSinceShot)},
                               {"ISO", image.iso},
                               {"Shutter speed", image.shutterSpeed},
                               {"Aperture", image.aperture},
                               {"Exposure compensation", withTwoDecimals(image.exposureCompensation)},
                               {"Metering mode", image.meteringMode},
                               {"IsRAW", image.isRaw},
                               {"Exposure program", image.exposureProgram},
                               {"Processing type", processingTypeToString(image.processingType)},
                               instanceProperty(),
                               {"Action ID", m_actionId},
                               {"Zoom", withTwoDecimals(image.zoom)},
                               {"Output File size", rounded(image.outputFileSize / kBytesPerMiB, 1)}};
    addActiveView(properties);
    sendEvent("Image processed", properties + configProperties(config, image.processingType));
}

void TesmoMixpanelStatisticHandler::sendActionEnded(const ActionEndedStatistics& action)
{
    const double minutes = m_actionStart.msecsTo(QDateTime::currentDateTime()) / kMillisecondsPerMinute;
    EventProperties properties{{"Trigger", triggerTypeToString(action.trigger)},
                               {"Action duration", rounded(minutes, 2)},
                               {"Number of items", action.doneCount + action.errorCount + action.remainingCount},
                               {"Number of done items", action.doneCount},
                               {"Number of error items", action.errorCount},
                               {"Number of remaining items", action.remainingCount},
                               {"Action ID", m_actionId},
                               instanceProperty()};
    addActiveView(properties);
    if (action.filesDeleted != FilesDeletedAnswer::NotAsked) {
        const QStringList answers{"No (dialog)", "Yes", "No (preference)"};
        properties.append({"Files deleted", answers.value(int(action.filesDeleted) - 1)});
    }
    sendEvent("Action ended", properties, action.waitForReply);
}

void TesmoMixpanelStatisticHandler::addActiveView(EventProperties& properties) const
{
    if (isStandalone())
        properties.append({"Active view", activeViewToString(m_activeView)});
}

void TesmoMixpanelStatisticHandler::sendImageImported(const ImageImportedStatistics& image)
{
    sendEvent("Image imported", {{"Success", image.success},
                                 {"Camera brand", image.cameraBrand},
                                 {"Camera model", image.cameraModel},
                                 {"File extension", image.fileExtension},
                                 {"Image size", rounded(image.fileSize / kBytesPerMiB, 1)}});
}

void TesmoMixpanelStatisticHandler::sendImageExported(const QString& destinationSoftware, quint64 imageCount)
{
    sendEvent("Image Exported",
              {{"Destination software", destinationSoftware}, {"Number of images exported", imageCount}});
}

void TesmoMixpanelStatisticHandler::sendDragAndDrop(const FileItemKindCounts& counts, bool success)
{
    sendEvent("Drag & drop", countProperties(counts) + EventProperties{{"Status", success ? "Success" : "Failed"}});
}

void TesmoMixpanelStatisticHandler::sendCopy(const FileItemKindCounts& counts, const QString& method)
{
    const EventProperties circumstances{{"Active view", activeViewToString(m_activeView)}, {"Method", method}};
    sendEvent("Copy", countProperties(counts) + circumstances);
}

void TesmoMixpanelStatisticHandler::sendViewInExplorer(const ViewInExplorerStatistics& view)
{
    EventProperties properties{{"Method", view.method},
                               {"Number of items", view.itemCount},
                               {"Number of viewable files", view.viewableFileCount},
                               {"Different folders", view.differentFolders},
                               {"Different disks", view.differentDisks},
                               {"Active view", activeViewToString(view.activeView)}};
    if (view.differentDisks == 1)
        properties.append({"Parent folder depth", view.parentFolderDepth});
    sendEvent("View in Finder", properties);
}

void TesmoMixpanelStatisticHandler::sendCafDownloaded(const CafDownloadedStatistics& module)
{
    sendEvent("CAF downloaded", {{"CAF ID", module.moduleId},
                                 {"Body maker", module.bodyMaker},
                                 {"Body model", module.bodyModel},
                                 {"Lens", module.lens}});
}

void TesmoMixpanelStatisticHandler::sendSlideComparison(SlideComparisonMethod method, quint64 secondsElapsed,
                                                        quint64 sliderMoved, bool waitForReply)
{
    const QString methodText = textOfCode(
        method, 1, {"End of processing", "Context menu (QB)", "Context menu (preview)", "Button", "Image switching"},
        "Invalid slide comparison method value: ");
    sendEvent("Slide comparison",
              {{"Method", methodText}, {"Time elapsed", secondsElapsed}, {"Slider moved", sliderMoved}}, waitForReply);
}

void TesmoMixpanelStatisticHandler::sendToggleComparison(ToggleComparisonMethod method, quint64 secondsElapsed)
{
    const QString methodText = textOfCode(method, 1, {"Button", "Keyboard shortcut", "Middle click"},
                                          "Invalid toggle comparison method value: ");
    sendEvent("Toggle comparison", {{"Method", methodText}, {"Time elapsed", secondsElapsed}});
}

QString TesmoMixpanelStatisticHandler::activeViewToString(ActiveView view)
{
    return textOfCode(view, 0, {"Lightbox", "Photo viewer", "Processing preview"}, "Invalid mode value: ");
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
