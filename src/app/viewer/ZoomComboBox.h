#pragma once

#include <QComboBox>

/// Chooses a zoom factor from a list that opens upwards. Only the arrow opens the list; a click on the text applies
/// the shown factor again, through `activated`. The owner fills the items. GUI thread only.
class ZoomComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZoomComboBox(QWidget* parent = nullptr);

    /// Whether a click on the text would change the zoom. Style sheets see it as the property "enabledState".
    void setEnabledState(bool enabled);

    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void retranslate();
};
