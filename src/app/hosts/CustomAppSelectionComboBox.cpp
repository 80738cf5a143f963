/*
 * Fills the application chooser and tells its owner which application is current. addApplications
 * builds the list once, and each accessor then reads the roles of the current item, so no copy of
 * the selection is kept. A choice by the user goes through onAppItemActivated, which may open the
 * file dialog, and chooseCustomApp then changes this same box. The delegate at the top changes how
 * separator rows look and measure.
 */
#include "app/hosts/CustomAppSelectionComboBox.h"

#include "app/hosts/AppChooserItems.h"
#include "utils/widgets/WidgetUtils.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

using namespace ARVO_Brisav4;
using namespace ExportToApplication;

namespace {

constexpr int kSeparatorInset = 14;

/// Draws a separator item as a line; the styled delegate would leave an empty row.
class CustomComboBoxItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (isSeparator(index))
            painter->fillRect(option.rect.adjusted(kSeparatorInset, 0, -kSeparatorInset, 0), option.palette.light());
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return isSeparator(index) ? QSize(1, 1) : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    static bool isSeparator(const QModelIndex& index)
    {
        // QComboBox::insertSeparator marks its items with this description, so the test has to use
        // the same word.
        return index.data(Qt::AccessibleDescriptionRole).toString() == u"separator";
    }
};

} // namespace

CustomAppSelectionComboBox::CustomAppSelectionComboBox(QWidget* parent)
    : ElidedComboBox(parent)
{
    setElideMode(Qt::ElideRight);
    // The view does not take ownership of a delegate, so the box is made its parent.
    setItemDelegate(new CustomComboBoxItemDelegate(this));
    setupComboBoxDropDown(this);

    // activated comes only from the user, and also when the current item is picked again.
    // Restoring the selection in code therefore opens no dialog.
    connect(this, &QComboBox::activated, this, &CustomAppSelectionComboBox::onAppItemActivated);
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setToolTip(literalToolTip(text)); });
}

void CustomAppSelectionComboBox::addApplications()
{
    // The order matters: hand-picked applications are inserted before the separator, which
    // addSelectSoftwareItem appends, and the saved item can be selected only once it is in the
    // list.
    initDetectedApps(this);
    addSelectSoftwareItem(this);
    restoreCustomAppsFromSettings(this);
    restoreSelectedApp(this);
}

QString CustomAppSelectionComboBox::applicationPath() const
{
    // ItemIdRole holds an id instead of a path for action items, so those have to be ruled out
    // before it is read as a path.
    const bool isAction = currentData(ItemTypeRole) == static_cast<int>(AppItemType::ActionItem);
    return isAction ? QString() : currentData(ItemIdRole).toString();
}

QString CustomAppSelectionComboBox::applicationName() const
{
    return applicationPath().isEmpty() ? QString() : currentText();
}

bool CustomAppSelectionComboBox::applicationExists() const
{
    const QString path = applicationPath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

void CustomAppSelectionComboBox::showPopup()
{
    view()->setTextElideMode(Qt::ElideRight);
    ElidedComboBox::showPopup();
}

// Applications need no more than being current. The box is the timer's context, so no dialog opens
// if the box is destroyed first.
void CustomAppSelectionComboBox::onAppItemActivated(int index)
{
    // The list has to close before the file dialog opens.
    if (itemData(index, ItemIdRole) == kSelectCustomAppId)
        QTimer::singleShot(0, this, [this] { chooseCustomApp(window(), this); });
}
