#pragma once

#include <QList>
#include <QString>

namespace Platform {

struct VideoController
{
    QString name;
    /// 0 when the driver does not tell.
    qint64 memoryBytes = 0;
};

struct Hardware
{
    QString processorName;
    double processorMHz = 0;
    int logicalProcessors = 0;
    qint64 memoryBytes = 0;
    qint64 swapBytes = 0;
    /// Only those that a driver runs.
    QList<VideoController> videoControllers;
};

/// What cannot be read stays empty or 0. Any thread.
Hardware readHardware();

} // namespace Platform
