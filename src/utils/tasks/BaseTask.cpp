/*
 * Holds a task's name and the defaults: tasks match by equal names, and isSameTask() has to be
 * overridden before use.
 */
#include "utils/tasks/BaseTask.h"

#include "utils/core/Log.h"

#include <utility>

CBaseTask::CBaseTask(QString name)
    : m_name(std::move(name))
{}

bool CBaseTask::hasSameName(const CBaseTask& other) const
{
    return m_name == other.m_name;
}

bool CBaseTask::isSameTask(const CBaseTask&) const
{
    ASSERT_X(false, "implement this function for your object");
    return false;
}

void CBaseTask::connectSignalsToReceiver(QObject*) {}
