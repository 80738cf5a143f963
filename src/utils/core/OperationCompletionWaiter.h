#pragma once

#include "utils/core/ExcludeUserInput.h"

#include <QEventLoop>
#include <QObject>

#include <type_traits>

namespace ARVO_Brisav4 {

/// Waits in a nested event loop for a signal. Make it before starting the operation, so that a signal that comes
/// at once is not missed. With `blocked` the user cannot act meanwhile. GUI thread only.
class COperationCompletionWaiter : public QObject
{
    Q_OBJECT

public:
    template <typename Sender, typename Signal>
    requires std::is_member_function_pointer_v<Signal>
    COperationCompletionWaiter(const Sender* sender, Signal signal, bool blocked, QObject* parent = nullptr)
        : COperationCompletionWaiter(blocked, parent)
    {
        connect(sender, signal, this, &COperationCompletionWaiter::onOperationCompleted);
    }

    /// Takes the signal as the SIGNAL macro spells it.
    COperationCompletionWaiter(QObject* sender, const char* signal, bool blocked, QObject* parent = nullptr);

    /// Returns at once when the signal has come already.
    void startWaiting();

protected:
    explicit COperationCompletionWaiter(bool blocked = true, QObject* parent = nullptr);

    bool isOperationCompleted() const { return m_completed; }

protected slots:
    void onOperationCompleted();

private:
    bool m_completed = false;
    const bool m_blocked;
    QEventLoop m_loop;
    CExcludeUserInpuEventLoop m_blockedLoop;
};

/// Waits for a signal whose bool argument says whether the operation succeeded.
class COperationCompletionWaiterWithResult : public COperationCompletionWaiter
{
    Q_OBJECT

public:
    COperationCompletionWaiterWithResult(QObject* sender, const char* signal, bool blocked, QObject* parent = nullptr);

    /// To be asked once the operation has completed.
    bool isOperationSuccess() const;

public slots:
    void setOperationFailed() { onOperationCompleted(false); }

private slots:
    void onOperationCompleted(bool success);

private:
    bool m_success = false;
};

} // namespace ARVO_Brisav4
