/*
 * Fills the combo box with files, keeps a check mark on the current one and reports a new choice.
 * Each row carries its QFileInfo as item data, which the selection by file and the current file
 * are read from. Linked lists follow each other through the index signal of the combo box.
 */
#include "app/viewer/DescriptionAfter.h"

#include "utils/core/Log.h"
#include "utils/widgets/WidgetUtils.h"

#include <QAbstractItemView>
#include <QResizeEvent>
#include <QScopedValueRollback>

namespace {

constexpr int kWidestInLetters = 36;

} // namespace

DescriptionAfter::DescriptionAfter(QWidget* parent)
    : ElidedComboBox(parent)
{
    setMaximumWidth(kWidestInLetters * fontMetrics().horizontalAdvance('h'));
    setSizeAdjustPolicy(AdjustToContents);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &DescriptionAfter::onCurrentIndexChanged);
}

void DescriptionAfter::setData(const QString& beforeFilePath, const QFileInfoList& outputs)
{
    // Clearing and refilling move the current index, which is no choice of the user's. Only
    // afterDescriptionChanged() is held back: a linked list still follows these changes.
    const QScopedValueRollback silence(m_emitChanges, false);
    clear();
    m_hasBeforeItem = !beforeFilePath.isEmpty();
    if (m_hasBeforeItem)
        addFile(m_beforeText, QFileInfo(beforeFilePath));
    for (const QFileInfo& output : outputs) {
        ASSERT_X_CONTINUE(QFileInfo::exists(output.filePath()), "Processed file doesn't exist");
        addFile(output.fileName(), output);
    }
    adjustSize();
}

void DescriptionAfter::setBeforeText(const QString& text)
{
    m_beforeText = text;
    // The original, when listed, is row 0. Otherwise the text waits for the next setData().
    if (m_hasBeforeItem)
        setItemText(0, text);
}

bool DescriptionAfter::selectFile(const QFileInfo& file)
{
    for (int row = 0; row < count(); ++row) {
        if (itemData(row).value<QFileInfo>().absoluteFilePath() == file.absoluteFilePath()) {
            setCurrentIndex(row);
            return true;
        }
    }
    return false;
}

void DescriptionAfter::synchronizeWith(DescriptionAfter* other)
{
    connect(other, &QComboBox::currentIndexChanged, this, [this, other] { follow(*other); });
    connect(this, &QComboBox::currentIndexChanged, other, [this, other] { other->follow(*this); });
}

void DescriptionAfter::showPopup()
{
    // The list would be as wide as the caption, with no room for its check marks.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    ElidedComboBox::showPopup();
}

void DescriptionAfter::resizeEvent(QResizeEvent* event)
{
    ElidedComboBox::resizeEvent(event);
    emit sizeChanged(event->size());
}

void DescriptionAfter::addFile(const QString& text, const QFileInfo& file)
{
    addItem(text, QVariant::fromValue(file));
    const int row = count() - 1;
    setItemData(row, ARVO_Brisav4::literalToolTip(file.absoluteFilePath()), Qt::ToolTipRole);
    // Later rows leave the current index alone, so their mark has to be written here.
    setItemData(row, row == currentIndex() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void DescriptionAfter::onCurrentIndexChanged(int index)
{
    setToolTip(ARVO_Brisav4::literalToolTip(currentFileInfo().absoluteFilePath()));
    for (int row = 0; row < count(); ++row)
        setItemData(row, row == index ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    if (m_emitChanges && isVisible())
        emit afterDescriptionChanged();
}

void DescriptionAfter::follow(const DescriptionAfter& leader)
{
    // The leader is then only answering this list. Following it back would replace the user's
    // choice with the leader's fallback when the leader does not list that file.
    if (leader.m_following)
        return;
    const QScopedValueRollback following(m_following, true);
    // With an original and two outputs the fallback is row 1; with the original alone, or with
    // none, it is row 0.
    if (!selectFile(leader.currentFileInfo()))
        setCurrentIndex(m_hasBeforeItem && count() > 1 ? 1 : 0);
}
