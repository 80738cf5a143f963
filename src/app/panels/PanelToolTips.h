#pragma once

#include "app/controls/ToolTipAction.h"

// The help texts of the panels. Each has a class, whose name is the context of its translations.

class ToolTipProcessingTypeAction : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class ToolTipOpticalCorrections : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class ToolTipOutputFormatAction : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class ToolTipOutputSizeAction : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};
