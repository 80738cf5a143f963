#pragma once

#include "app/hosts/ExportToApplication.h"
#include "app/modes/BaseAuxiliaryApplication.h"

#include <QFileInfo>

/// Processes the photographs that the Lightroom plug-in sends, with settings that the user confirms first, and hands
/// the outputs back to Lightroom.
class CLRApplication : public CBaseAuxiliaryApplication
{
    Q_OBJECT

public:
    CLRApplication(int& argc, char** argv);

private:
    QString errorText() const override;
    bool processSpecificCustomCmdLineOptions(const QCommandLineParser& parser) override;
    std::optional<ProcessingConfig> processingConfigFor(const std::vector<double>& megapixels, ModuleSelection& modules,
                                                        const ImageList& images) override;
    void exportResults(const ProcessedFiles& files) override;
    void onProcessingDone(const ProcessedFiles& files, const QStringList& collectionSetPath,
                          const QString& collectionName) override;
    void showFinalDialog(QWidget* parent) override;

    /// Has no path when the version that started this run is not installed.
    QFileInfo m_lightroomExec;
    ExportToApplication::ExportData m_exportData;
};
