#pragma once

#include "app/online/HardwareInfo.h"

#include <QObject>

#include <memory>
#include <optional>

class CHardwareCollectorRunnable;

/// Describes the computer once, on the global thread pool. GUI thread only.
class HardwareCollector : public QObject
{
    Q_OBJECT

public:
    HardwareCollector(int priority, QObject* parent);
    ~HardwareCollector() override;

    void prepareInfo();

signals:
    /// The record lives as long as the collector.
    void finished(const ComputerData* pData);

private:
    void onFinished();

    const int m_priority;
    std::unique_ptr<CHardwareCollectorRunnable> m_runnable;
    std::optional<ComputerData> m_data;
};
