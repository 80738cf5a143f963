#pragma once

#include <QWidgetAction>

/// The content of a help balloon. GUI thread only.
class ToolTipAction : public QWidgetAction
{
    Q_OBJECT

public:
    explicit ToolTipAction(QObject* parent);

    /// Makes the balloon's widget, as high as its content needs at the balloon's width.
    void build();
    /// A widget too high for the area is widened, as far as the area allows, until its content fits. To be called
    /// while no menu holds the action.
    void fitInto(const QSize& area);

protected:
    /// A new widget without parent.
    virtual QWidget* createContent() = 0;
    virtual int toolTipWidth() const;

    /// The usual content: a word-wrapping label.
    static QWidget* createLabel(const QString& markup);
};
