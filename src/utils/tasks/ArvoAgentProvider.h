#pragma once

#include <arvo/Agent.h>

/// Lends a task the engine's renderer of one image.
class IArvoAgentProvider
{
public:
    virtual ~IArvoAgentProvider() = default;
    virtual Arvo::Agent& agent() = 0;
};

/// One agent for tasks that run one after the other, as those of the pool do.
class CSequentialAgentProvider final : public IArvoAgentProvider
{
public:
    explicit CSequentialAgentProvider(const Arvo::Image& image)
        : m_agent(image)
    {}

    Arvo::Agent& agent() override { return m_agent; }

private:
    Arvo::Agent m_agent;
};
