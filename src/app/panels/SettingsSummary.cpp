/*
 * Shows the current settings as two cards of titled rows, with buttons below that end the dialog.
 * The column keeps no settings itself: updateSummary reads them from the panels and must be called
 * again after they change. A click on a card's Edit button only emits editRequested; the receiver
 * is expected to answer with beginEditing, which locks the column, and later with endEditing. The
 * visibility of the Edit buttons follows the pointer, the keyboard focus and that lock, through
 * the hover signals and the event filter.
 */
#include "app/panels/SettingsSummary.h"

#include "app/controls/ElidedWidgets.h"
#include "app/controls/FormParts.h"
#include "app/controls/HoveredFrame.h"
#include "app/panels/CollectionWidget.h"
#include "app/panels/DestinationWidget.h"
#include "app/panels/ImportConfigExport.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOpticalCorrections.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/ModulesWarning.h"
#include "app/panels/PanelParts.h"
#include "app/panels/ProcessSettings.h"
#include "app/panels/ProcessingGroup.h"
#include "app/panels/SettingsPanels.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QEvent>
#include <QScrollArea>
#include <QSvgWidget>
#include <QToolButton>

using namespace ARVO_Brisav4;

namespace {

constexpr int kWidth = 630;
constexpr int kMargin = 24;
constexpr int kCardMargin = 16;
constexpr int kCardIconSide = 24;
constexpr int kGapAfterIcon = 10;
constexpr int kGapBetweenRows = 10;

// Indents the widget by 24 + 10 = 34 pixels, the icon and the gap after it, so that it starts
// level with the card's title. The cast relies on the column layout that createCard gives each
// card, so the card must come from there.
void addToCard(QWidget* card, QWidget* widget)
{
    QHBoxLayout* row = createRow(nullptr, {kCardIconSide + kGapAfterIcon, 0, 0, 0});
    row->addWidget(widget);
    static_cast<QBoxLayout*>(card->layout())->addLayout(row);
}

/// Adds "<name>Title" and below it "<name>Text", which it returns.
template <typename Value>
Value* addRow(QWidget* card, const QString& name, const QString& title)
{
    QLabel* label = createLabel(name + "Title", title, card);
    label->setProperty("processSettingTitle", true);
    label->setContentsMargins(0, kGapBetweenRows, 0, 0);
    addToCard(card, label);

    auto* value = createNamed<Value>(name + "Text", card);
    value->setProperty("processSettingText", true);
    // Labels wrap and grow in height. The eliding widgets stay one line high and ignore their own
    // width, so a long path cannot widen the card.
    if constexpr (std::is_same_v<Value, QLabel>)
        value->setWordWrap(true);
    else
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    addToCard(card, value);
    return value;
}

// A custom folder is shown by its path alone. Otherwise the text starts with the original folder,
// and a subfolder named "raw" gives "Original folder, Subfolder (raw)" in English.
QString destinationSummary(const DestinationWidget& panel)
{
    if (panel.isCustomFolderSelected())
        return panel.customFolderPath();
    const QString folder = ProcessSettings::tr("Original folder");
    const QString subfolder = panel.outputSubfolderName();
    return subfolder.isEmpty() ? folder
                               : QString("%1, %2 (%3)").arg(folder, ProcessSettings::tr("Subfolder"), subfolder);
}

// An export without an application path counts as none, even if it is enabled. An application
// without a name is shown by its path.
QString exportSummary(const ExportToApplication::ExportData& data)
{
    if (!data.exportEnabled || data.applicationPath.isEmpty())
        return ProcessSettings::tr("None");
    return data.applicationName.isEmpty() ? data.applicationPath : data.applicationName;
}

} // namespace

SettingsSummary::SettingsSummary(bool modulesReady, QWidget* parent)
    : QFrame(parent)
{
    setObjectName("wRoundedFrame");
    setFixedWidth(kWidth);

    QVBoxLayout* column = createColumn(this, {kMargin, kMargin, kMargin, kMargin}, kCardMargin);
    column->addLayout(createTitleRow());
    // The cards take all spare height, which keeps the buttons at the bottom.
    column->addWidget(createCards(), 1);
    column->addWidget(createButtonRow());

    // The optical corrections and the warning share one place under the same title, and just one
    // of them is shown. This has to follow createCards, which makes both widgets. The choice is
    // made once, since nothing here changes it later.
    m_optics->setVisible(modulesReady);
    m_warning->setVisible(!modulesReady);
}

