/*
 * Lets the user choose between a folder relative to the source images, with or without a
 * subfolder, and one custom folder. The widgets themselves hold the choice: the getters read them,
 * and saveCurrentSettings writes them to the settings. The recent and favourite lists work the
 * other way round: the settings hold them, and a change reads the list, stores the new one and
 * hands it to the list widget. A custom folder picked by the user or set by a caller ends in
 * setCustomFolderPath, which updates the label, the recent list and the favourite button together.
 */
#include "app/panels/DestinationWidget.h"

#include "app/config/DestinationSettings.h"
#include "app/controls/ElidedWidgets.h"
#include "app/controls/FormParts.h"
#include "app/panels/GroupHeader.h"
#include "app/panels/PanelParts.h"
#include "app/panels/RecentFavoritesPopup.h"
#include "app/panels/RecentFavoritesWidget.h"
#include "utils/core/FileNameStringValidator.h"
#include "utils/core/Log.h"
#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>

using namespace ARVO_Brisav4;

namespace {

constexpr char kUseSubfolderKey[] = "useOutputSubfolder";
// These texts are the keys in the settings; under any other spelling the lists saved so far would
// not be found.
constexpr char kRecentPathsKey[] = "RecentCustomPathsList";
constexpr char kFavoritePathsKey[] = "FavorireCustomPathsList";

constexpr int kMostRecentPaths = 5;

/// The chooser gives absolute paths only. Any other would be taken from the folder that the program was started in.
QStringList storedFolders(const char* key)
{
    QStringList paths = CSettings().value(key).toStringList();
    paths.removeIf([](const QString& path) { return !QDir::isAbsolutePath(path); });
    return paths;
}

QStringList favoritePaths()
{
    return storedFolders(kFavoritePathsKey);
}

QPushButton* createIconButton(const QString& name, int side, int iconSide, QWidget* parent)
{
    QPushButton* button = createFormButton(name, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(side, side);
    button->setIconSize({iconSide, iconSide});
    return button;
}

} // namespace

// The list widget is created before the rows, because createCustomFolderRow() hands it to the
// popup.
DestinationWidget::DestinationWidget(QWidget* parent)
    : SettingsPanel("destinationWidget", "destinationHeader", parent)
    , m_folderLists(new RecentFavoritesWidget)
{
    m_defaultFolder = createNamed<QRadioButton>("defaultFolderRadio", this);
    column()->addWidget(m_defaultFolder);
    column()->addLayout(createSubfolderRow());
    m_customFolder = createNamed<QRadioButton>("customFolderRadio", this);
    column()->addWidget(m_customFolder);
    column()->addLayout(createCustomFolderRow());

    // Favourites are loaded here, as restoreSettings() does not do it. The recent paths reach the
    // list widget by way of setCustomFolderPath().
    m_folderLists->setFavoritePaths(favoritePaths());
    DestinationWidget::retranslate();
    restoreSettings();

    connect(m_defaultFolder, &QRadioButton::toggled, this, &DestinationWidget::setDefaultFolderOptionsEnabled);
    connect(m_browse, &QPushButton::clicked, this, &DestinationWidget::onBrowseButtonClicked);
    // Connected to clicked, not toggled: updateFavoriteButton() also changes the checked state,
    // and that must not write the favourites.
    connect(m_favorite, &QPushButton::clicked, this, &DestinationWidget::onFavoriteClicked);
    connect(m_folderLists, &RecentFavoritesWidget::signalItemSelected, this, &DestinationWidget::chooseCustomFolder);
    connect(m_folderLists, &RecentFavoritesWidget::signalFavoriteRemoved, this, &DestinationWidget::onFavoriteRemoved);
}

// The lists go first: the balloon would take them along.
DestinationWidget::~DestinationWidget()
{
    delete m_folderLists;
    delete m_folderListsPopup;
}

void DestinationWidget::saveCurrentSettings()
{
    OutputPath::setCustomDestinationFolder(customFolderPath());
    OutputPath::setUseCustomDestinationFolder(isCustomFolderSelected());
    // The text is saved as typed, even while the subfolder is off, so the name is still there when
    // the box is ticked again.
    OutputPath::setDestinationSubfolderName(m_subfolderName->text());
    CSettings().setValue(kUseSubfolderKey, m_inSubfolder->isChecked());
}

void DestinationWidget::restoreSettings()
{
    setCustomFolderSelected(OutputPath::useCustomDestinationFolder());
    setCustomFolderPath(OutputPath::customDestinationFolder());
    // Called directly because toggled is emitted only when the state changes, and during
    // construction it is not connected yet.
    setDefaultFolderOptionsEnabled(!isCustomFolderSelected());
    setSubfolderName(OutputPath::destinationSubfolderName());
    m_inSubfolder->setChecked(CSettings().value(kUseSubfolderKey, false).toBool());
}

OutputDirType DestinationWidget::outputDirType() const
{
    // Subfolder also stands for the source folder itself: outputDir() is then empty.
    return isCustomFolderSelected() ? OutputDirType::CustomFolder : OutputDirType::Subfolder;
}

QString DestinationWidget::outputDir() const
{
    return isCustomFolderSelected() ? customFolderPath() : outputSubfolderName();
}

void DestinationWidget::setOutputDir(OutputDirType type, const QString& dir)
{
    if (type == OutputDirType::CustomFolder) {
        chooseCustomFolder(dir);
        return;
    }
    setCustomFolderSelected(false);
    // An empty name means the source folder itself. The box is cleared and the old name stays in
    // the field for later use.
    m_inSubfolder->setChecked(!dir.isEmpty());
    if (!dir.isEmpty())
        setSubfolderName(dir);
}

bool DestinationWidget::isCustomFolderSelected() const
{
    return m_customFolder->isChecked();
}

// Checks the other button instead of clearing one: the radio buttons share a parent and are
// auto-exclusive, and Qt does not let the checked button of such a group be unchecked directly.
void DestinationWidget::setCustomFolderSelected(bool selected)
{
    (selected ? m_customFolder : m_defaultFolder)->setChecked(true);
}

QString DestinationWidget::customFolderPath() const
{
    // The label is the panel's only record of the custom folder, so this text has to be the full
    // path and not a shortened form.
    return m_customPath->text();
}

void DestinationWidget::setCustomFolderPath(const QString& path)
{
    // The label goes first, since updateFavoriteButton() reads the path back from it.
    m_customPath->setText(path);
    addRecentCustomPath(path);
    updateFavoriteButton();
}

QString DestinationWidget::outputSubfolderName() const
{
    if (!m_inSubfolder->isChecked())
        return {};
    // The text may be in the middle of an edit, before editingFinished has replaced an unusable
    // name, so it is checked here again.
    const QString name = m_subfolderName->text();
    return OutputPath::isSubfolderName(name) ? name : OutputPath::defaultOutputSubFolder();
}

void DestinationWidget::setSubfolderName(const QString& name)
{
    m_subfolderName->setText(name);
}

void DestinationWidget::setDefaultFolderOptionsEnabled(bool enabled)
{
    m_inSubfolder->setEnabled(enabled);
    m_subfolderName->setEnabled(enabled);
}

void DestinationWidget::addRecentCustomPath(const QString& path)
{
    CSettings settings;
    QStringList paths = storedFolders(kRecentPathsKey);
    // The code below drops one path at most, which keeps the limit only if the stored list was
    // within it.
    ASSERT_X(paths.size() <= kMostRecentPaths, "RecentCustomPathsList size cannot be greater then max");
    // removeDuplicates() keeps the first occurrence, so a known folder moves to the front. With A,
    // B, C, D, E stored, adding C gives C, A, B, D, E; adding F instead makes six, and E is
    // dropped.
    paths.prepend(path);
    paths.removeDuplicates();
    if (paths.size() > kMostRecentPaths)
        paths.removeLast();
    settings.setValue(kRecentPathsKey, paths);
    m_folderLists->setRecentPaths(paths);
}

void DestinationWidget::addFavoriteCustomPath(const QString& path)
{
    // Adding a folder that is already a favourite changes nothing, because storeFavorites() drops
    // the second occurrence.
    storeFavorites(favoritePaths() << path);
}

void DestinationWidget::removeFavoriteCustomPath(const QString& path)
{
    QStringList paths = favoritePaths();
    paths.removeAll(path);
    storeFavorites(paths);
}

void DestinationWidget::updateFavoriteButton()
{
    // Runs after a change of the custom folder or a removal in the lists, as either can make the
    // shown state stale.
    m_favorite->setChecked(favoritePaths().contains(customFolderPath()));
}

void DestinationWidget::retranslate()
{
    header()->setGroupName(tr("Destination"));
    m_defaultFolder->setText(tr("Original image(s) folder"));
    m_inSubfolder->setText(tr("in Subfolder"));
    m_customFolder->setText(tr("Custom folder"));
    m_browse->setText(tr("Browse"));
}

QLayout* DestinationWidget::createSubfolderRow()
{
    m_inSubfolder = createNamed<QCheckBox>("destinationInSubfolderCheckBox", this);
    m_subfolderName = createNamed<QLineEdit>("subfolderName", this);
    m_subfolderName->setValidator(FileNameStringValidator::getValidator(*this));
    // "." and ".." pass the validator, which does not know that they name the photo's own folder and the one above.
    connect(m_subfolderName, &QLineEdit::editingFinished, this, [this] {
        if (!OutputPath::isSubfolderName(m_subfolderName->text()))
            setSubfolderName(OutputPath::defaultOutputSubFolder());
    });

    QHBoxLayout* row = createIndentedRow();
    row->addWidget(m_inSubfolder);
    row->addWidget(m_subfolderName, 1);
    return row;
}

QLayout* DestinationWidget::createCustomFolderRow()
{
    auto* field = createNamed<QFrame>("customFolderInput", this);

    m_favorite = createIconButton("btnFavorite", 16, 13, field);
    m_favorite->setCheckable(true);

    m_customPath = createNamed<ElidedTextWidget>("customFolderPathLabel", field);
    // A long path must not widen the panel; the label takes the width that the row leaves.
    m_customPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    QPushButton* lists = createIconButton("btnRecentFavorites", 20, 10, field);
    m_folderListsPopup = new RecentFavoritesPopup(lists, this, m_folderLists);

    QHBoxLayout* fieldRow = createRow(field, {4, 0, 0, 0}, 4);
    fieldRow->addWidget(m_favorite);
    fieldRow->addWidget(m_customPath, 1);
    fieldRow->addWidget(lists);

    m_browse = createFormButton("btnBrowse", this);

    QHBoxLayout* row = createIndentedRow();
    row->addWidget(field, 1);
    row->addWidget(m_browse);
    return row;
}

void DestinationWidget::storeFavorites(QStringList paths)
{
    // Takes its own copy of the list, stores it and shows the same one, so the settings and the
    // list widget stay in step.
    paths.removeDuplicates();
    CSettings().setValue(kFavoritePathsKey, paths);
    m_folderLists->setFavoritePaths(paths);
}

void DestinationWidget::chooseCustomFolder(const QString& path)
{
    // Picking a folder also switches to the custom destination, unlike setCustomFolderPath()
    // alone.
    setCustomFolderSelected(true);
    setCustomFolderPath(path);
}

void DestinationWidget::onBrowseButtonClicked()
{
    // The dialog starts in the present custom folder and returns an empty string when cancelled,
    // which leaves the choice alone.
    const QString folder = QFileDialog::getExistingDirectory(this, {}, customFolderPath(), QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        chooseCustomFolder(folder);
}

void DestinationWidget::onFavoriteClicked(bool checked)
{
    // The click has already switched the button, so checked is the new state and the button needs
    // no update here.
    if (checked)
        addFavoriteCustomPath(customFolderPath());
    else
        removeFavoriteCustomPath(customFolderPath());
}

void DestinationWidget::onFavoriteRemoved(const QString& path)
{
    removeFavoriteCustomPath(path);
    // The folder removed in the list may be the one on show, whose button would otherwise stay
    // checked.
    updateFavoriteButton();
}
