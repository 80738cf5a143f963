/*
 * Lets the user send the results to a dated default collection or to a place picked from the
 * catalogue menu, and turns that choice into a collection name and the sets around it. The state
 * is the checked radio button, the chosen menu action and the text of the name field; the getters
 * work it out afresh from these. A new choice goes through setChosenEntry, and changes end in
 * refresh, which shows or hides the name area and reports whether the name is valid.
 */
#include "app/panels/CollectionWidget.h"

#include "app/controls/ElidedWidgets.h"
#include "app/panels/CollectionFile.h"
#include "app/panels/CollectionMenu.h"
#include "app/panels/GroupHeader.h"
#include "app/panels/PanelParts.h"
#include "utils/core/Constants.h"
#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSvgWidget>

using namespace ARVO_Brisav4;
using enum SpecialActionItemId;

namespace {

constexpr char kOptionKey[] = "CollectionsOption";
constexpr char kNameKey[] = "CustomCollectionName";
constexpr char kPathKey[] = "CustomCollectionSet";

// The numbers are what the settings store, so a new order would change the meaning of saved
// choices. A missing value reads as 0, the default.
enum CollectionsOption { DefaultOption = 0, PutInsideOption = 1 };

/// The plug-in knows this name, untranslated, and imports into the collection that is current.
const QString kCurrentCollectionName = QStringLiteral("Current collection");

/// Whether the entry is a place for a new collection, rather than one that exists.
bool takesNewCollection(const QAction* entry)
{
    const SpecialActionItemId kind = CollectionMenu::kindOf(entry);
    return kind == RootLevel || kind == CollectionSet;
}

QString nameOf(const QAction* entry)
{
    // Needs an action with a path, as constLast() must not be called on an empty list. The menu's
    // separator has none.
    return CollectionMenu::actionPath(entry).constLast();
}

QString pathText(const QStringList& names)
{
    return names.join(" ▸ ").replace('\n', ' ');
}

} // namespace