void SettingsSummary::updateSummary(const SettingsPanels& panels)
{
    m_method->setText(processingOptionToString(panels.method->processingType()));
    // What the method applies, which for Norv and KLAR is not what the panel holds for the others.
    const OpticalCorrections corrections =
        ProcessingConfig::correctionsOfMethod(panels.method->processingType(), panels.optics->opticalCorrections());
    m_optics->setText(corrections.getArvoOpticalCorrectionsListString());
    m_advanced->setText(panels.method->advancedSettingsSummary());
    m_formats->setText(panels.format->outputFormatsDescription());
    m_destination->setText(destinationSummary(*panels.destination));
    m_renaming->setText(panels.renaming->previewSummaryText());
    m_export->setText(exportSummary(panels.exporting->exportData()));
    m_collection->setText(panels.collection->summaryText());
}

// Disabling the column also disables its children, so neither card can ask for another page and
// the closing buttons do not react until endEditing. The style flag marks the card whose page is
// open.
void SettingsSummary::beginEditing(SettingsPage page)
{
    setEnabled(false);
    setStyleFlag(page == SettingsPage::Corrections ? m_corrections : m_output, "editingMode", true);
}

void SettingsSummary::endEditing()
{
    setEnabled(true);
    // Both cards are cleared, so the caller need not say which page was open.
    for (QWidget* card : {m_corrections, m_output})
        setStyleFlag(card, "editingMode", false);
    // A disabled widget cannot keep the keyboard focus, so it is given back to the default button
    // here, after the column is enabled again.
    updateDefaultButton();
}

// The default button is chosen after both visibilities are set, because the choice depends on
// them.
void SettingsSummary::setOffers(bool addToQueue, bool processNow)
{
    m_addToQueue->setVisible(addToQueue);
    m_processNow->setVisible(processNow);
    updateDefaultButton();
}

QLayout* SettingsSummary::createTitleRow()
{
    auto* close = createNamed<QToolButton>("closeButton", this);
    close->setIcon(QIcon(":/icons/ProcessSettings/icon_close.svg"));
    connect(close, &QToolButton::clicked, this, &SettingsSummary::closeClicked);

    QHBoxLayout* row = createRow();
    row->addWidget(createLabel("title", ProcessSettings::tr("Process Settings"), this), 1);
    row->addWidget(close);
    return row;
}

QWidget* SettingsSummary::createCards()
{
    // The cards must exist before the scrolled column is made, since their pointers are passed to
    // it by value.
    createCorrectionsCard();
    createOutputCard();

    QScrollArea* area = createScrolledColumn("scrollArea", {m_corrections, m_output}, this);
    area->widget()->layout()->setSpacing(kCardMargin);
    return area;
}

QWidget* SettingsSummary::createButtonRow()
{
    auto* widget = createNamed<QWidget>("bottomHorizontalWidget", this);
    m_addToQueue =
        createDialogButton("pbAddToQueue", ProcessSettings::tr("Add to Queue"), ButtonRank::Alternative, widget);
    m_processNow = createDialogButton("pbProcessNow", ProcessSettings::tr("Process Now"), ButtonRank::Main, widget);
    connect(m_addToQueue, &QPushButton::clicked, this, &SettingsSummary::addToQueueClicked);
    connect(m_processNow, &QPushButton::clicked, this, &SettingsSummary::processNowClicked);

    QHBoxLayout* row = createRow(widget, {}, 8);
    row->addStretch();
    row->addWidget(m_addToQueue);
    row->addWidget(m_processNow);
    return widget;
}

