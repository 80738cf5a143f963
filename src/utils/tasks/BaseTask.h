#pragma once

#include <QObject>
#include <QString>

namespace Arvo {
class Progress;
}

class CProcessEngineJob;

/// A piece of engine work. From CProcessEngineJob::addTask on it belongs to the pool, which runs it once on the worker
/// thread and deletes it there, or drops it unrun. A task has no parent and receives no events; it only emits.
class CBaseTask : public QObject
{
    Q_OBJECT

public:
    explicit CBaseTask(QString name);

    const QString& name() const { return m_name; }

    /// Does the work. `progress` answers "cancelled" once the task has been stopped.
    virtual void run(CProcessEngineJob& job, Arvo::Progress& progress) = 0;

    /// Lower values run first; equal ones in the order they came.
    virtual int priority() const = 0;

    /// Whether queuing this task makes the waiting `other` needless.
    virtual bool hasSameName(const CBaseTask& other) const;

    /// Whether both would give the same result. Only tasks that override it can be compared.
    virtual bool isSameTask(const CBaseTask& other) const;

    /// Called once, before the task is queued, with its job's receiver, which may be null.
    virtual void connectSignalsToReceiver(QObject* receiver);

private:
    QString m_name;
};
