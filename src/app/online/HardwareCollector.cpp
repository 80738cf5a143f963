/*
 * Gathers the computer's description on a pool thread and keeps the one result: prepareInfo starts
 * a runnable, and onFinished takes its data over and announces it.
 */
#include "app/online/HardwareCollector.h"

#include "utils/core/Log.h"
#include "utils/core/RunnableItem.h"

class CHardwareCollectorRunnable final : public CQRunnableItem
{
public:
    // Waits here, while m_data and the doRun override still exist for the pool thread to use.
    ~CHardwareCollectorRunnable() override { stopAndWait(); }

    const ComputerData& data() const { return m_data; }

private:
    bool doRun() override
    {
        m_data = HardwareInfo::retrivePlatformInfo(m_displays);
        return true;
    }

    // Screens belong to the GUI thread, which constructs this object.
    const QList<DisplayData> m_displays = HardwareInfo::screens();
    ComputerData m_data;
};

HardwareCollector::HardwareCollector(int priority, QObject* parent)
    : QObject(parent)
    , m_priority(priority)
{}

HardwareCollector::~HardwareCollector() = default;

void HardwareCollector::prepareInfo()
{
    // Either member bars a second run: m_runnable while the work goes on, m_data once it is done.
    ASSERT_X_RETURN(!m_runnable && !m_data, "Preparing info has already been started");
    m_runnable = std::make_unique<CHardwareCollectorRunnable>();
    connect(m_runnable.get(), &CQRunnableItem::finished, this, &HardwareCollector::onFinished);
    m_runnable->startOnPool(m_priority);
}

void HardwareCollector::onFinished()
{
    ASSERT_X_RETURN(m_runnable, "Collect thread has not been initialized");
    // Copied before the reset, which destroys the runnable that holds the original.
    m_data = m_runnable->data();
    m_runnable.reset();
    emit finished(&*m_data);
}