// The members are initialised in the order of their declaration: m_chosen needs m_menu, and
// m_savedOptionHolds needs m_chosen. The dated name is taken once, so the label, the result and
// the suggested name agree however long the panel stays open.
CollectionWidget::CollectionWidget(QWidget* parent)
    : SettingsPanel("collectionWidget", "collectionNameHeader", parent)
    , m_datedName(QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm"))
    , m_menu(new CollectionMenu(CollectionFile::take(), this))
    , m_chosen(m_menu->initialEntry())
    , m_savedOptionHolds(CollectionMenu::kindOf(m_chosen) == CurrentCollection)
    , m_default(createNamed<QRadioButton>("defaultCollectionNameRadio", this))
    , m_putInside(createNamed<QRadioButton>("putInsideCollectionRadio", this))
{
    column()->addWidget(m_default);
    column()->addWidget(m_putInside);
    column()->addLayout(createChooserRow());
    column()->addWidget(createNewNameArea());

    CollectionWidget::retranslate();
    restoreSettings();

    connect(m_putInside, &QRadioButton::toggled, this, &CollectionWidget::refresh);
    connect(m_name, &QLineEdit::textChanged, this, &CollectionWidget::refresh);
    connect(m_menu, &CollectionMenu::entryChosen, this, &CollectionWidget::onEntryChosen);
}

QStringList CollectionWidget::collectionSetPath() const
{
    if (!isPutInsideCollection())
        return {kApplicationName};
    // A set's own path is the answer, since the new collection goes into it. For the others the
    // last name is the entry itself: Travel, Rome gives Travel, while the root level and the
    // current collection give an empty path.
    QStringList path = CollectionMenu::actionPath(m_chosen);
    if (CollectionMenu::kindOf(m_chosen) != CollectionSet)
        path.removeLast();
    return path;
}

QString CollectionWidget::collectionName() const
{
    if (!isPutInsideCollection())
        return m_datedName;
    if (takesNewCollection(m_chosen))
        return m_name->text();
    return CollectionMenu::kindOf(m_chosen) == CurrentCollection ? kCurrentCollectionName : nameOf(m_chosen);
}

QString CollectionWidget::summaryText() const
{
    return isPutInsideCollection() ? chosenEntryText() : m_default->text();
}

bool CollectionWidget::isPutInsideCollection() const
{
    return m_putInside->isChecked();
}

bool CollectionWidget::isCollectionValid() const
{
    return !collectionName().isEmpty();
}

void CollectionWidget::saveCurrentSettings()
{
    CSettings settings;
    settings.setValue(kOptionKey, isPutInsideCollection() ? PutInsideOption : DefaultOption);
    // With the default chosen, the name and path saved earlier stay as they are.
    if (isPutInsideCollection()) {
        settings.setValue(kNameKey, collectionName());
        settings.setValue(kPathKey, CollectionMenu::actionPath(m_chosen));
    }
    // From now on the stored option comes from this panel, so a later restoreSettings() follows it
    // even without a current collection.
    m_savedOptionHolds = true;
}

void CollectionWidget::restoreSettings()
{
    const bool putInside = m_savedOptionHolds && CSettings().value(kOptionKey).toInt() == PutInsideOption;
    (putInside ? m_putInside : m_default)->setChecked(true);
    restoreChosenCollection();
}

void CollectionWidget::retranslate()
{
    header()->setGroupName(tr("Lightroom Collection Import"));
    m_default->setText(QString("%1 (%2)").arg(tr("Default"), pathText({kApplicationName, m_datedName})));
    m_putInside->setText(tr("Put inside a Collection"));
    m_nameTitle->setText(tr("New Collection name"));
    m_nameWarning->setText(tr("Please enter a collection name"));
}

QLayout* CollectionWidget::createChooserRow()
{
    m_chooser = createNamed<ElidePushButton>("chooseCollectionBtn", this);
    m_chooser->setAutoDefault(false);
    // The width of the text is ignored, so a long path cannot widen the panel.
    m_chooser->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    createRow(m_chooser, {0, 0, 6, 0})
        ->addWidget(createSvgWidget("dropDownIcon", ":/icons/comboBox/drop-down_default.svg", m_chooser), 0,
                    Qt::AlignRight);
    m_chooser->setMinimumHeight(27);
    connect(m_chooser, &QPushButton::clicked, this, [this] {
        // Set at each opening, because the button's width follows the panel. popup() returns at
        // once; the choice arrives later by entryChosen.
        m_menu->setMinimumWidth(m_chooser->width());
        m_menu->popup(m_chooser->mapToGlobal(m_chooser->rect().bottomLeft()));
    });

    QHBoxLayout* row = createIndentedRow();
    row->addWidget(m_chooser);
    return row;
}

QWidget* CollectionWidget::createNewNameArea()
{
    // Title, field and warning share one parent, so refresh() can hide them together.
    m_newNameArea = createNamed<QWidget>("verticalWidget", this);
    m_nameTitle = createNamed<QLabel>("newCollectionNameLabel", m_newNameArea);
    m_name = createNamed<QLineEdit>("customCollectionNameEdit", m_newNameArea);
    m_nameWarning = createNamed<QLabel>("emptyCollectionNameWarningLabel", m_newNameArea);

    QVBoxLayout* rows = createColumn(nullptr, {}, 4);
    rows->addWidget(m_nameTitle);
    rows->addWidget(m_name);
    rows->addWidget(m_nameWarning);
    createIndentedRow(m_newNameArea)->addLayout(rows);
    return m_newNameArea;
}

void CollectionWidget::restoreChosenCollection()
{
    const CSettings settings;
    // If the saved collection Rome in the set Travel is gone, this finds Travel, and the saved
    // name Rome becomes the suggestion for a new collection there.
    QAction* entry = m_menu->findEntry(settings.value(kPathKey).toStringList());
    const QString name = settings.value(kNameKey).toString();
    // The fixed name of the current collection is no name for a new one; the dated name takes its
    // place.
    const bool namesNewCollection = !name.isEmpty() && name != kCurrentCollectionName;
    setChosenEntry(entry, namesNewCollection ? name : m_datedName);
}

void CollectionWidget::onEntryChosen(QAction* entry)
{
    m_putInside->setChecked(true);
    // The menu gives a sub-menu only to sets with something in them, so a set without one is
    // empty. Such a set suggests its own name for the new collection.
    const bool isEmptySet = CollectionMenu::kindOf(entry) == CollectionSet && !entry->menu();
    setChosenEntry(entry, isEmptySet ? nameOf(entry) : m_datedName);
}

void CollectionWidget::setChosenEntry(QAction* entry, const QString& newCollectionName)
{
    // Must come before the name is set, as textChanged runs refresh(), which reads the chosen
    // entry. An unchanged text emits nothing, hence the direct call of refresh() at the end.
    m_chosen = entry;
    m_menu->setDefaultAction(entry);
    m_chooser->setText(withoutMnemonics(chosenEntryText()));
    m_chooser->setToolTip(literalToolTip(pathText(CollectionMenu::actionPath(entry))));
    m_name->setText(newCollectionName);
    refresh();
}

QString CollectionWidget::chosenEntryText() const
{
    // A set with entries shows its name only, other entries their whole path, such as Travel ▸
    // Rome. The tool tip has the whole path in both cases.
    return pathText(m_chosen->menu() ? QStringList{nameOf(m_chosen)} : CollectionMenu::actionPath(m_chosen));
}

void CollectionWidget::refresh()
{
    // With the default chosen this is true whatever the name field holds, because the dated name
    // is never empty.
    const bool valid = isCollectionValid();
    m_newNameArea->setVisible(isPutInsideCollection() && takesNewCollection(m_chosen));
    m_nameWarning->setVisible(!valid);
    setStyleFlag(m_name, "invalid", !valid);
    setStyleFlag(m_chooser, "active", isPutInsideCollection());
    emit customCollectionNameChanged(valid);
}
