#pragma once

#include <QObject>

/// The progress of one batch on the program's task-bar button. It never moves back, and goes away at 100 % or with
/// this object. GUI thread only.
class CWinTaskBarLinearProgress : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CWinTaskBarLinearProgress() override;

    /// From 0 to 1. Does nothing while the program has no window.
    void setProgress(double fraction);

private:
    int m_highestPercent = 0;
};
