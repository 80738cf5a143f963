#include "app/config/ProcessingEstimationManager.h"

#include "utils/core/Log.h"
#include "utils/core/Settings.h"

#include <array>
#include <optional>

using ARVO_Brisav4::CSettings;

namespace {

constexpr char kWrongMethod[] = "Wrong rawProcessingMode value: ";

struct MethodRow
{
    ProcessingOptions method;
    const char* keyPrefix;
    /// Seconds per megapixel of the raw for an output in JPEG, TIFF and DNG, until a batch has been measured here.
    std::array<double, 3> seedRates;
};

// What batches of raws of 12 and 24 MP taught the program on 8 cores of an AMD EPYC, at the end of December 2026: the
// best of four rounds of bench/seed-rates, which prints these rows, on a machine that others were using too. Run it
// again, on an idle machine, when a method becomes faster or slower. The two QM methods pool their measurements.
constexpr MethodRow kMethods[] = {
    {ProcessingOptions::Norv, "ProcessingEstimationRawNorv", {0.052, 0.045, 0.064}},
    {ProcessingOptions::Klar, "ProcessingEstimationRawKlar", {0.069, 0.081, 0.091}},
    {ProcessingOptions::NeoKlar, "ProcessingEstimationRawNeoKlar", {0.125, 0.107, 0.111}},
    {ProcessingOptions::NeoKlarQM, "ProcessingEstimationRawNeoKlarQM", {0.164, 0.169, 0.178}},
    {ProcessingOptions::NeoKlarQM2s, "ProcessingEstimationRawNeoKlarQM", {0.167, 0.160, 0.170}},
};

/// Each format is written by a run of its own over the raw.
double seedRate(const MethodRow& row, const ExportTypes& formats)
{
    double rate = 0;
    for (const Arvo::ExportType format : formats)
        rate += row.seedRates.at(static_cast<size_t>(format));
    return rate;
}

/// A stored figure that is no number, not positive or beyond the largest that a run could store is damaged.
std::optional<double> storedFigure(const QString& key, double largest)
{
    bool isNumber = false;
    const double figure = CSettings().value(key).toDouble(&isNumber);
    return isNumber && figure > 0 && figure <= largest ? std::optional(figure) : std::nullopt;
}

/// The stored figures of one method and combination of formats. Where either is damaged, nothing was measured: the
/// estimate takes the seed rate, and the next measurement starts the figures anew.
struct Statistic
{
    static constexpr double kMostMegapixels = 1e15;
    /// An hour for each megapixel.
    static constexpr double kMostSecondsPerMegapixel = 3600;

    QString countKey;
    QString averageKey;
    double defaultAverage;

    bool isMeasured() const
    {
        return storedFigure(countKey, kMostMegapixels) && storedFigure(averageKey, kMostSecondsPerMegapixel);
    }
    double megapixels() const { return isMeasured() ? *storedFigure(countKey, kMostMegapixels) : 0; }
    double secondsPerMegapixel() const
    {
        return isMeasured() ? *storedFigure(averageKey, kMostSecondsPerMegapixel) : defaultAverage;
    }
};

std::optional<Statistic> statisticOf(ProcessingOptions method, const ExportTypes& formats)
{
    const QString suffix = Utils::exportTypeToString(formats);
    for (const MethodRow& row : kMethods) {
        if (row.method == method) {
            return Statistic{row.keyPrefix + ("CountMPX" + suffix), row.keyPrefix + ("AvgTimePerMPX" + suffix),
                             seedRate(row, formats)};
        }
    }
    return std::nullopt;
}

} // namespace

void CProcessingEstimationManager::updateStoredMpxProcessingStatistic(double megapixels, double seconds,
                                                                      ProcessingOptions method,
                                                                      const ExportTypes& formats)
{
    if (!(megapixels > 0 && seconds > 0))
        return;
    const auto statistic = statisticOf(method, formats);
    ASSERT_X_RETURN(statistic, kWrongMethod, static_cast<int>(method));

    const double totalSeconds = seconds + statistic->secondsPerMegapixel() * statistic->megapixels();
    const double totalMegapixels = megapixels + statistic->megapixels();
    CSettings settings;
    settings.setValue(statistic->countKey, totalMegapixels);
    settings.setValue(statistic->averageKey, totalSeconds / totalMegapixels);
}

double CProcessingEstimationManager::calculateAvgTimeInSecForMpx(double megapixels, ProcessingOptions method,
                                                                 const ExportTypes& formats)
{
    const auto statistic = statisticOf(method, formats);
    ASSERT_X_RETURN_VALUE(statistic, 0, kWrongMethod, static_cast<int>(method));
    return statistic->secondsPerMegapixel() * megapixels;
}

double CProcessingEstimationManager::calculateTotalTimeInSec(const Batch& batch)
{
    double seconds = 0;
    for (const BatchImage& image : batch) {
        seconds += calculateAvgTimeInSecForMpx(megapixelsOf(image.size), image.config.processingType,
                                               image.config.outputFormats);
    }
    return seconds;
}

bool CProcessingEstimationManager::isProcessingDataAvailable(ProcessingOptions method, const ExportTypes& formats)
{
    if (formats.isEmpty())
        return true;
    const auto statistic = statisticOf(method, formats);
    ASSERT_X_RETURN_VALUE(statistic, false, kWrongMethod, static_cast<int>(method));
    return statistic->isMeasured();
}

QString CProcessingEstimationManager::formatDuration(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    if (seconds < 60)
        return tr("%1s").arg(seconds);
    if (minutes < 60)
        return tr("%1m%2s").arg(minutes).arg(seconds % 60);
    return tr("%1h%2m%3s").arg(minutes / 60).arg(minutes % 60).arg(seconds % 60);
}

double CProcessingEstimationManager::megapixelsOf(const QSize& size)
{
    return size.width() / 1e6 * size.height();
}
