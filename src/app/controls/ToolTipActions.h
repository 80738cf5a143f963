#pragma once

#include "app/controls/ToolTipAction.h"

/// The whole of a path that a label shows shortened.
class DestinationFolderToolTipAction : public ToolTipAction
{
    Q_OBJECT

public:
    DestinationFolderToolTipAction(const QString& path, QObject* parent);

protected:
    QWidget* createContent() override;
    int toolTipWidth() const override;

private:
    QString m_path;
};

// Why processing takes as long as it does. Each method has a class, whose name is the context of its translations.

class EstimationTimeToolTipActionNorv : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class EstimationTimeToolTipActionKLAR : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class EstimationTimeToolTipActionNeoKLAR : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class EstimationTimeToolTipActionNeoKLARQM : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};

class EstimationTimeToolTipActionNeoKLARQM2s : public ToolTipAction
{
    Q_OBJECT

public:
    using ToolTipAction::ToolTipAction;

protected:
    QWidget* createContent() override;
};
