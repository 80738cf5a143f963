/*
 * Wraps Qt's Fusion style and replaces its palette, font, a few behaviour hints, the focus frame
 * and some standard icons. Fixed tables hold the colours, hints and icons; a hint or icon without
 * an entry is left to the base style. Qt calls the polish() overloads, for the application, the
 * palette and the widgets, when the style is put to use.
 */
#include "utils/widgets/CustomAppStyle.h"

#include "resources/Palette.h"

#include <QApplication>
#include <QComboBox>
#include <QStyledItemDelegate>

#include <utility>

namespace ARVO_Brisav4 {
namespace {

constexpr auto kFontFamily = "Roboto";
constexpr int kFontPixelSize = 12;

constexpr std::pair<QPalette::ColorRole, QColor> kColours[] = {
    {QPalette::Window, Palette::dialog},
    {QPalette::WindowText, Palette::text},
    {QPalette::Base, Palette::surface},
    {QPalette::AlternateBase, Palette::bar},
    {QPalette::Text, Palette::text},
    {QPalette::PlaceholderText, Palette::textMuted},
    {QPalette::Button, Palette::control},
    {QPalette::ButtonText, Palette::text},
    {QPalette::BrightText, Palette::textBright},
    {QPalette::Highlight, Palette::accentShade},
    {QPalette::HighlightedText, Palette::textBright},
    {QPalette::Link, Palette::accent},
    {QPalette::LinkVisited, Palette::accent},
    {QPalette::ToolTipBase, Palette::popup},
    {QPalette::ToolTipText, Palette::textHover},
    {QPalette::Light, Palette::divider},
    {QPalette::Midlight, Palette::hairline},
    {QPalette::Mid, Palette::controlBorder},
    {QPalette::Dark, Palette::shadow},
    {QPalette::Shadow, Palette::overlay},
};

// These hold for every widget, because styleHint() looks here before it asks the base style and
// does not consider the widget. Among others, a combo box drops its list below itself instead of
// laying it over the box, and a left click on a slider's groove takes the handle there.
constexpr std::pair<QStyle::StyleHint, int> kHints[] = {
    {QStyle::SH_ComboBox_Popup, false},
    {QStyle::SH_DialogButtonBox_ButtonsHaveIcons, false},
    {QStyle::SH_EtchDisabledText, false},
    {QStyle::SH_ItemView_ActivateItemOnSingleClick, false},
    {QStyle::SH_Slider_AbsoluteSetButtons, Qt::LeftButton},
    {QStyle::SH_UnderlineShortcut, false},
};

/// What Qt's own file dialog and line edits show.
constexpr std::pair<QStyle::StandardPixmap, const char*> kIcons[] = {
    {QStyle::SP_ArrowBack, ":/icons/standard/back.svg"},
    {QStyle::SP_ArrowForward, ":/icons/standard/forward.svg"},
    {QStyle::SP_ComputerIcon, ":/icons/standard/computer.svg"},
    {QStyle::SP_DirClosedIcon, ":/icons/standard/folder.svg"},
    {QStyle::SP_DirHomeIcon, ":/icons/standard/folder.svg"},
    {QStyle::SP_DirIcon, ":/icons/standard/folder.svg"},
    {QStyle::SP_DirLinkIcon, ":/icons/standard/folder.svg"},
    {QStyle::SP_DirOpenIcon, ":/icons/standard/folder.svg"},
    {QStyle::SP_DriveHDIcon, ":/icons/standard/computer.svg"},
    {QStyle::SP_FileDialogDetailedView, ":/icons/standard/details.svg"},
    {QStyle::SP_FileDialogListView, ":/icons/standard/list.svg"},
    {QStyle::SP_FileDialogNewFolder, ":/icons/standard/new_folder.svg"},
    {QStyle::SP_FileDialogToParent, ":/icons/standard/up.svg"},
    {QStyle::SP_FileIcon, ":/icons/standard/file.svg"},
    {QStyle::SP_FileLinkIcon, ":/icons/standard/file.svg"},
    {QStyle::SP_LineEditClearButton, ":/icons/standard/close.svg"},
};

} // namespace

CustomAppStyle::CustomAppStyle()
    : QProxyStyle("Fusion")
{}

QPalette CustomAppStyle::standardPalette() const
{
    QPalette palette;
    // Without a colour group, setColor() sets the active, inactive and disabled colours alike.
    for (const auto& [role, colour] : kColours)
        palette.setColor(role, colour);
    // This must follow the loop above, which would otherwise overwrite the disabled colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Palette::textDisabled);
    return palette;
}

void CustomAppStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);

    // In pixels, like the forms' sizes, so that the desktop's font settings cannot make texts overflow.
    QFont font(kFontFamily);
    font.setPixelSize(kFontPixelSize);
    QApplication::setFont(font);
}

void CustomAppStyle::polish(QPalette& palette)
{
    // Whatever palette Qt brings, from the desktop for instance, is replaced as a whole, not
    // merged.
    palette = standardPalette();
}

void CustomAppStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);

    // A combo box's own delegate ignores the style sheets' rules for items.
    auto* comboBox = qobject_cast<QComboBox*>(widget);
    // Both delegate classes are private to Qt, so they are recognised by name. Other delegates are
    // left alone, so a second polish finds the QStyledItemDelegate and changes nothing. The combo
    // box is the new delegate's parent and deletes it.
    if (comboBox
        && (comboBox->itemDelegate()->inherits("QComboMenuDelegate")
            || comboBox->itemDelegate()->inherits("QComboBoxDelegate")))
        comboBox->setItemDelegate(new QStyledItemDelegate(comboBox));
}

int CustomAppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    for (const auto& [known, value] : kHints) {
        if (known == hint)
            return value;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void CustomAppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // The focus rectangle is dropped for every widget, so a widget that is to show its focus needs
    // another sign, such as a style sheet rule.
    if (element != PE_FrameFocusRect)
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QIcon CustomAppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    for (const auto& [known, path] : kIcons) {
        if (known == icon)
            return QIcon(path);
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace ARVO_Brisav4
