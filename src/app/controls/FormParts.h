#pragma once

#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// Named parts of forms, marked for the style sheets.

QLabel* createLabel(const QString& name, const QString& text, QWidget* parent);
QFrame* createLine(const QString& name, QWidget* parent);

enum class ButtonRank { Main, Alternative, Secondary };

/// One of a dialog's choices. Enter presses it only when the dialog makes it the default.
QPushButton* createDialogButton(const QString& name, const QString& text, ButtonRank rank, QWidget* parent);

/// A button among a form's controls, which Enter never presses.
QPushButton* createFormButton(const QString& name, QWidget* parent);

struct DialogAnswer
{
    QString buttonName;
    QString text;
};

/// Two buttons at the right, which reject and accept the dialog. The second is the default.
QLayout* createAnswerRow(QDialog* dialog, const DialogAnswer& reject, const DialogAnswer& accept);
