#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/modes/Application.h"

#include <QFileInfoList>

/// The main window on the photographs that the Lightroom plug-in sends. The first batch that the user starts in it is
/// handed back to Lightroom and ends the process, with ExitCode::Failure when an output failed.
class LRPreviewApplication : public CApplication
{
    Q_OBJECT

public:
    LRPreviewApplication(int& argc, char** argv);

private:
    QStringList styleSheetFiles() const override;
    void processSpecificCmdLineOpts(const QCommandLineParser& parser) override;
    void ensureMainWindowCreated() override;

    /// Follows the run that the window has started. True when no output failed.
    bool doProcessWorkflow(const ProcessingConfigForFiles& processingData);

    QFileInfoList m_batchFiles;
};
