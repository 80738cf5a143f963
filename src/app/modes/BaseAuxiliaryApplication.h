#pragma once

#include "app/modes/AuxiliaryOptimizationOperator.h"
#include "app/modes/BaseTesmoApplication.h"
#include "app/modes/ParseHelper.h"
#include "app/optics/CafEnums.h"

#include <optional>
#include <vector>

class CAuxiliaryProgressProcessingDialog;

/// The base of the modes without a main window: they process the photographs of a batch file inside this process,
/// and end it. The exit code is ExitCode::Failure when the batch was not begun or every output failed.
/// GUI thread only.
class CBaseAuxiliaryApplication : public CBaseTesmoApplication
{
    Q_OBJECT

public:
    /// Schedules the batch, or tells the user that it cannot run.
    Status initialize(const std::string& instanceName) override;

protected:
    struct ModuleSelection
    {
        CafEnums::CafModuleUsingState state;
        /// The module file by source path.
        QMap<QString, QString> paths;
    };

    CBaseAuxiliaryApplication(ApplicationKind kind, int& argc, char** argv);

    /// Asks the user only where a choice is needed.
    static ModuleSelection selectModules(const ImageList& images);

    /// What the user is told when the mode cannot start.
    virtual QString errorText() const = 0;
    /// False refuses the start.
    virtual bool processSpecificCustomCmdLineOptions(const QCommandLineParser& parser) = 0;
    /// Empty ends the run. It may ask the user, and may change the selection.
    virtual std::optional<ProcessingConfig> processingConfigFor(const std::vector<double>& megapixels,
                                                                ModuleSelection& modules, const ImageList& images) = 0;

    // Called in this order after the batch, also one that was stopped or failed.
    virtual void exportResults(const ProcessedFiles&) {}
    virtual void onProcessingDone(const ProcessedFiles&, const QStringList& /*collectionSetPath*/,
                                  const QString& /*collectionName*/)
    {}
    /// Only after a batch that was not stopped and wrote something.
    virtual void showFinalDialog(QWidget* /*parent*/) {}

private:
    QStringList styleSheetFiles() const override;
    void processSpecificCmdLineOpts(const QCommandLineParser& parser) override;
    void processPositionalArguments(const QCommandLineParser&) override {}
    void onThreadsStarted() override;
    void onActivateUiMessageReceived(const QString& message) override;

    void announceCrashTest();
    bool doProcessWorkflow();
    bool startOptimizationOf(ImageList images, double estimatedSeconds, const ModuleSelection& modules,
                             ProcessingConfig config);
    void connectRun(CAuxiliaryOptimizationOperator& run, CAuxiliaryProgressProcessingDialog& dialog,
                    const ProcessingConfig& config);
    void concludeRun(const CAuxiliaryOptimizationOperator& run, const ProcessingConfig& config);

    QFileInfoList m_inputFiles;
    /// The photograph whose pixels the engine decodes ahead of the batch, where its extension is a raw file's.
    QString m_preparedPath;
    /// The lines of the batch file that name nothing, for the report of the files that cannot be imported.
    QList<ParseHelper::RejectedBatchEntry> m_rejectedEntries;
    bool m_optionsAccepted = false;
    TriggerType m_endTrigger = TriggerType::Done;
};
