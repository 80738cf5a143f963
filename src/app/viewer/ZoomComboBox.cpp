/*
 * Draws the zoom list and divides mouse presses between the box's text and its arrow. The delegate
 * asks the box for its current index at each paint, so the check mark follows the selection
 * without any state of its own. The dynamic property written by setEnabledState() serves both the
 * style sheet and mousePressEvent(), which consults it before applying the shown factor again.
 */
#include "app/viewer/ZoomComboBox.h"

#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr char kEnabledStateProperty[] = "enabledState";
constexpr int kArrowWidth = 15;
constexpr QColor kSeparatorColor(65, 65, 65);

/// Right-aligned factors, with a check mark after the current one.
class ZoomComboBoxDelegate : public QStyledItemDelegate
{
public:
    explicit ZoomComboBoxDelegate(ZoomComboBox* box)
        : QStyledItemDelegate(box)
        , m_box(box)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Only the height is prescribed; a width of -1 asks for none.
        return index.isValid() ? QSize(-1, kRowHeight) : QStyledItemDelegate::sizeHint(option, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool current = index.row() == m_box->currentIndex();
        // The current row stays highlighted while the mouse is over another, so two rows can be
        // highlighted at once.
        const bool highlighted = current || option.state.testFlag(QStyle::State_MouseOver);
        const QRect row = option.rect;

        painter->save();
        if (highlighted)
            painter->fillRect(row, kHighlightColor);
        QFont font = painter->font();
        font.setFamily("Roboto");
        font.setPixelSize(kFontPixels);
        painter->setFont(font);
        painter->setPen(highlighted ? kHighlightedTextColor : kTextColor);
        painter->drawText(row.adjusted(0, 0, -kTextInset, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                          index.data().toString());
        if (current) {
            // The mark lies in the 18 pixels that the text leaves free at the right. In a row 24
            // pixels high it starts (24 - 5) / 2 = 9 pixels below the top.
            const QPoint corner(row.right() - kMarkInset, row.top() + (row.height() - kMarkSize.height()) / 2);
            m_checkMark.paint(painter, QRect(corner, kMarkSize));
        }
        painter->restore();
    }

private:
    static constexpr int kRowHeight = 24;
    static constexpr int kFontPixels = 12;
    static constexpr int kTextInset = 18;
    static constexpr int kMarkInset = 12;
    static constexpr QSize kMarkSize{7, 5};
    static constexpr QColor kHighlightColor{0xd8, 0xd8, 0xd8};
    static constexpr QColor kHighlightedTextColor{0x36, 0x36, 0x36};
    static constexpr QColor kTextColor{0x99, 0x99, 0x99};

    const ZoomComboBox* m_box;
    const QIcon m_checkMark{":/icons/comboBox/item_checked_dark.svg"};
};

} // namespace

ZoomComboBox::ZoomComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new ZoomComboBoxDelegate(this));
    retranslate();
}

void ZoomComboBox::setEnabledState(bool enabled)
{
    if (property(kEnabledStateProperty) == enabled)
        return;
    setProperty(kEnabledStateProperty, enabled);
    // Style sheet rules that test a dynamic property are not applied again when it changes, so
    // without this the box would keep its old look.
    ARVO_Brisav4::repolish(this);
}

void ZoomComboBox::showPopup()
{
    QComboBox::showPopup();
    // The frame is looked up after the base call, since the combo box creates its popup only when
    // needed.
    auto* popup = findChild<QFrame*>();
    ASSERT_X_RETURN(popup, "ZoomComboBox popup not found");
    // Only the vertical position changes. With the top of the box at 900 on the screen and a list
    // 200 high, the list starts at 700 and ends at the box.
    popup->move(popup->x(), mapToGlobal(QPoint()).y() - popup->height());
}

void ZoomComboBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QComboBox::changeEvent(event);
}

void ZoomComboBox::mousePressEvent(QMouseEvent* event)
{
    // In a box 100 pixels wide, a press at 85 or beyond opens the list. Further left it emits
    // activated() with the unchanged index, or does nothing while the property is false or not yet
    // set. The arrow works in either state.
    if (event->position().x() >= width() - kArrowWidth)
        QComboBox::mousePressEvent(event);
    else if (property(kEnabledStateProperty).toBool())
        emit activated(currentIndex());
}

void ZoomComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // The line divides the box from the list above it, so it is drawn only while the list is open.
    if (!view()->isVisible())
        return;
    QPainter painter(this);
    painter.setPen(kSeparatorColor);
    painter.drawLine(rect().topLeft() + QPoint(5, 0), rect().topRight() - QPoint(4, 0));
}

void ZoomComboBox::retranslate()
{
    setToolTip(tr("Select zoom factor from the list"));
}
