#pragma once

#include <QRect>
#include <QString>
#include <qwindowdefs.h>

class QComboBox;
class QFontMetrics;
class QPainter;
class QScrollBar;
class QSvgWidget;
class QWidget;

namespace ARVO_Brisav4 {

/// The available area of the widget's screen; of the primary screen for null.
QRect widgetScreenGeometry(const QWidget* widget);

/// The rectangle moved as little as needed to lie in the area. One that is too large keeps its top left corner inside.
QRect movedInside(QRect rect, const QRect& area);

/// Centres a top-level window in a valid area.
void moveWindowToProvidedScreenCenter(QWidget* window, const QRect& area);

/// Centres a window on the screen of the reference widget, or without one on its own screen.
void moveWindowToScreenCenter(QWidget* window, const QWidget* reference = nullptr);

/// Whether the device pixel ratio is exactly 2. False for null.
bool isRetinaDisplay(const QPaintDevice* device);
bool isRetinaDisplay(const QPainter* painter);

/// The bar's position in its range, 0 to 1; 0.5 when there is nothing to scroll.
double getScrollBarCenterValue(const QScrollBar* scrollBar);

/// Makes the background and frame colours of the widget's palette transparent. The widget may be null.
void setWidgetFullTransparency(QWidget* widget);

/// Shows the window, restored if it was minimised, in front of all others and activates it.
void showWindowTopmost(QWidget* window);

/// Takes the shadow off the list of a combo box, which may be null.
void setupComboBoxDropDown(QComboBox* comboBox);

/// Applies the style sheets again, after a change of a property that they select by.
void repolish(QWidget* widget);

/// Paints the background and border that the style sheets give a widget which has its own paintEvent.
void paintStyledBackground(QWidget* widget, double opacity = 1.0);

/// Makes a window translucent. Where no compositor runs, it is cut to what it paints, so its corners are not black.
void makeTranslucent(QWidget* window);

/// A tool tip that shows the text as it is, even a file name that looks like markup.
QString literalToolTip(const QString& text);

/// The text with a break allowed after each character of a word, between blanks or slashes, that is wider than `width`
/// in `metrics`, such as a long file name: a label breaks its lines between words only, and cut such a word off or
/// grew past the screen for it.
QString breakableWords(const QString& text, const QFontMetrics& metrics, int width);

/// A new child that has an object name, for the style sheets to select it by.
template <typename Widget>
Widget* createNamed(const QString& objectName, QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    return widget;
}

/// A named picture of a fixed size; without a size, the picture's own. The path may be empty.
QSvgWidget* createSvgWidget(const QString& objectName, const QString& path, QWidget* parent, QSize size = {});

} // namespace ARVO_Brisav4
