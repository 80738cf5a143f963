#pragma once

#include "app/config/ProcessingConfig.h"

class CImportConfigExport;
class CImportConfigFileRenaming;
class CImportConfigOpticalCorrections;
class CImportConfigOutputFormat;
class CollectionWidget;
class DestinationWidget;
class ProcessingGroup;
class QWidget;

/// All seven panels of one host, and what is done to them together. GUI thread only.
struct SettingsPanels
{
    /// Makes the panels as children of `parent`, showing the saved values. The host lays them out, hides the
    /// collection panel outside Lightroom, and calls `restoreProcessingType` and `setModulesState`.
    explicit SettingsPanels(QWidget* parent);

    ProcessingConfig readConfig(int modulesState) const;
    /// Shows all of a configuration but its collection.
    void showConfig(const ProcessingConfig& config);

    // The method and the optical corrections.
    void saveCorrections();
    void restoreCorrections();

    // The other panels. A hidden collection panel takes no part.
    void saveOutput();
    void restoreOutput();
    bool isOutputValid() const;

    ProcessingGroup* const method;
    CImportConfigOpticalCorrections* const optics;
    CImportConfigOutputFormat* const format;
    DestinationWidget* const destination;
    CImportConfigFileRenaming* const renaming;
    CImportConfigExport* const exporting;
    CollectionWidget* const collection;
};
