/*
 * Supplies the Lightroom steps of a batch run as overrides of the base class. The command line
 * yields the Lightroom executable, and the settings dialog yields the processing config together
 * with the export data. Both are kept in members for later: exportResults uses the export data,
 * onProcessingDone the executable. A config must therefore have been confirmed before results are
 * exported.
 */
#include "app/modes/LRApplication.h"

#include "app/hosts/ExportToLightroomHelperFunctions.h"
#include "app/modes/BatchMessages.h"
#include "app/modes/CommandLine.h"
#include "app/online/InstalledApplications.h"
#include "app/panels/ModulesStateMapping.h"
#include "app/panels/ProcessSettings.h"
#include "utils/core/Constants.h"
#include "utils/core/Log.h"
#include "utils/correction/ArvoImageWrapper.h"

#include <QCommandLineParser>

CLRApplication::CLRApplication(int& argc, char** argv)
    : CBaseAuxiliaryApplication(ApplicationKind::LightroomPlugin, argc, argv)
{}

QString CLRApplication::errorText() const
{
    return tr("An error occurred while launching %1 plug-in.").arg(kApplicationName);
}

bool CLRApplication::processSpecificCustomCmdLineOptions(const QCommandLineParser& parser)
{
    const QString version = parser.value(CommandLine::kLightroomVersion);
    if (version.isEmpty()) {
        LOG_ERROR("Use option to indicate Lightroom version");
        return false;
    }

    const InstalledApplications installed = findInstalledApplications();
    m_lightroomExec.setFile(installed.executableForVersion(DetectedAppId::LightroomClassic, version));
    // An absent version is logged but does not stop the run; only a missing option does. The
    // newest installed version is looked up for the log alone and does not replace the requested
    // one.
    if (!m_lightroomExec.exists()) {
        const auto* const newest = installed.newestVersion(DetectedAppId::LightroomClassic);
        LOG_ERROR("LrC with given version ", version, " is absent. Available LR version is ",
                  newest ? newest->first.toString() : "NA", " , path: ", newest ? newest->second.executablePath : "NA");
    }
    return true;
}

std::optional<ProcessingConfig> CLRApplication::processingConfigFor(const std::vector<double>& megapixels,
                                                                    ModuleSelection& modules, const ImageList& images)
{
    ProcessingFlags flags = LightroomCollection;
    // One image without this support is enough to set the flag for the whole batch.
    flags.setFlag(QmNotSupported, !BatchImages::allSupportNeoKlarQM(images));

    // The dialog comes back after the choice of modules and after a cancelled notice about the method.
    for (;;) {
        bool modulesRequested = false;
        // Built anew on each pass, so it shows the modules chosen in the previous one. The image
        // list must not be empty, as first() needs an element.
        ProcessSettings dialog(megapixels, modulesStateFor(modules.state), flags, images.first()->sourcePath(),
                               nullptr);
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        connect(&dialog, &ProcessSettings::signalRequestModulesManager, this, [&] { modulesRequested = true; });

        if (dialog.exec() != QDialog::Accepted) {
            // A request for the module choice also ends up here, as a dialog that was not
            // accepted; the flag tells it from a real cancel.
            if (!modulesRequested)
                return std::nullopt;
            modules = selectModules(images);
        } else if (BatchImages::confirmMethod(images, dialog.processingType())) {
            // Stored only once the method is confirmed. When confirmMethod returns false, neither
            // branch applies and the loop shows the dialog again.
            m_exportData = dialog.exportData();
            return dialog.processingConfig();
        }
    }
}

void CLRApplication::exportResults(const ProcessedFiles& files)
{
    ExportToApplication::exportProcessedFiles(files, m_exportData);
}

void CLRApplication::onProcessingDone(const ProcessedFiles& files, const QStringList& collectionSetPath,
                                      const QString& collectionName)
{
    ExportToLightroomHelperFunctions::ensureLightroomIsRunning(m_lightroomExec);
    ExportToLightroomHelperFunctions::createAuxiliaryExportFiles(collectionSetPath, collectionName, files);
}

void CLRApplication::showFinalDialog(QWidget* parent)
{
    showLightroomFinalDialog(parent);
}
