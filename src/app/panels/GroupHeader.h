#pragma once

#include <QWidget>

#include <memory>

class HelpToolTip;
class QLabel;
class ToolTipAction;

/// The title row of a settings panel, with a help icon once it has a help text. GUI thread only.
class GroupHeader : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString groupName READ groupName WRITE setGroupName)

public:
    explicit GroupHeader(QWidget* parent = nullptr);
    ~GroupHeader() override;

    QString groupName() const;
    void setGroupName(const QString& name);

    /// Replaces the help balloon. The action stays with its parent.
    void setToolTipAction(ToolTipAction* action);

private:
    QLabel* m_name;
    QWidget* m_helpIcon;
    std::unique_ptr<HelpToolTip> m_help;
};
