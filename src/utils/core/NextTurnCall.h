#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

/// A call made on the next turn of the event loop of its context's thread, once for however many times it is asked
/// for before then: for a burst of signals whose end the receiver cannot tell, such as rows that arrive one by one.
class NextTurnCall
{
public:
    NextTurnCall(QObject* context, std::function<void()> call)
        : m_context(context)
        , m_call(std::move(call))
    {}

    void request()
    {
        if (std::exchange(m_pending, true))
            return;
        QMetaObject::invokeMethod(
            m_context,
            [this] {
                m_pending = false;
                m_call();
            },
            Qt::QueuedConnection);
    }

private:
    QObject* m_context;
    std::function<void()> m_call;
    bool m_pending = false;
};
