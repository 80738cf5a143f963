/*
 * Shows the facts of one picture, the zoom controls and the comparison buttons in a bar of fixed
 * height. Clicks leave as signals and change no zoom here; the resulting state comes back through
 * updateZoomButtons() and setComparisonState(), and the texts through updateImageInfo(). The
 * chosen custom zoom is the one thing kept in the settings. Tooltips depend on the comparison
 * state and the language, so they are rebuilt after a change of either.
 */
#include "app/viewer/ViewerBottomPanel.h"

#include "app/browser/QueueBrowserUtils.h"
#include "app/common/ViewerConstants.h"
#include "app/photos/FileDataModelRoles.h"
#include "app/photos/FileItemTypes.h"
#include "app/viewer/ZoomComboBox.h"
#include "app/viewer/ZoomController.h"
#include "utils/core/Settings.h"
#include "utils/widgets/IconTextButton.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QModelIndex>
#include <QTextBoundaryFinder>

using namespace ARVO_Brisav4;

namespace {

constexpr int kHeight = 38;
constexpr int kSpacing = 2;
// The preferred width of the space at both ends; it can grow and shrink.
constexpr int kOuterSpace = 73;
constexpr int kInfoItemGap = 32;
constexpr int kLeastInfoItemGap = 8;
constexpr int kZoomComboboxWidth = 45;
// Counted in visible characters, without the dots that follow a cut.
constexpr int kLongestName = 12;

QString icon(const char* name)
{
    return QString(":/icons/FilePreview/%1.svg").arg(name);
}

/// Counts what the reader sees as one character: a letter with its accents, an emoji with its modifiers, a flag. A
/// name cut between the halves of one would end in a sign that stands for no character at all.
QString shortened(const QString& name)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype end = 0;
    // toNextBoundary() gives -1 once the end has been passed, which means that the name is shorter
    // than the limit.
    for (int count = 0; count < kLongestName && end != -1; ++count)
        end = characters.toNextBoundary();
    // A name of exactly 12 characters ends at its own size and stays whole; one of 13 keeps 12 and
    // gets the dots.
    return end != -1 && end < name.size() ? name.left(end) + "..." : name;
}

QString withShortcut(const QString& text, const QKeySequence& shortcut)
{
    // NativeText writes the keys as the platform does, with symbols on macOS.
    return QString(textWithShortcutPattern).arg(text, shortcut.toString(QKeySequence::NativeText));
}

/// An item without a text takes no room.
void setInfo(QLabel* label, const QString& text, const QString& toolTip = {})
{
    label->setText(text);
    label->setToolTip(toolTip);
    // Hides the container and not just the label, because the gap after the item belongs to the
    // container's layout. The label must therefore sit directly in its container, as addInfoItem()
    // arranges.
    label->parentWidget()->setVisible(!text.isEmpty());
}

QString sizesText(const FileSizeTextItem& sizes)
{
    // Both numbers share one unit: "24" and "8" with "MB" give "24 + 8 MB", and a single "24"
    // gives "24 MB". Without any number the text is empty, which makes setInfo() hide the item.
    QStringList numbers{sizes.size, sizes.secondSize};
    numbers.removeAll(QString());
    return numbers.isEmpty() ? QString() : numbers.join(" + ") + ' ' + sizes.unit;
}

QString outputKindName(int buddyKind)
{
    switch (buddyKind) {
    case sbDng:
        return QCoreApplication::translate("FileSizeTextItem", "DNG");
    case sbJpeg:
        return QCoreApplication::translate("FileSizeTextItem", "JPEG");
    case sbTiff:
        return QCoreApplication::translate("FileSizeTextItem", "TIFF");
    default:
        return {};
    }
}

QString sizesToolTip(const FileSizeTextItem& sizes)
{
    const QString outputKind = outputKindName(sizes.buddyKind);
    // Only a pair needs explaining, and only if the kind of the second file has a name.
    if (sizes.size.isEmpty() || sizes.secondSize.isEmpty() || outputKind.isEmpty())
        return {};
    // The unit is used twice, as in "RAW 24 MB + DNG 8 MB". Passing all texts in one arg() call
    // keeps a percent sign in one of them from being taken for a placeholder.
    return QString("%1 %2 %3 + %4 %5 %3")
        .arg(QCoreApplication::translate("FileSizeTextItem", "RAW"), sizes.size, sizes.unit, outputKind,
             sizes.secondSize);
}

} // namespace

