#pragma once

#include "app/controls/ProgressWidgetProcessBase.h"

/// The progress area of the main window's bottom tool bar.
class ProgressWidgetProcessStandalone : public ProgressWidgetProcessBase
{
    Q_OBJECT

public:
    explicit ProgressWidgetProcessStandalone(QWidget* parent = nullptr);

    void retranslate() override;
};
