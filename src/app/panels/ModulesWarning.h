#pragma once

#include <QWidget>

class QLabel;

/// Says that optics modules are missing, with a link to put that right. The owner gives it its texts.
class ModulesWarning : public QWidget
{
    Q_OBJECT

public:
    explicit ModulesWarning(QWidget* parent);

    /// The link is markup.
    void setTexts(const QString& text, const QString& link);

signals:
    void linkActivated();

private:
    QLabel* m_text;
    QLabel* m_link;
};
