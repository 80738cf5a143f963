#pragma once

#include "utils/correction/ProcessingOptions.h"

#include <QWidget>

#include <memory>

class HelpToolTip;
class QLabel;
class ToolTipAction;

/// The foot of the method panel: the expected duration, or the reason why none is given. It is as high as its text.
class TimeEstimation : public QWidget
{
    Q_OBJECT

public:
    explicit TimeEstimation(QWidget* parent);
    ~TimeEstimation() override;

    void setEstimation(int seconds, bool available);
    /// Makes the help balloon tell why this method takes its time.
    void explainMethod(ProcessingOptions method);

    void retranslate();

private:
    void showOnly(const QWidget* page);

    QWidget* m_time;
    QLabel* m_title;
    QLabel* m_duration;
    QWidget* m_helpIcon;
    QLabel* m_noTime;
    QLabel* m_longTime;
    int m_seconds = 0;
    std::unique_ptr<ToolTipAction> m_helpText;
    std::unique_ptr<HelpToolTip> m_help;
};
