#pragma once

#include <QWidget>

class ClickableLabel;
class QCheckBox;

/// A check box whose text wraps, and can be clicked like that of any other. GUI thread only.
class CheckBoxWordWrap : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit CheckBoxWordWrap(QWidget* parent = nullptr);

    QCheckBox* checkBox() const { return m_checkBox; }

    QString text() const;
    void setText(const QString& text);

    /// Wide enough for the text on one line.
    QSize sizeHint() const override;

private:
    QCheckBox* m_checkBox;
    ClickableLabel* m_label;
};
