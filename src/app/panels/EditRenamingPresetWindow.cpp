/*
 * Runs the dialog in which a file name pattern is composed from text and tokens, with a preview on
 * a sample file. The composition field is the centre: choosing a preset fills it, the token picker
 * inserts into it, and a change of its text goes to the model as the unsaved pattern and renews
 * the preview. setupPresetModel must follow construction before the window is used, since the
 * slots work on that model. The model is shared with the caller, and edits reach it at once, not
 * on OK.
 */
#include "app/panels/EditRenamingPresetWindow.h"

#include "app/config/RenamingPresetsModel.h"
#include "app/config/RenamingTags.h"
#include "app/config/SavedSettings.h"
#include "app/controls/ElidedWidgets.h"
#include "app/controls/FormParts.h"
#include "app/panels/MetaDataWidget.h"
#include "app/panels/RenamePresetPopup.h"
#include "app/panels/TextEditWithTokens.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QFormLayout>
#include <QMenu>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kWindowSize(633, 400);
constexpr int kSectionHeight = 233;
constexpr int kSpacing = 8;

constexpr int kHighestSingleLine = 33;
constexpr int kOneLineField = 51;
constexpr int kTwoLineField = 83;

constexpr char kWrongModel[] = "Wrong model";

QFormLayout* createForm(int rowSpacing)
{
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(rowSpacing);
    form->setLabelAlignment(Qt::AlignRight);
    return form;
}

} // namespace

// The text signal is connected last, when the fields that onCompositionChanged() uses exist.
EditRenamingPresetWindow::EditRenamingPresetWindow(const QFileInfo& sample, const QString& methodText, QWidget* parent)
    : CKTBaseDialog(parent, Qt::FramelessWindowHint, true)
    , m_sample(sample, methodText, 1)
{
    setObjectName("EditRenamingPresetWindow");
    setFixedSize(kWindowSize);

    auto* frame = createNamed<QFrame>("wRoundedBorder", this);
    createColumn(this)->addWidget(frame);

    QVBoxLayout* column = createColumn(frame, {15, 12, 15, 14}, kSpacing);
    column->addLayout(createTitleRow());
    column->addWidget(createEditingSection());
    column->addWidget(createLabel("lblFileNamePreview", tr("Filename preview"), frame));
    column->addLayout(createPreviewRows());
    column->addStretch();
    column->addLayout(createAnswerRow(this, {"cancelPushButton", tr("Cancel")}, {"okPushButton", tr("OK")}));

    connect(m_composition, &QTextEdit::textChanged, this, &EditRenamingPresetWindow::onCompositionChanged);
    connect(
        m_composition->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, m_composition,
        [this](const QSizeF& size) {
            // A document height of 33 still gets the field of 51, and 34 gets the one of 83. The
            // connection is queued so that the field is resized after the document's layout has
            // finished, not in the middle of it.
            m_composition->setFixedHeight(size.height() > kHighestSingleLine ? kTwoLineField : kOneLineField);
        },
        Qt::QueuedConnection);
    m_composition->setFocus();
}

// To be called once per window, as a second call would connect the slot twice.
void EditRenamingPresetWindow::setupPresetModel(RenamingPresetsModel* presets, int row)
{
    ASSERT_X_RETURN(presets, kWrongModel);
    m_presets = presets;
    m_presetChoice->setModel(presets);
    // The combo box may select its first row by itself when it gets the model. The slot is
    // connected only after this, or that passing row would count as a choice and cost the unsaved
    // pattern of the row being edited. The first load is therefore called by hand.
    m_presetChoice->setCurrentIndex(presets->rowOrFirst(row));
    onPresetChanged();
    connect(m_presetChoice, &QComboBox::currentIndexChanged, this, &EditRenamingPresetWindow::onPresetChanged);
}

int EditRenamingPresetWindow::currentPresetIndex() const
{
    return m_presetChoice->currentIndex();
}

QString EditRenamingPresetWindow::compositionPattern() const
{
    // The result and the preview go through usablePattern(), while the model receives the text
    // just as it was composed.
    return usablePattern(m_composition->textWithTokens());
}

void EditRenamingPresetWindow::createNewPreset(const QString& name)
{
    ASSERT_X_RETURN(m_presets, kWrongModel);
    // Selecting the new row runs onPresetChanged(), which loads the pattern again from the model.
    m_presetChoice->setCurrentIndex(m_presets->addPreset(name, m_composition->textWithTokens(), false));
}

