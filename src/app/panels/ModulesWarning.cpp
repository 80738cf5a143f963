#include "app/panels/ModulesWarning.h"

#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QLabel>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

ModulesWarning::ModulesWarning(QWidget* parent)
    : QWidget(parent)
    , m_text(createNamed<QLabel>("warningText", this))
    , m_link(createNamed<QLabel>("warningLink", this))
{
    m_text->setWordWrap(true);
    m_link->setCursor(Qt::PointingHandCursor);
    connect(m_link, &QLabel::linkActivated, this, &ModulesWarning::linkActivated);

    QVBoxLayout* texts = createColumn();
    texts->addWidget(m_text);
    texts->addWidget(m_link, 0, Qt::AlignLeft);

    QHBoxLayout* row = createRow(this, {}, 8);
    row->addWidget(createSvgWidget("warningIcon", ":/icons/importConfig/sign.svg", this, {14, 14}), 0, Qt::AlignTop);
    row->addLayout(texts, 1);
}

void ModulesWarning::setTexts(const QString& text, const QString& link)
{
    m_text->setText(text);
    m_link->setText(link);
}
