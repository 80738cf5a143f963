#pragma once

#include "app/hosts/ExportToApplication.h"

#include <QCoreApplication>

struct ProcessingConfig;

/// Words the settings of a batch.
class ProcessingQueueItemToolTipGenerator
{
    Q_DECLARE_TR_FUNCTIONS(ProcessingQueueItemToolTipGenerator)

public:
    /// An HTML list, in which every value is escaped.
    static QString generate(const ProcessingConfig& config, const ExportToApplication::ExportData& exportData);
};
