/*
 * Lists the items as rows under a caption and keeps track of the checked one. An item's
 * itemChecked signal leads to onItemChecked(), which records that item and unchecks the others;
 * the rows follow their items by themselves. The first item is checked at the end of fillList(),
 * after the connections are made, since m_checkedCaf is set through that signal.
 */
#include "app/optics/CafListWidget.h"

#include "app/optics/CafListItemWidget.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <utility>

using namespace ARVO_Brisav4;

CafListWidget::CafListWidget(QList<CCafItem*> items, QList<QFileInfo> files, QWidget* parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_files(std::move(files))
{
    setObjectName("CafListWidget");
    auto* background = createNamed<QWidget>("mBackgroundWidget", this);
    createColumn(this)->addWidget(background);

    m_captionLabel = createNamed<QLabel>("mMainCaptionLabel", background);
    m_captionLabel->setTextFormat(Qt::PlainText);
    m_captionLabel->setMaximumWidth(560);
    // The text is cut to fit the label's width, so the text must not set that width in turn.
    m_captionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_captionLabel->installEventFilter(this);

    m_listWidget = createNamed<QListWidget>("mListWidget", background);
    m_listWidget->setFrameShape(QFrame::NoFrame);
    m_listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listWidget->setAutoScroll(false);
    m_listWidget->setSelectionMode(QAbstractItemView::NoSelection);
    m_listWidget->setFocusPolicy(Qt::NoFocus);

    QVBoxLayout* column = createColumn(background, {10, 0, 7, 0}, 5);
    column->addWidget(m_captionLabel);
    column->addWidget(m_listWidget);

    fillList();
    updateCaption();
}

void CafListWidget::setCheckedCaf(CCafItem* item)
{
    // The new item is stored before the signal goes out, so a receiver that calls checkedCaf()
    // already gets it. Setting the same item again emits nothing.
    if (std::exchange(m_checkedCaf, item) != item)
        emit checkedCafChanged(item);
}

bool CafListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_captionLabel || event->type() != QEvent::Resize)
        return QWidget::eventFilter(watched, event);
    updateCaption();
    return true;
}

void CafListWidget::fillList()
{
    int height = 0;
    for (CCafItem* item : std::as_const(m_items)) {
        auto* row = new CafListItemWidget(item);
        auto* entry = new QListWidgetItem(m_listWidget);
        entry->setSizeHint(row->size());
        height += row->height();
        m_listWidget->setItemWidget(entry, row);
        connect(item, &CCafItem::itemChecked, this, &CafListWidget::onItemChecked);
        connect(item, &CCafItem::moduleStateChanged, this, &CafListWidget::onCafStateChanged);
    }
    // The list is as tall as its rows together, which is why it can do without scroll bars: three
    // rows of 38 pixels give 114.
    m_listWidget->setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const auto used = std::ranges::find_if(m_items, &CCafItem::isCurrentlyUsed);
    (used == m_items.end() ? m_items.first() : *used)->setChecked(true);
}

void CafListWidget::updateCaption()
{
    const QString lead = m_files.size() > 1
                             ? tr("Choose the equipment used to take %1 pictures like ").arg(m_files.size())
                             : tr("Choose the equipment used to take ");
    const QString name = m_files.first().fileName();
    const QFontMetrics metrics = m_captionLabel->fontMetrics();
    // Only the name is shortened, never the lead: in a label of 560 pixels, a lead of 300 leaves
    // 260 for the name and its colon. Eliding in the middle keeps the file's suffix in sight.
    const int room = m_captionLabel->width() - metrics.horizontalAdvance(lead);
    m_captionLabel->setText(lead + metrics.elidedText(name + ": ", Qt::ElideMiddle, room));
    m_captionLabel->setToolTip(literalToolTip(name));
}

void CafListWidget::onItemChecked(CCafItem* item)
{
    setCheckedCaf(item);
    for (CCafItem* other : std::as_const(m_items)) {
        if (other != item)
            other->setChecked(false);
    }
}

// Relies on sender(), so it works only when called through an item's signal. Changes of unchecked
// items are dropped.
void CafListWidget::onCafStateChanged(CCafItem::ModuleState state)
{
    if (sender() == m_checkedCaf)
        emit checkedCafStateChanged(state);
}
