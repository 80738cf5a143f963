#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QScrollArea;
class QSlider;
class QWidget;

// What several panels are built from.

/// A row for the controls that belong to the option above them. Without a widget it is for nesting.
QHBoxLayout* createIndentedRow(QWidget* widget = nullptr);

/// The widgets one below the other, scrolling when they do not fit. It is never narrower than they need.
QScrollArea* createScrolledColumn(const QString& name, const QList<QWidget*>& widgets, QWidget* parent);

/// Appends "<name>Slider" and "<name>SpinBox", which follow each other, to the row of a widget. Both end at 100.
QSlider* addSliderWithSpinBox(QHBoxLayout* row, const QString& name, int minimum);

/// Gives all the spin boxes below the widget the width of the widest.
void equalizeSpinBoxWidths(QWidget* widget);

/// The text for a button or a menu entry, which would take an ampersand for a mnemonic.
QString withoutMnemonics(QString text);

/// Sets a property that the style sheets select by, and has them applied again.
void setStyleFlag(QWidget* widget, const char* property, bool value);
