#pragma once

#include <QList>
#include <QString>

struct GpuData
{
    QString model;
    QString openClVersion = {};
    int memoryMiB = 0;
    int performanceRank = 0;
};

struct DisplayData
{
    QString model;
    /// In physical pixels.
    int width = 0;
    int height = 0;
    double dotsPerInch = 0;
    bool hires = false;
};

/// A description of this computer, for the log and the usage statistics. What cannot be read stays empty or 0.
struct ComputerData
{
    QString platform;
    QString osVersion;
    QString osPatchVersion;
    QString architecture;
    QString language;
    QString cpuModel;
    double cpuSpeedGHz = 0;
    int cpuCount = 0;
    int memoryMiB = 0;
    int swapMiB = 0;
    bool openClAvailable = false;
    QList<GpuData> gpus;
    QList<DisplayData> displays;
};

namespace HardwareInfo {

/// GUI thread only.
QList<DisplayData> screens();

/// Asks the system for all but the displays, and logs the whole. Any thread.
ComputerData retrivePlatformInfo(const QList<DisplayData>& displays);

/// The block of "SYS_" lines.
QString dump(const ComputerData& data);

} // namespace HardwareInfo