// Makes the frame, the title row and the Edit button of a card. The name is the stem of the object
// names and of the icon's path: "output" gives "outputFrame", "outputFrameTitle" and
// ":/icons/ProcessSettings/output-frame-icon.svg". Renaming a card therefore also affects style
// sheets that select by object name, and the icon resource.
HoveredFrame* SettingsSummary::createCard(SettingsPage page, const QString& name, const QString& title,
                                          const QString& buttonName)
{
    auto* card = createNamed<HoveredFrame>(name + "Frame", this);
    card->setProperty("roundFrame", true);

    QLabel* titleLabel = createLabel(name + "FrameTitle", title, card);
    titleLabel->setProperty("roundFrameTitle", true);

    QPushButton* edit = createFormButton(buttonName, card);
    edit->setText(ProcessSettings::tr("Edit"));
    edit->setProperty("editButton", true);
    edit->setCursor(Qt::PointingHandCursor);
    // Shown while the pointer is over the card or the keyboard's focus on the button. Otherwise it is concealed
    // rather than hidden, so that Tab still comes to it.
    edit->installEventFilter(this);
    conceal(edit, true);
    // While the column is locked for editing, hovering does not reveal the button.
    connect(card, &HoveredFrame::hoverEnter, edit, [this, edit] { conceal(edit, !isEnabled()); });
    // When the pointer leaves, the button stays visible as long as it has the focus, so a keyboard
    // user does not lose sight of it.
    connect(card, &HoveredFrame::hoverLeave, edit, [this, edit] { conceal(edit, !edit->hasFocus()); });
    connect(edit, &QPushButton::clicked, this, [this, edit, page] {
        emit editRequested(page);
        // Concealed after the signal, so that directly connected receivers have already run. The
        // pointer is usually still over the card, and no leave event can be counted on to do this.
        conceal(edit, true);
    });

    const QString icon = QString(":/icons/ProcessSettings/%1-frame-icon.svg").arg(name);
    QHBoxLayout* titleRow = createRow(nullptr, {}, kGapAfterIcon);
    titleRow->addWidget(createSvgWidget(name + "FrameIcon", icon, card, {kCardIconSide, kCardIconSide}));
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(edit);
    // The column becomes the card's layout, with the title row as its first entry. Later calls of
    // addToCard append their rows below it.
    createColumn(card, {kCardMargin, kCardMargin, kCardMargin, kCardMargin}, 1)->addLayout(titleRow);
    return card;
}

// Rows appear in the order in which they are added. The warning comes straight after the optical
// corrections because it stands in for them.
void SettingsSummary::createCorrectionsCard()
{
    m_corrections = createCard(SettingsPage::Corrections, "corrections", ProcessSettings::tr("Corrections"),
                               "editCorrectionFrameButton");
    m_method =
        addRow<QLabel>(m_corrections, "rawProcessingAndDenoising", ProcessSettings::tr("RAW Processing & Denoising:"));
    m_optics = addRow<QLabel>(m_corrections, "opticalCorrections", ProcessSettings::tr("Optical Corrections:"));

    m_warning = createNamed<ModulesWarning>("cafsWarningWidget", m_corrections);
    // The link's target is a dummy. Activating it emits modulesManagerRequested, and the receiver
    // decides what to open.
    m_warning->setTexts(
        ProcessSettings::tr("An issue has been detected with optics modules:"),
        ProcessSettings::tr("<a href=\"link\" style=\"color: #e0a11a;\">to fix it, please click here.</a>"));
    connect(m_warning, &ModulesWarning::linkActivated, this, &SettingsSummary::modulesManagerRequested);
    addToCard(m_corrections, m_warning);

    m_advanced = addRow<QLabel>(m_corrections, "advancedSettings", ProcessSettings::tr("Advanced Settings:"));
}

void SettingsSummary::createOutputCard()
{
    m_output = createCard(SettingsPage::Output, "output", ProcessSettings::tr("Output"), "editOutputFrameButton");
    m_formats = addRow<QLabel>(m_output, "outputFormat", ProcessSettings::tr("Output Format:"));
    m_destination = addRow<ElidedTextWidget>(m_output, "destination", ProcessSettings::tr("Destination:"));
    m_renaming = addRow<ElidedTextWidget>(m_output, "outputFileRenaming", ProcessSettings::tr("File Renaming:"));
    m_export = addRow<ElidedTextWidget>(m_output, "exportToApplication", ProcessSettings::tr("Export to application:"));
    m_collection =
        addRow<ElidedTextWidget>(m_output, "lightroomCollection", ProcessSettings::tr("Lightroom Collection Import:"));
}

// Sets only a style flag. The button stays visible to Qt, keeps its place in the layout and can
// still take the focus.
void SettingsSummary::conceal(QPushButton* edit, bool concealed)
{
    setStyleFlag(edit, "concealed", concealed);
}

bool SettingsSummary::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed on the Edit buttons alone, which makes this cast valid. Installing
    // it on another kind of widget would break it.
    auto* edit = static_cast<QPushButton*>(watched);
    if (event->type() == QEvent::FocusIn)
        conceal(edit, false);
    else if (event->type() == QEvent::FocusOut)
        conceal(edit, !edit->parentWidget()->underMouse());
    // The event is only observed here and goes on to the button.
    return QFrame::eventFilter(watched, event);
}

void SettingsSummary::updateDefaultButton()
{
    // isHidden gives the choice made in setOffers even before the dialog is on screen, when
    // isVisible would be false for both buttons.
    QPushButton* button = m_processNow->isHidden() ? m_addToQueue : m_processNow;
    button->setDefault(true);
    button->setFocus();
}
