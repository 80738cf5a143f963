#include "app/panels/RenamePresetPopup.h"

#include "app/controls/FormParts.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using namespace ARVO_Brisav4;

RenamePresetPopup::RenamePresetPopup(QWidget* parent)
    : CKTBaseDialog(parent, Qt::FramelessWindowHint, true)
    , m_name(createNamed<QLineEdit>("leNewName", this))
{
    setObjectName("RenamePresetPopup");
    setFixedSize(364, 120);

    auto* frame = createNamed<QFrame>("wRoundedBorder", this);
    createColumn(this)->addWidget(frame);

    m_name->setText(tr("New Preset"));
    m_name->selectAll();
    m_name->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(^[^\^<>]*$)"), this));

    QHBoxLayout* nameRow = createRow(nullptr, {}, 8);
    nameRow->addWidget(createLabel("lblName", tr("Name"), frame));
    nameRow->addWidget(m_name, 1);

    QVBoxLayout* column = createColumn(frame, {16, 10, 16, 12}, 8);
    column->addWidget(createLabel("lblTitle", tr("New Preset"), frame));
    column->addLayout(nameRow);
    column->addLayout(createAnswerRow(this, {"pbCancel", tr("Cancel")}, {"pbCreate", tr("Create")}));
    m_name->setFocus();
}

QString RenamePresetPopup::name() const
{
    return result() == Accepted ? m_name->text() : QString();
}
