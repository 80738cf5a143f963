#include "app/panels/MetaDataWidget.h"

#include "app/controls/FormParts.h"
#include "app/panels/TokensModel.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QComboBox>
#include <QPushButton>

using namespace ARVO_Brisav4;

MetaDataWidget::MetaDataWidget(QWidget* parent)
    : QWidget(parent)
    , m_tokens(new TokensSortFilterProxyModel(this))
    , m_choice(createNamed<QComboBox>("cmbTokens", this))
{
    m_tokens->setSourceModel(new TokensModel(this));
    m_choice->setModel(m_tokens);

    QPushButton* insert = createFormButton("pbInsert", this);
    insert->setText(tr("Insert"));
    connect(insert, &QPushButton::clicked, this, &MetaDataWidget::insertButtonPressed);

    QHBoxLayout* row = createRow(nullptr, {}, 8);
    row->addWidget(m_choice, 1);
    row->addWidget(insert);

    QVBoxLayout* column = createColumn(this, {}, 10);
    column->addWidget(createLine("separator", this));
    column->addLayout(row);
}

void MetaDataWidget::setCategory(int category)
{
    m_tokens->setCategory(category);
    m_choice->setCurrentIndex(0);
}

std::pair<QString, QString> MetaDataWidget::getSelectedToken() const
{
    return {m_choice->currentText(), m_choice->currentData(TokensModel::TagRole).toString()};
}