ViewerBottomPanel::ViewerBottomPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("wFilePreviewBottomPanel");
    // Without this attribute a subclass of QWidget does not draw the background that a style sheet
    // gives it.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kHeight);

    QHBoxLayout* info = createRow();
    m_fileName = addInfoItem(info, "wFileNameContainer", "lbFileName");
    m_shootDate = addInfoItem(info, "wShootDateContainer", "lbShootDate");
    m_fileSize = addInfoItem(info, "wFileSizeContainer", "lbFileSizeInfo");
    m_isoLevel = addInfoItem(info, "wIsoLevelContainer", "lbISOLevel");
    m_exposureTime = addInfoItem(info, "wExposureContainer", "lbExposureTime");
    m_aperture = addInfoItem(info, "wApertureContainer", "lbAperture");
    m_selectionLabel = createNamed<QLabel>("filePreviewSelectionLabel", this);
    createZoomControls();
    createComparisonButtons();

    QHBoxLayout* row = createRow(this, {}, kSpacing);
    // The spacers take up the spare width, so the selection label floats between the picture's
    // facts on the left and the buttons on the right.
    const auto addSpace = [row](int width) { row->addSpacerItem(new QSpacerItem(width, 0, QSizePolicy::Expanding)); };
    addSpace(kOuterSpace);
    row->addLayout(info);
    addSpace(0);
    row->addWidget(m_selectionLabel);
    addSpace(0);
    row->addWidget(m_fitToViewButton);
    row->addWidget(m_zoom100Button);
    row->addWidget(m_zoomCombobox);
    row->addWidget(m_splitViewButton);
    row->addWidget(m_compareButton);
    addSpace(kOuterSpace);

    // Comes last because it touches both comparison buttons, and its updateToolTips() gives all
    // buttons their first tooltips.
    setComparisonState(false, false);
}

QLabel* ViewerBottomPanel::addInfoItem(QBoxLayout* row, const QString& containerName, const QString& labelName)
{
    auto* container = createNamed<QWidget>(containerName, this);
    auto* label = createNamed<QLabel>(labelName, container);
    // A label guesses the format by default, and a file name that looks like markup would lose
    // characters.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QHBoxLayout* layout = createRow(container);
    layout->addWidget(label);
    // Where the bar is narrower than its items, as at twice the size on a small screen, the gaps after them give way
    // before a text is cut, which would leave a shooting date without its day.
    layout->addSpacing(kLeastInfoItemGap);
    // These 24 pixels can shrink to nothing, which leaves the fixed 8.
    layout->addSpacerItem(new QSpacerItem(kInfoItemGap - kLeastInfoItemGap, 0, QSizePolicy::Preferred));
    row->addWidget(container);
    return label;
}

