#pragma once

#include <QWidget>

class QPushButton;

/// The bar over the lightbox. Where it is too narrow for its buttons' texts, as at twice the size on a screen 1600
/// pixels wide in French, the button that adds photos shows its icon alone, with its text as a tool tip, rather than
/// the buttons beside it being cut. GUI thread only.
class LightboxToolBar : public QWidget
{
public:
    explicit LightboxToolBar(QWidget* parent);

    void setAddButton(QPushButton* button);
    void setAddButtonText(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void fitAddButton();

    QPushButton* m_addButton = nullptr;
    QString m_addButtonText;
    int m_textWidth = 0; ///< What the text adds to the bar's width.
};
