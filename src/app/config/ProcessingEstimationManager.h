#pragma once

#include "app/config/BatchImage.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

/// Learns how many seconds a megapixel takes for each method and combination of formats, and estimates from that.
/// The figures live in the settings. GUI thread only.
class CProcessingEstimationManager
{
    Q_DECLARE_TR_FUNCTIONS(CProcessingEstimationManager)

public:
    CProcessingEstimationManager() = delete;

    /// Ignores a measurement that is not positive.
    static void updateStoredMpxProcessingStatistic(double megapixels, double seconds, ProcessingOptions method,
                                                   const ExportTypes& formats);

    static double calculateAvgTimeInSecForMpx(double megapixels, ProcessingOptions method, const ExportTypes& formats);
    static double calculateTotalTimeInSec(const Batch& batch);

    /// Whether an estimate would rest on a measurement. True without formats.
    static bool isProcessingDataAvailable(ProcessingOptions method, const ExportTypes& formats);

    /// "59s", "1m5s", "1h2m5s", in the language of the user interface.
    static QString formatDuration(qint64 seconds);

    static double megapixelsOf(const QSize& size);
};
