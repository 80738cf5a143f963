/*
 * Prepares usage events and passes them to a sender that is created only when first needed.
 * Construction starts the hardware collection in the background; hardwareDataReady tells when
 * getHardwareDataParams has something to return. Derived classes build their events from these
 * properties and send them through sendEvent, which drops them all while no host is set.
 */
#include "app/online/MixpanelStatisticHandler.h"

#include "app/online/HardwareCollector.h"
#include "app/online/MixpanelStatisticSender.h"
#include "app/online/StatisticNames.h"
#include "utils/core/Log.h"
#include "utils/core/RemoteHosts.h"
#include "utils/core/Settings.h"

#include <limits>

using namespace ARVO_Brisav4;
using namespace StatisticNames;

namespace {

const QString kUseSandboxKey = QStringLiteral("Statistic/UseSandbox");
const QString kProductionTokenKey = QStringLiteral("Statistic/ProductionToken");
const QString kSandboxTokenKey = QStringLiteral("Statistic/SandboxToken");

// A Qt thread pool takes waiting work of higher priority first, so the collection goes ahead of
// other queued tasks.
constexpr int kCollectorPriority = std::numeric_limits<int>::max();
constexpr int kDisplaysDescribed = 2;
constexpr double kMiBPerGiB = 1024;

} // namespace

MixpanelStatisticHandler::MixpanelStatisticHandler(QString token, QObject* parent)
    : QObject(parent)
    , m_token(std::move(token))
    , m_host(remoteHostUrl(kStatisticHostKey))
{
    // A child of this object, so the record that m_hardware points to stays valid as long as the
    // handler does.
    auto* const collector = new HardwareCollector(kCollectorPriority, this);
    connect(collector, &HardwareCollector::finished, this, &MixpanelStatisticHandler::onHardwareDataTakenFromCollector);
    collector->prepareInfo();
}

QString MixpanelStatisticHandler::configuredToken()
{
    // A missing setting counts as "0" and selects production; any other value than "0" selects the
    // sandbox. Being static, the function can supply the constructor's token argument.
    if (CSettings::getStringFromPreferencesFile(kUseSandboxKey, "0") == "0")
        return CSettings::getStringFromPreferencesFile(kProductionTokenKey, BRISA_STATISTICS_TOKEN);
    return CSettings::getStringFromPreferencesFile(kSandboxTokenKey, BRISA_STATISTICS_SANDBOX_TOKEN);
}

QString MixpanelStatisticHandler::fromHexCompressed(QByteArrayView stored)
{
    // qUncompress expects a length header before the data, so an empty input must not reach it.
    if (stored.isEmpty())
        return {};
    return QString::fromUtf8(qUncompress(QByteArray::fromHex(stored.toByteArray())));
}

double MixpanelStatisticHandler::rounded(double value, int decimals)
{
    // Goes through decimal text: 16015 MiB are 15.6396 GiB, and one decimal gives 15.6.
    return QString::number(value, 'f', decimals).toDouble();
}

void MixpanelStatisticHandler::sendEvent(const QString& name, const EventProperties& properties, bool waitForReply)
{
    const bool complete = !name.isEmpty() && !properties.isEmpty();
    ASSERT(complete);
    if (!complete || m_host.isEmpty())
        return;
    // Creating the sender fetches the user's ID, so this waits until there is an event to send and
    // a host to take it.
    if (!m_sender)
        m_sender = new CMixpanelStatisticSender(m_token, m_host, this);
    m_sender->send(name, properties, waitForReply);
}

EventProperties MixpanelStatisticHandler::getHardwareDataParams() const
{
    ASSERT(m_hardware);
    // Before hardwareDataReady the list is empty, and sendEvent refuses an event without
    // properties.
    if (!m_hardware)
        return {};

    const auto text = [](const char* stored) { return fromHexCompressed(stored); };
    EventProperties properties{
        {text(kCpuModel), m_hardware->cpuModel},
        {text(kCpuSpeed), rounded(m_hardware->cpuSpeedGHz, 1)},
        {text(kCpuCount), m_hardware->cpuCount},
        {text(kMemorySize), rounded(m_hardware->memoryMiB / kMiBPerGiB, 1)},
        {text(kSwapSize), rounded(m_hardware->swapMiB / kMiBPerGiB, 1)},
        {text(kDisplayCount), m_hardware->displays.size()},
    };
    // Only the first two displays are described, though the count above covers them all: with
    // three displays it says 3. Numbers in the names start at 1.
    for (int number = 0; const DisplayData& display : m_hardware->displays.mid(0, kDisplaysDescribed)) {
        ++number;
        properties += {{text(kDisplayModel).arg(number), display.model},
                       {text(kDisplayWidth).arg(number), display.width},
                       {text(kDisplayHeight).arg(number), display.height},
                       {text(kDisplayResolution).arg(number), display.dotsPerInch},
                       {text(kDisplayHires).arg(number), display.hires}};
    }
    // Every GPU is described, however many there are. Its memory is not rounded: 6144 MiB give 6,
    // and 4095 MiB give just under 4.
    for (int number = 0; const GpuData& gpu : m_hardware->gpus) {
        ++number;
        properties.append({text(kGpuName).arg(number), gpu.model});
        properties.append({text(kGpuMemory).arg(number), gpu.memoryMiB / kMiBPerGiB});
    }
    return properties;
}

void MixpanelStatisticHandler::onHardwareDataTakenFromCollector(const ComputerData* pData)
{
    // Only the first record is taken, which keeps hardwareDataReady to a single emission.
    if (!pData || m_hardware)
        return;
    m_hardware = pData;
    emit hardwareDataReady();
}
