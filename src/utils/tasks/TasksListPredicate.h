#pragma once

#include <QVariant>

class CBaseTask;

/// Picks tasks of a job. It is asked once per task, on the caller's thread, while the pool is held still: it may
/// collect what it sees, but must not call into a job.
class ITasksListPredicate
{
public:
    virtual ~ITasksListPredicate() = default;
    virtual bool test(const CBaseTask& task, const QVariant& storageId) = 0;
};
