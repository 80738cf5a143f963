/*
 * Describes the machine from the text files of /proc and /sys and from sysinfo(). Each value is
 * read by itself through readText() and firstMatch(), whose empty answers convert to 0, so one
 * missing source does not spoil the others.
 */
#include "utils/platform/Hardware.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <sys/sysinfo.h>

namespace Platform {
namespace {

// The cpufreq files count in kHz: 4700000 there becomes 4700 MHz.
constexpr double kKHzPerMHz = 1000;

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The multiline option lets ^ match at each line, so a pattern finds its line anywhere in the
// text. With several processors listed, the first one answers.
QString firstMatch(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1);
}

/// The name in the system's list of PCI devices; without one, the driver and the device's numbers.
QString videoControllerName(const QDir& device)
{
    // Cuts the "0x", which the list of devices does not write: "0x8086" becomes "8086".
    const QString vendor = readText(device.filePath("vendor")).mid(2);
    const QString model = readText(device.filePath("device")).mid(2);
    // The group skips only lines that begin with a tab or #. The next vendor's line begins with
    // neither, so a model is never taken from another vendor.
    const QString listed = firstMatch(readText("/usr/share/misc/pci.ids"),
                                      QString(R"(^%1  .*\n(?:[\t#].*\n)*?\t%2  (.*))").arg(vendor, model));
    if (!listed.isEmpty())
        return listed;
    // Gives, for example, "i915 8086:3e92"; the driver is the last part of the link's target.
    return QString("%1 %2:%3")
        .arg(QFileInfo(device.filePath("driver")).symLinkTarget().section('/', -1), vendor, model);
}

QList<VideoController> videoControllers()
{
    QList<VideoController> controllers;
    for (const QFileInfo& entry : QDir("/sys/bus/pci/devices").entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir device(entry.filePath());
        // The first byte of a PCI class is its base class, and 03 is display: 0x030000 and
        // 0x030200 both count.
        const bool isDisplayClass = readText(device.filePath("class")).startsWith("0x03");
        if (isDisplayClass && device.exists("driver")) {
            controllers.append(
                {videoControllerName(device), readText(device.filePath("mem_info_vram_total")).toLongLong()});
        }
    }
    return controllers;
}

} // namespace

Hardware readHardware()
{
    const QString processors = readText("/proc/cpuinfo");
    // Virtual machines have no frequency scaling, and show only the present speed.
    const double topMHz = readText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq").toDouble() / kKHzPerMHz;
    // Zeroed, so that a failed call leaves sizes of 0. The totals count units of mem_unit bytes.
    struct sysinfo memory = {};
    ::sysinfo(&memory);

    return {
        .processorName = firstMatch(processors, R"(^model name\s*: (.*))"),
        .processorMHz = topMHz > 0 ? topMHz : firstMatch(processors, R"(^cpu MHz\s*: (.*))").toDouble(),
        .logicalProcessors = ::get_nprocs(),
        .memoryBytes = qint64(memory.totalram) * memory.mem_unit,
        .swapBytes = qint64(memory.totalswap) * memory.mem_unit,
        .videoControllers = videoControllers(),
    };
}

} // namespace Platform
