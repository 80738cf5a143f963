#include "app/panels/RoundedCombo.h"

#include "utils/widgets/WidgetUtils.h"

#include <QAbstractItemView>

using namespace ARVO_Brisav4;

RoundedCombo::RoundedCombo(QWidget* parent)
    : ElidedComboBox(parent)
{
    setElideMode(Qt::ElideRight);
    view()->setTextElideMode(Qt::ElideRight);

    // Translucency takes effect only on a window that has not been shown yet.
    QWidget* list = view()->window();
    list->setWindowFlags(list->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    makeTranslucent(list);

    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setToolTip(literalToolTip(text)); });
}

void addItemWithToolTip(QComboBox* comboBox, const QString& text, const QVariant& userData)
{
    comboBox->addItem(text, userData);
    comboBox->setItemData(comboBox->count() - 1, literalToolTip(text), Qt::ToolTipRole);
}
