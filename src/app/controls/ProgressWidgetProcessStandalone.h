#pragma once

#include "app/controls/ProgressWidgetProcessBase.h"

class QHBoxLayout;

/// The progress area of the main window's bottom tool bar.
///
/// Where its texts give way, the error link moves below the line, so that the status, which tells what runs and how
/// far it is, and the remaining time keep the room of the whole row before either is cut. GUI thread only.
class ProgressWidgetProcessStandalone : public ProgressWidgetProcessBase
{
    Q_OBJECT

public:
    explicit ProgressWidgetProcessStandalone(QWidget* parent = nullptr);

    void retranslate() override;
    void setTextsMayGiveWay(bool may) override;
    int roomTextsGiveUp() const override;

private:
    QHBoxLayout* m_texts;
    QHBoxLayout* m_belowLine;
};
