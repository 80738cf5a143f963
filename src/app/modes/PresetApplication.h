#pragma once

#include "app/modes/BaseAuxiliaryApplication.h"

/// Processes a batch with a named preset, as the file manager's menu asks. A clean run needs no click.
class CPresetApplication : public CBaseAuxiliaryApplication
{
    Q_OBJECT

public:
    CPresetApplication(int& argc, char** argv);

    Status initialize(const std::string& instanceName) override;

private:
    QString errorText() const override;
    bool processSpecificCustomCmdLineOptions(const QCommandLineParser& parser) override;
    std::optional<ProcessingConfig> processingConfigFor(const std::vector<double>& megapixels, ModuleSelection& modules,
                                                        const ImageList& images) override;

    QString m_presetName;
    std::optional<QString> m_presetGroup;
};
