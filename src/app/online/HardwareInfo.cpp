/*
 * Builds the description of the computer in two steps, because the screens may be read on the GUI
 * thread only: screens() takes them there, and retrivePlatformInfo() adds them to what the system
 * reports about processor, memory and video controllers. The finished record is logged through
 * dump(), which turns it into text. No state is kept between calls.
 */
#include "app/online/HardwareInfo.h"

#include "utils/core/Log.h"
#include "utils/platform/Hardware.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QTextStream>

namespace HardwareInfo {
namespace {

constexpr double kStandardDotsPerInch = 96;
constexpr double kMHzPerGHz = 1000;

int toMiB(qint64 bytes)
{
    // A shift by 20 divides by 1,048,576 and drops the remainder: 8,589,934,592 bytes give 8192,
    // and less than one MiB gives 0.
    return int(bytes >> 20);
}

} // namespace

QList<DisplayData> screens()
{
    QList<DisplayData> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Qt states screen sizes in device-independent pixels, so the ratio turns them into
        // physical ones. A screen of 1707 x 960 at 1.5 becomes 2560 x 1440, the half pixel being
        // cut off. The density grows by the same ratio. A screen without a model goes by its name,
        // and a logical density of exactly 96 is not yet hires.
        const double ratio = screen->devicePixelRatio();
        displays.append({screen->model().isEmpty() ? screen->name() : screen->model(),
                         int(screen->size().width() * ratio), int(screen->size().height() * ratio),
                         float(screen->physicalDotsPerInch() * ratio),
                         screen->logicalDotsPerInch() > kStandardDotsPerInch});
    }
    return displays;
}

ComputerData retrivePlatformInfo(const QList<DisplayData>& displays)
{
    const Platform::Hardware hardware = Platform::readHardware();
    const QString architecture = QSysInfo::currentCpuArchitecture();
    // Some values are brought into another form: "x86_64" becomes "x64" while other architectures
    // keep Qt's name, a locale "de_DE" becomes "de-DE", and 3600 MHz become 3.6 GHz. The divisor
    // is a double, so the fraction survives.
    ComputerData data{
        .platform = "Linux",
        .osVersion = QSysInfo::prettyProductName(),
        .osPatchVersion = QSysInfo::kernelVersion(),
        .architecture = architecture == "x86_64" ? "x64" : architecture,
        .language = QLocale::system().name().replace('_', '-'),
        .cpuModel = hardware.processorName,
        .cpuSpeedGHz = hardware.processorMHz / kMHzPerGHz,
        .cpuCount = hardware.logicalProcessors,
        .memoryMiB = toMiB(hardware.memoryBytes),
        .swapMiB = toMiB(hardware.swapBytes),
        .gpus = {},
        .displays = displays,
    };
    // The order of the controllers is kept, and it decides the GPU numbers in the log.
    for (const Platform::VideoController& controller : hardware.videoControllers)
        data.gpus.append({.model = controller.name, .memoryMiB = toMiB(controller.memoryBytes)});

    LOG_DEBUG("Hardware Info: \n", dump(data));
    return data;
}

QString dump(const ComputerData& data)
{
    QString text;
    QTextStream stream(&text);
    // The line break comes before each entry, not after it, so the block ends without one. The
    // value's type is left open to let strings, integers and doubles share the helper.
    const auto line = [&stream](const char* name, const auto& value) { stream << '\n' << name << ": " << value; };

    stream << "-----------Hardware Info begin--------------";
    line("SYS_Platform", data.platform);
    line("SYS_Version", data.osVersion);
    line("SYS_OSVersionPatch", data.osPatchVersion);
    line("SYS_Architecture", data.architecture);
    line("SYS_Language", data.language);
    line("SYS_CPU_Model", data.cpuModel);
    line("SYS_CPU_Speed", data.cpuSpeedGHz);
    line("SYS_CPU_Count", data.cpuCount);
    line("SYS_Memory_Size", data.memoryMiB);
    line("SYS_Swap_Size", data.swapMiB);
    line("SYS_OpenCL_Available", data.openClAvailable ? "true" : "false");

    line("Number of GPUs found", data.gpus.size());
    // Raised before it is printed, so the numbering starts at 1; the displays below are counted
    // the same way.
    for (int number = 0; const GpuData& gpu : data.gpus) {
        stream << "\nGPU #" << ++number << ':';
        line("SYS_GPU_Model", gpu.model);
        line("SYS_GPU_OpenCL_Version", gpu.openClVersion);
        line("SYS_GPU_Memory", gpu.memoryMiB);
        line("SYS_GPU_PerfRank", gpu.performanceRank);
    }

    line("Number of displays found", data.displays.size());
    for (int number = 0; const DisplayData& display : data.displays) {
        stream << "\nDisplay #" << ++number << ':';
        line("SYS_Display_Model", display.model);
        line("SYS_Display_Width", display.width);
        line("SYS_Display_Height", display.height);
        line("SYS_Display_Resolution", display.dotsPerInch);
    }
    stream << "\n-----------Hardware Info end--------------";
    return text;
}

} // namespace HardwareInfo
