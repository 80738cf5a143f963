#pragma once

#include "utils/widgets/BaseButton.h"

namespace ARVO_Brisav4 {

/// A button that shows its icon and, after it, an optional text, centred within its contents margins.
class CIconTextButton : public CBaseButton
{
    Q_OBJECT

public:
    enum IconTextStyle {
        Framed = 0,   ///< On the panel that the style sheet gives the button.
        Centered = 1, ///< On nothing.
        Filling = 2,  ///< The icon is the whole button; there is no text.
    };

    explicit CIconTextButton(QWidget* parent = nullptr);

    void setIconTextStyle(IconTextStyle style);
    /// An active text lightens under the pointer, as the icon does.
    void setTextIsActive(bool active);
    /// The gap between icon and text.
    void setSpacing(int spacing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize shownIconSize() const;
    QSize contentSize() const;

    IconTextStyle m_style = Framed;
    bool m_textIsActive = false;
    int m_spacing = 6;
};

} // namespace ARVO_Brisav4
