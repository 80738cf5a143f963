#pragma once

#include <QProxyStyle>

namespace ARVO_Brisav4 {

/// What lies under the style sheets: the same dark palette, font and behaviour on every desktop.
class CustomAppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    CustomAppStyle();

    using QProxyStyle::polish;
    void polish(QApplication* application) override;
    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    QPalette standardPalette() const override;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace ARVO_Brisav4