QLayout* EditRenamingPresetWindow::createTitleRow()
{
    auto* icon = createNamed<QLabel>("appIcon", this);
    icon->setPixmap(QApplication::windowIcon().pixmap(16, 16));

    QHBoxLayout* row = createRow(nullptr, {}, kSpacing);
    row->addWidget(icon);
    row->addWidget(createLabel("lblTitle", tr("Advanced batch rename"), this), 1);
    return row;
}

QWidget* EditRenamingPresetWindow::createEditingSection()
{
    auto* section = createNamed<QFrame>("dialogSection", this);
    section->setFixedHeight(kSectionHeight);

    QFormLayout* form = createForm(10);
    QVBoxLayout* column = createColumn(section, {14, 12, 14, 0});
    column->addLayout(form);
    // The section's height is fixed, so the stretch takes up the change when the composition field
    // grows to two lines.
    column->addStretch();
    form->addRow(createLabel("lblPreset", tr("Preset"), section), createPresetRow());
    m_composition = createNamed<TextEditWithTokens>("teComposition", section);
    m_composition->setFixedHeight(kOneLineField);
    m_composition->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    form->addRow(createLabel("lblComposition", tr("Composition"), section), m_composition);
    form->addRow(createLabel("lblTokens", tr("Tokens"), section), createTokenRows());
    return section;
}

QLayout* EditRenamingPresetWindow::createPresetRow()
{
    m_presetChoice = createNamed<ElidedComboBox>("cmbPreset", this);
    // Names grow in other languages and with the mark of an edit: the choice takes the room that the row has.
    m_presetChoice->setMinimumWidth(250);

    QMenu* menu = createPresetsMenu();
    QPushButton* menuButton = createFormButton("pbMenu", this);
    menuButton->setFixedSize(20, 20);
    // The menu is the connection's context object, so the lambda cannot run after the menu is
    // gone.
    connect(menuButton, &QPushButton::clicked, menu,
            [menu, menuButton] { menu->popup(menuButton->mapToGlobal(menuButton->rect().bottomLeft())); });

    QHBoxLayout* row = createRow(nullptr, {}, kSpacing);
    row->addWidget(m_presetChoice, 1);
    row->addWidget(menuButton);
    row->addWidget(createLabel("lblManagePreset", tr("Manage preset"), this));
    return row;
}

QLayout* EditRenamingPresetWindow::createTokenRows()
{
    auto* categories = new QButtonGroup(this);
    categories->setObjectName("tokensChoiceButtonGroup");
    QHBoxLayout* categoryRow = createRow(nullptr, {}, kSpacing);
    const auto addCategory = [&](FileRenamingTagConvertor::TokenGroup group, const QString& name, const QString& text) {
        QPushButton* button = createFormButton(name, this);
        button->setText(text);
        button->setCheckable(true);
        // Must come before the button joins the group: the group is empty only for the first one,
        // which starts checked. The group is exclusive, so a click on another button clears it.
        button->setChecked(categories->buttons().isEmpty());
        // The token group's number serves as the button's id, and idClicked passes it to the
        // picker.
        categories->addButton(button, static_cast<int>(group));
        categoryRow->addWidget(button);
    };
    using enum FileRenamingTagConvertor::TokenGroup;
    addCategory(FileName, "pbFileName", tr("File name"));
    addCategory(DateAndCounter, "pbDateAndCounter", tr("Date and counter"));
    addCategory(Metadata, "pbMetadata", tr("Metadata"));
    categoryRow->addStretch();

    auto* picker = createNamed<MetaDataWidget>("metaDataSection", this);
    // Only clicks are passed on; the check set on the first button does not reach the picker.
    connect(categories, &QButtonGroup::idClicked, picker, &MetaDataWidget::setCategory);
    connect(picker, &MetaDataWidget::insertButtonPressed, this, [this, picker] {
        const auto [name, tag] = picker->getSelectedToken();
        m_composition->insertToken(name, tag);
        // The click took the focus away; giving it back lets the user type on after the token.
        m_composition->setFocus();
    });

    QVBoxLayout* rows = createColumn(nullptr, {}, 10);
    rows->addLayout(categoryRow);
    rows->addWidget(picker);
    return rows;
}

