#include "app/panels/RecentFavoritesListItem.h"

#include "app/controls/ElidedWidgets.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QPushButton>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kRemoveButtonSize(10, 10);
constexpr int kSideMargin = 29;

} // namespace

RecentFavoritesListItem::RecentFavoritesListItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("RecentFavoritesListItem");
    setAttribute(Qt::WA_StyledBackground);
    resize(394, 30);

    auto* frame = createNamed<QWidget>("mainFrame", this);
    createColumn(this)->addWidget(frame);

    m_filePathLabel = createNamed<ElidedTextWidget>("filePathLabel", frame);
    m_filePathLabel->setElideMode(Qt::ElideMiddle);
    m_filePathLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_filePathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_removeFileButton = createNamed<QPushButton>("removeFileButton", frame);
    m_removeFileButton->setFixedSize(kRemoveButtonSize);
    m_removeFileButton->setFlat(true);
    m_removeFileButton->setCursor(Qt::PointingHandCursor);
    m_removeFileButton->setIconSize(kRemoveButtonSize);

    QHBoxLayout* row = createRow(frame, {kSideMargin, 0, kSideMargin, 0});
    row->addWidget(m_filePathLabel);
    row->addWidget(m_removeFileButton);
}

QString RecentFavoritesListItem::path() const
{
    return m_filePathLabel->text();
}

void RecentFavoritesListItem::setPath(const QString& path)
{
    // The label's tool tip is the whole path.
    m_filePathLabel->setText(path);
}
