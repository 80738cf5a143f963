#pragma once

#include <QObject>

/// The progress of one batch on the program's task-bar button. It never moves back, and goes away at 100 % or with
/// this object. GUI thread only.
class CWinTaskBarProgress : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CWinTaskBarProgress() override;

    /// From 0 to 1. Does nothing while the program has no window.
    void setProgress(double fraction);

private:
    int m_highestPercent = 0;
};

/// The one kind of progress there is: a bar that fills.
class CWinTaskBarLinearProgress : public CWinTaskBarProgress
{
    Q_OBJECT

public:
    using CWinTaskBarProgress::CWinTaskBarProgress;
};