CIconTextButton* ViewerBottomPanel::createButton(const QString& name)
{
    auto* button = createNamed<CIconTextButton>(name, this);
    button->setIconTextStyle(CIconTextButton::Filling);
    button->setFixedSize(kHeight, kHeight);
    button->setIconSize(button->size());
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void ViewerBottomPanel::createZoomControls()
{
    m_fitToViewButton = createButton("fitToViewButton");
    m_fitToViewButton->changeIcons(icon("fit_out"), icon("fit_hover"), icon("fit_na"), icon("fit_down"));
    m_fitToViewButton->setShortcut(Qt::Key_F3);
    // Stays off, along with its shortcut, until updateZoomButtons() reports a zoom that differs
    // from the fitted one.
    m_fitToViewButton->setEnabled(false);
    connect(m_fitToViewButton, &QAbstractButton::clicked, this, &ViewerBottomPanel::fitToViewRequested);

    m_zoom100Button = createButton("zoom100Button");
    m_zoom100Button->changeIcons(icon("100_out"), icon("100_hover"), icon("100_na"), icon("100_down"));
    m_zoom100Button->setShortcut(Qt::Key_F4);
    m_zoom100Button->setEnabled(false);
    connect(m_zoom100Button, &QAbstractButton::clicked, this, &ViewerBottomPanel::zoom100Requested);

    m_zoomCombobox = createNamed<ZoomComboBox>("zoomCombobox", this);
    m_zoomCombobox->setMinimumWidth(kZoomComboboxWidth);
    m_zoomCombobox->setFixedHeight(kHeight);
    m_zoomCombobox->setFocusPolicy(Qt::NoFocus);
    // The largest factor on top.
    for (const CustomZoomFactor& factor : customZoomFactors)
        m_zoomCombobox->insertItem(0, factor.text, factor.percent);
    // The default goes first: in a combo box that is not editable, a text that matches no item
    // changes nothing, so the default remains if the settings hold no usable factor.
    m_zoomCombobox->setCurrentText(defaultCustomZoomFactor);
    m_zoomCombobox->setCurrentText(CSettings().value(SettingsCustomZoomFactor).toString());
    // activated() comes only from the user, so restoring the factor above requests no zoom. It
    // also comes when the current item is picked again, which lets the user return to that zoom.
    connect(m_zoomCombobox, &QComboBox::activated, this, &ViewerBottomPanel::onCustomZoomFactorChanged);
}

void ViewerBottomPanel::createComparisonButtons()
{
    m_splitViewButton = createButton("splitViewButton");
    m_splitViewButton->setCheckable(true);
    m_splitViewButton->changeIcons(icon("compare_out"), icon("compare_hover"), icon("compare_na"), icon("compare_down"),
                                   icon("compare_active"), icon("compare-active_hover"), icon("compare_na"),
                                   icon("compare-active_down"));
    // clicked() is not emitted by setChecked(), so setComparisonState() can set the check without
    // reporting a click.
    connect(m_splitViewButton, &QAbstractButton::clicked, this, &ViewerBottomPanel::splitViewClicked);

    m_compareButton = createButton("compareButton");
    updateCompareButtonIcons(false);
    // Two signals instead of one click, so that the owner learns when a hold begins and when it
    // ends.
    connect(m_compareButton, &QAbstractButton::pressed, this, &ViewerBottomPanel::comparePressed);
    connect(m_compareButton, &QAbstractButton::released, this, &ViewerBottomPanel::compareReleased);
}

void ViewerBottomPanel::updateImageInfo(const QModelIndex& index, const FileSizeTextItem& sizes)
{
    // An invalid index leaves the previous picture's texts in place.
    if (!index.isValid())
        return;
    // Only the last suffix is dropped: "a.b.jpg" becomes "a.b". The tooltip gets the whole name,
    // since the label may show a cut one.
    const QString name = QFileInfo(CQueueBrowserUtils::filePathForIndex(index)).completeBaseName();
    setInfo(m_fileName, shortened(name), literalToolTip(name));
    // A role without data yields an empty string, so the item disappears; the same holds for those
    // below.
    setInfo(m_shootDate, index.data(ShootDateTextRole).toString());
    setInfo(m_fileSize, sizesText(sizes), sizesToolTip(sizes));
    setInfo(m_isoLevel, index.data(IsoTextRole).toString());
    setInfo(m_exposureTime, index.data(ExposureTimeTextRole).toString());
    setInfo(m_aperture, index.data(ApertureTextRole).toString());
}

void ViewerBottomPanel::updateZoomButtons(const CZoomController& zoom)
{
    m_fitToViewButton->setEnabled(!zoom.isFitToView());
    // Compared with a tolerance, because two computed factors seldom agree to the last bit.
    m_zoom100Button->setEnabled(!qFuzzyCompare(zoom.zoom(), zoom.hundredPercentsZoom()));
    m_zoomCombobox->setEnabledState(customZoomPercent() != zoom.physicalPercent());
}

int ViewerBottomPanel::customZoomPercent() const
{
    // The percentage was stored with the item; with no item selected this is 0.
    return m_zoomCombobox->currentData().toInt();
}

void ViewerBottomPanel::onCustomZoomFactorChanged()
{
    // The text is saved, not the percentage, because the constructor looks the item up by its
    // text.
    CSettings().setValue(SettingsCustomZoomFactor, m_zoomCombobox->currentText());
    emit customZoomRequested(customZoomPercent());
}

void ViewerBottomPanel::setComparisonState(bool available, bool split)
{
    m_splitViewButton->setEnabled(available);
    m_splitViewButton->setChecked(split);
    // The toggle view works only outside the split view, so an available comparison with the split
    // on leaves just the split button enabled.
    m_compareButton->setEnabled(available && !split);
    // Must follow the lines above, as the tooltips are chosen by the state of the split button.
    updateToolTips();
}

bool ViewerBottomPanel::isComparisonAvailable() const
{
    // Leaves out the state of the panel and its parents. isEnabled() would report no comparison
    // while the window is disabled, and the tooltips would then give a wrong reason.
    return m_splitViewButton->isEnabledTo(this);
}

void ViewerBottomPanel::updateCompareButtonIcons(bool showingOriginal)
{
    // While the original is shown, the normal and the hover icon are both the pressed one, so the
    // button looks held down wherever the mouse is.
    m_compareButton->changeIcons(icon(showingOriginal ? "QC_Down" : "QC_Idle"),
                                 icon(showingOriginal ? "QC_Down" : "QC_Hover"), icon("QC_Disabled"), icon("QC_Down"));
}

void ViewerBottomPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateToolTips();
    QWidget::changeEvent(event);
}

void ViewerBottomPanel::updateToolTips()
{
    // The key is read from the button, so the shortcuts must be set before this runs.
    m_fitToViewButton->setToolTip(
        withShortcut(QCoreApplication::translate("UiFileViewContainer", "Fit zoom"), m_fitToViewButton->shortcut()));
    m_zoom100Button->setToolTip(
        withShortcut(QCoreApplication::translate("UiFileViewContainer", "100% zoom"), m_zoom100Button->shortcut())
        + " | " + QCoreApplication::translate("FilePreviewContainer", "Scroll on photo to Zoom-In or Zoom-Out"));

    if (!isComparisonAvailable()) {
        m_splitViewButton->setToolTip(
            QCoreApplication::translate("FilePreviewContainer", "Split view is only available for processed images"));
        // Qt shows tooltips on disabled widgets too, so the user can read why the button does not
        // respond.
        m_compareButton->setToolTip(
            QCoreApplication::translate("FilePreviewContainer", "Toggle view is only available for processed images"));
        return;
    }
    m_splitViewButton->setToolTip(
        QCoreApplication::translate("FilePreviewContainer", "Before/after processing split view"));
    // In the split view this button is disabled, so the text tells how to get it back. Otherwise
    // it names the key from the constant, since the button itself has been given no shortcut here.
    m_compareButton->setToolTip(
        m_splitViewButton->isChecked()
            ? QCoreApplication::translate("FilePreviewContainer", "Exit split view to access toggle view")
            : withShortcut(QCoreApplication::translate("FilePreviewContainer", "Before/after toggle view"),
                           toggleComparisonKey));
}