QLayout* EditRenamingPresetWindow::createPreviewRows()
{
    QFormLayout* form = createForm(3);
    const auto addRow = [&](const QString& name, const QString& title) {
        auto* value = createNamed<ElidedTextWidget>(name, this);
        value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Both rows start with the present name. The first keeps it, and onCompositionChanged()
        // overwrites the second.
        value->setText(m_sample.fileInfo.baseName());
        form->addRow(createLabel(name + "Title", title, this), value);
        return value;
    };
    addRow("lblCurrent", tr("Current:"));
    m_newName = addRow("lblNew", tr("New:"));
    return form;
}

QMenu* EditRenamingPresetWindow::createPresetsMenu()
{
    auto* menu = new QMenu(this);
    menu->addAction(tr("Save current settings as new preset"), this, &EditRenamingPresetWindow::saveAsNewPreset);
    // These three actions are kept because their enabled state follows the preset and its edits.
    m_restore = menu->addAction(tr("Restore default preset settings"), this, &EditRenamingPresetWindow::restorePreset);
    m_update = menu->addAction(tr("Update current"), this, &EditRenamingPresetWindow::updatePreset);
    m_delete = menu->addAction(tr("Delete preset"), this, &EditRenamingPresetWindow::deletePreset);
    return menu;
}

QModelIndex EditRenamingPresetWindow::currentPreset() const
{
    // Uses the model without a check, so callers must have one. Without a selection the row is -1
    // and the index is invalid.
    return m_presets->index(currentPresetIndex());
}

void EditRenamingPresetWindow::onPresetChanged()
{
    const QModelIndex preset = currentPreset();
    // The row that is already being edited keeps its unsaved pattern; for any other row the
    // model's temporary data starts anew.
    if (preset.row() != m_presets->editedRow())
        m_presets->updateTempData(preset.row());
    // The new text runs onCompositionChanged(), which renews the preview and the restore action.
    // An invalid index yields an empty text.
    m_composition->setTextWithTokens(preset.data(RenamingPresetsModel::PatternRole).toString());

    // Default presets can be edited for the moment or saved under a new name, but not overwritten
    // or deleted.
    const bool isUsers = preset.isValid() && !m_presets->isPresetDefault(preset);
    m_update->setEnabled(isUsers);
    m_delete->setEnabled(isUsers);
}

void EditRenamingPresetWindow::onCompositionChanged()
{
    ASSERT_X_RETURN(m_presets, kWrongModel);
    // The pattern must reach the model first, because isEdited() below depends on it.
    m_presets->setTempPattern(m_composition->textWithTokens());
    // The choice shows a mark for an edited preset, and its index has not changed, so the repaint
    // is asked for here.
    m_presetChoice->update();
    m_restore->setEnabled(m_presets->isEdited());
    m_newName->setText(FileRenamingTagConvertor::convert(m_sample, compositionPattern()));
}

void EditRenamingPresetWindow::saveAsNewPreset()
{
    RenamePresetPopup prompt(this);
    prompt.exec();
    // The name alone decides; an empty one creates nothing.
    if (!prompt.name().isEmpty())
        createNewPreset(prompt.name());
}

void EditRenamingPresetWindow::restorePreset()
{
    ASSERT_X_RETURN(m_presets, kWrongModel);
    // Makes the current row the edited one with fresh data, so onPresetChanged() loads that
    // pattern and has nothing more to reset. This works for the user's own presets as well as the
    // default ones.
    m_presets->updateTempData(currentPresetIndex());
    onPresetChanged();
}

void EditRenamingPresetWindow::updatePreset()
{
    ASSERT_X_RETURN(m_presets, kWrongModel);
    m_presets->updatePattern(currentPreset(), m_composition->textWithTokens());
    // The text stays the same and emits no signal, so the edit mark and the restore action are
    // renewed by hand.
    onCompositionChanged();
}

void EditRenamingPresetWindow::deletePreset()
{
    ASSERT_X_RETURN(m_presets, kWrongModel);
    // Read before the removal, which can move the combo box to another row.
    const int row = currentPresetIndex();
    m_presets->removePattern(currentPreset());
    // The preset above becomes current: deleting row 3 selects row 2. Deleting row 0 asks for -1,
    // which rowOrFirst() has to turn into a usable row.
    m_presetChoice->setCurrentIndex(m_presets->rowOrFirst(row - 1));
    // The row that is now current may have the number, and so the unsaved pattern, of the deleted one.
    restorePreset();
}
