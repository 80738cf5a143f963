#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPointer>

/// Swallows the clicks, keys, drops and close requests meant for its target for as long as it lives. With the
/// application as target it shields every window. Does nothing unless it is made on the target's thread.
class CExcludeUserInpuEventsFilter : public QObject
{
public:
    explicit CExcludeUserInpuEventsFilter(QObject* target);

    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// A nested event loop during which the user cannot act on the target. GUI thread only.
class CExcludeUserInpuEventLoop : public QObject
{
    Q_OBJECT

public:
    explicit CExcludeUserInpuEventLoop(QObject* inputTarget = QCoreApplication::instance(), QObject* parent = nullptr);

    bool isRunning() const { return m_loop.isRunning(); }

public slots:
    /// Runs until it is told to end or, if that is positive, for `nQuitTimeout` ms. -1 when it runs already.
    int exec(int nQuitTimeout = 0);
    void quit() { exit(0); }
    void failedQuit() { exit(1); }
    void exit(int returnCode = 0);

private:
    QPointer<QObject> m_inputTarget;
    QEventLoop m_loop;
};
