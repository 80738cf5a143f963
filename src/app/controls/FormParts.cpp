/*
 * Creates named labels, lines and buttons, and sets the properties that tell a main button from a
 * secondary one; createAnswerRow() joins two such buttons to a dialog's reject() and accept().
 */
#include "app/controls/FormParts.h"

#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace ARVO_Brisav4;

QLabel* createLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = createNamed<QLabel>(name, parent);
    label->setText(text);
    return label;
}

QFrame* createLine(const QString& name, QWidget* parent)
{
    auto* line = createNamed<QFrame>(name, parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

QPushButton* createDialogButton(const QString& name, const QString& text, ButtonRank rank, QWidget* parent)
{
    QPushButton* button = createFormButton(name, parent);
    button->setText(text);
    // An Alternative button gets neither mark: its "mainButton" is set, but to false.
    if (rank == ButtonRank::Secondary)
        button->setProperty("secondary", true);
    else
        button->setProperty("mainButton", rank == ButtonRank::Main);
    return button;
}

QPushButton* createFormButton(const QString& name, QWidget* parent)
{
    auto* button = createNamed<QPushButton>(name, parent);
    // Buttons in a dialog are auto-default from the start, and Enter would press one of them.
    button->setAutoDefault(false);
    return button;
}

QLayout* createAnswerRow(QDialog* dialog, const DialogAnswer& reject, const DialogAnswer& accept)
{
    QPushButton* no = createDialogButton(reject.buttonName, reject.text, ButtonRank::Secondary, dialog);
    QPushButton* yes = createDialogButton(accept.buttonName, accept.text, ButtonRank::Main, dialog);
    // Needed because createFormButton() has turned auto-default off.
    yes->setDefault(true);
    QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);

    // The row has no parent yet, so the caller must add it to a layout; the buttons already belong
    // to the dialog.
    QHBoxLayout* row = createRow(nullptr, {}, 13);
    row->addStretch();
    row->addWidget(no);
    row->addWidget(yes);
    return row;
}
