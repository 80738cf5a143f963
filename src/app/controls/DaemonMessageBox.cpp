/*
 * Builds a yes-or-no question with a check box inside the frame shared with the other daemon
 * dialogs. The answers leave as the dialog's rejected() and accepted() signals, and the owner
 * reads the check box when one arrives.
 */
#include "app/controls/DaemonMessageBox.h"

#include "app/controls/DaemonParts.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace ARVO_Brisav4;

DaemonMessageBox* DaemonMessageBox::create(const QString& message)
{
    // The box has no parent, so nothing deletes it unless the caller does.
    return new DaemonMessageBox(message);
}

DaemonMessageBox::DaemonMessageBox(const QString& message)
    : CKTBaseDialog(nullptr, {}, true)
    , m_rememberChoice(createNamed<QCheckBox>("rememberChoiceCheckBox", this))
{
    setObjectName("DaemonMessageBox");
    resize(394, 175);
    m_rememberChoice->setText(tr("Remember my choice"));

    auto* no = new QPushButton(tr("No"), this);
    // Push buttons in a dialog are auto-default, so focusing this one would make it the default.
    // With that off on both, Return stays with Yes.
    no->setAutoDefault(false);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* yes = new QPushButton(tr("Yes"), this);
    yes->setAutoDefault(false);
    yes->setDefault(true);
    // Connected to the signal, not to accept(): the box stays visible, its result is not set, and
    // exec() would not return on Yes.
    connect(yes, &QPushButton::clicked, this, &QDialog::accepted);

    auto* buttons = createRow(nullptr, {}, 16);
    // The stretch gives the check box all the spare width, which pushes the buttons to the right.
    buttons->addWidget(m_rememberChoice, 1, Qt::AlignLeft);
    buttons->addWidget(no);
    buttons->addWidget(yes);

    auto* body = createNamed<QWidget>("messageWidget", this);
    auto* label = createNamed<QLabel>("messageLabel", body);
    label->setText(message);

    auto* column = createColumn(body, {40, 24, 40, 24}, 16);
    column->addWidget(label, 1);
    column->addLayout(buttons);
    createDaemonFrame(this)->addWidget(body, 1);
}

bool DaemonMessageBox::isRememberChoiceChecked() const
{
    return m_rememberChoice->isChecked();
}
