/*
 * Builds the preferences dialog in code, fills it from the stored settings and writes them back on
 * Save. The constructor creates the widgets, loads the values into them and only then fixes the
 * size. accept() copies the store, writes the settings, reads them back and has the file written;
 * when the file refuses, the language and the copied values are put back. The settings that failed
 * are named in the log, and the user gets one message for all of them.
 */
#include "app/window/PreferencesDlg.h"

#include "app/common/Product.h"
#include "app/common/SettingsManager.h"
#include "app/controls/CheckBoxWordWrap.h"
#include "app/panels/RoundedCombo.h"
#include "app/window/AccelerationChoice.h"
#include "utils/core/LanguageManager.h"
#include "utils/core/Log.h"
#include "utils/core/RedirectionLinks.h"
#include "utils/core/Settings.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/MessageBox.h"
#include "utils/widgets/WebPages.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kSize(633, 355);

QString privacyLink()
{
    return CRedirectionLinks::get(CRedirectionLinks::Privacy, CLanguageManager::instance());
}

struct Caption
{
    const char* objectName;
    QString text;
};

QLabel* createLabel(const Caption& caption, QWidget* parent)
{
    auto* label = createNamed<QLabel>(caption.objectName, parent);
    label->setText(caption.text);
    return label;
}

// Appends below what the grid already holds. Qt counts one row even in an empty grid; here the
// consent has taken row 0, so the language gets row 1. The grid must already be set on a widget,
// which becomes the label's parent.
void addRow(QGridLayout* grid, const Caption& caption, QWidget* control)
{
    const int row = grid->rowCount();
    QLabel* label = createLabel(caption, grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

QComboBox* addComboRow(QGridLayout* grid, const Caption& caption, const char* objectName)
{
    auto* combo = createNamed<RoundedCombo>(objectName, grid->parentWidget());
    // The styled delegate lets style sheet rules for items reach the drop-down list. It is a child
    // of the combo and goes with it.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    setupComboBoxDropDown(combo);
    addRow(grid, caption, combo);
    return combo;
}

QCheckBox* addCheckRow(QGridLayout* grid, const Caption& caption, const Caption& choice)
{
    auto* box = createNamed<CheckBoxWordWrap>(choice.objectName, grid->parentWidget());
    box->setText(choice.text);
    addRow(grid, caption, box);
    return box->checkBox();
}

// The setter returns nothing, so success is what the getter says afterwards. This catches a value
// the settings did not take, but not a file that cannot be written, which accept() finds out by
// syncing.
bool writeAndVerify(bool value, void (*write)(bool), bool (*read)())
{
    write(value);
    return read() == value;
}

/// The values of a store as they were before a save. A store keeps in memory what its file refused and writes it as
/// soon as the file takes it, at the latest when the program ends; so what the user was told is not saved is put back.
class StoredValues
{
public:
    explicit StoredValues(const QSettings& store)
    {
        for (const QString& key : store.allKeys())
            m_values.insert(key, store.value(key));
    }

    void putBack(QSettings& store) const
    {
        // Keys that the save has added did not exist before and are taken out. allKeys() returns a
        // list of its own, which the removals do not change.
        for (const QString& key : store.allKeys()) {
            if (!m_values.contains(key))
                store.remove(key);
        }
        for (auto value = m_values.cbegin(); value != m_values.cend(); ++value) {
            if (store.value(value.key()) != value.value())
                store.setValue(value.key(), value.value());
        }
    }

private:
    QHash<QString, QVariant> m_values;
};

} // namespace

CPreferencesDlg::CPreferencesDlg(QWidget* parent)
    : CKTBaseDialog(parent, {}, true)
{
    setObjectName("CPreferencesDlg");
    setWindowModality(Qt::ApplicationModal);
    auto* frame = createNamed<QWidget>("wRoundedFrame", this);
    createColumn(this)->addWidget(frame);

    QVBoxLayout* column = createColumn(frame, {21, 15, 26, 0}, 15);
    column->addWidget(createLabel({"lbTop", tr("Preferences")}, frame), 0, Qt::AlignHCenter);
    column->addWidget(createChoices(frame), 1);
    column->addWidget(createButtons(frame));
    loadSettings();

    // The style has to be applied first, as its fonts and margins enter into the height. If the
    // content needs 410 pixels at a width of 633, the dialog opens at 633 by 410; if it needs 300,
    // or the layout has no height for a width and -1 comes back, the height is 355.
    ensurePolished();
    setFixedWidth(kSize.width());
    resize(kSize.width(), std::max(kSize.height(), heightForWidth(kSize.width())));
}

QWidget* CPreferencesDlg::createChoices(QWidget* parent)
{
    auto* choices = createNamed<QWidget>("centralWidget", parent);
    auto* grid = new QGridLayout(choices);
    grid->setContentsMargins(30, 10, 20, 20);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    grid->addWidget(createStatisticsConsent(choices), 0, 1);

    m_language = addComboRow(grid, {"lbInterfaceLanguage", tr("Language")}, "languageComboBox");
    m_acceleration =
        addComboRow(grid, {"neoKlarAccelerationLabel", tr("NeoKLAR acceleration")}, "neoKlarAccelerationComboBox");

    const QString note = tr("Changing this setting requires %1 to be restarted.\nSelecting partially supported GPUs "
                            "(identified with *) might result in stuttering and/or errors. Unsupported GPUs are "
                            "automatically disabled.");
    QLabel* description = createLabel({"neoKlarAccelerationDecriptionLabel", note.arg(kProductFamilyName)}, choices);
    description->setTextFormat(Qt::PlainText);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setWordWrap(true);
    grid->addWidget(description, grid->rowCount(), 1);

    m_showLegacyOptions =
        addCheckRow(grid, {"processingTechnologiesLabel", tr("Processing Technologies")},
                    {"processingTechnologiesCheckbox", tr("Show legacy processing methods (Norvane and Klar)")});
    m_showOnDriveConnection = addCheckRow(
        grid, {"brisaWidgetLabel", tr("Arvo Brisa Widget")},
        {"brisaWidgetAutoShowCheckBox", tr("Automatically show when an external drive/SD card is detected")});
    m_autoUpdatePreview = addCheckRow(grid, {"procPreviewWidgetLabel", tr("Processing Preview")},
                                      {"enablePreviewCalculationCheckBox", tr("Enable automatic preview calculation")});
    return choices;
}

// The consent is not on offer in this version, but keeps its value.
QWidget* CPreferencesDlg::createStatisticsConsent(QWidget* parent)
{
    auto* consent = createNamed<QWidget>("sendStatistics", parent);
    m_sendStatistics = createNamed<QCheckBox>("sendStatisticsCheckbox", consent);
    const QString text = tr("I agree to participate in the <a href=\"%1\"><span style=\"text-decoration: underline; "
                            "color: #000000;\">product improvement program</span></a>");
    // The link is escaped because it stands inside an attribute, where a quotation mark or an
    // ampersand would be read as markup.
    m_sendStatisticsLabel = createLabel({"sendStatisticsLabel", text.arg(privacyLink().toHtmlEscaped())}, consent);
    // Text and box are separate widgets, so the filter makes a click on the text toggle the box,
    // as a check box with its own text would.
    m_sendStatisticsLabel->installEventFilter(this);
    connect(m_sendStatisticsLabel, &QLabel::linkActivated, this, &CPreferencesDlg::onSendStatCheckBoxLinkActivated);

    QHBoxLayout* row = createRow(consent);
    row->addWidget(m_sendStatistics);
    row->addWidget(m_sendStatisticsLabel);
    // Hidden, and not merely without a size: otherwise the keyboard could give a consent that nobody sees.
    consent->hide();
    return consent;
}

QWidget* CPreferencesDlg::createButtons(QWidget* parent)
{
    auto* box = createNamed<QWidget>("toolButtonBox", parent);
    auto* cancel = createNamed<QPushButton>("pbCancel", box);
    cancel->setText(tr("Cancel"));
    // Style sheets can select on such a property. Qt does not restyle a polished widget when one
    // changes, so it is set here, before the dialog is polished.
    cancel->setProperty("secondary", true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* save = createNamed<QPushButton>("pbSave", box);
    save->setText(tr("Save"));
    save->setProperty("mainButton", true);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);

    QHBoxLayout* row = createRow(box, {0, 0, 5, 20}, 14);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(save);
    return box;
}

void CPreferencesDlg::loadSettings()
{
    CLanguageManager& languages = CLanguageManager::instance();
    // The model comes first: without its rows the index could not be selected. accept() passes the
    // chosen index back to the language manager.
    m_language->setModel(languages.model());
    m_language->setCurrentIndex(languages.currentLanguageIndex());
    fillNeoKlarAccelerationComboBox(*m_acceleration, Arvo::MachineLearning::GetAvailableDevices(false));

    m_sendStatistics->setChecked(CSettingsManager::isSendStatEnabled());
    m_showLegacyOptions->setChecked(CSettingsManager::isShowLegacyOptions());
    m_showOnDriveConnection->setChecked(CSettingsManager::isAutoShowDriveConnectionDialog());
    m_autoUpdatePreview->setChecked(CSettingsManager::isAutoUpdateProcessingPreview());
}

void CPreferencesDlg::accept()
{
    using Settings = CSettingsManager;

    // Takes the dialog off the screen, but exec() returns only after this method has, so the
    // widgets can still be read below.
    QDialog::accept();
    CSettings settings;
    QSettings& store = settings.qSettings();
    const StoredValues before(store);
    CLanguageManager& languages = CLanguageManager::instance();
    const int previousLanguage = languages.currentLanguageIndex();
    const bool previewWasAutomatic = Settings::isAutoUpdateProcessingPreview();
    // The entries of a braced list are evaluated in order, so the settings are written one after
    // the other while the table is built. A failure does not stop those after it.
    const std::pair<const char*, bool> outcomes[] = {
        {"ARVO_SEND_STATISTICS_KEY",
         writeAndVerify(m_sendStatistics->isChecked(), Settings::setSendStatEnabled, Settings::isSendStatEnabled)},
        {"\"Processing technologies\"", writeAndVerify(m_showLegacyOptions->isChecked(), Settings::setShowLegacyOptions,
                                                       Settings::isShowLegacyOptions)},
        {"\"Automatically show when an external drive/SD card is detected\"",
         writeAndVerify(m_showOnDriveConnection->isChecked(), Settings::setAutoShowDriveConnectionDialog,
                        Settings::isAutoShowDriveConnectionDialog)},
        {"\"Language\"", languages.changeLanguage(m_language->currentIndex())},
        {"\"Enable automatic preview calculation\"",
         writeAndVerify(m_autoUpdatePreview->isChecked(), Settings::setAutoUpdateProcessingPreview,
                        Settings::isAutoUpdateProcessingPreview)},
    };
    processAccelerationChoice(*m_acceleration);

    // What the file refused is still read back as written, until the next start.
    store.sync();
    const bool isStored = store.status() == QSettings::NoError;
    if (!isStored) {
        // The language in use is the one stored: it goes back with it.
        languages.changeLanguage(previousLanguage);
        // Comes last, so that the copied values have the final word over anything the change of
        // language has stored.
        before.putBack(store);
    }
    // Compared after any return to the old values: a setting switched from off to on and then put
    // back reads off again, and no signal is sent.
    if (Settings::isAutoUpdateProcessingPreview() != previewWasAutomatic)
        emit autoUpdateProcessingPreviewSettingChanged();

    bool failed = false;
    // Once the file has refused, each entry counts as failed, even one that was read back
    // correctly: five entries then give five log lines but one message.
    for (const auto& [name, saved] : outcomes) {
        if (!saved || !isStored) {
            LOG_ERROR("Setting ", name, " could not be changed.");
            failed = true;
        }
    }
    if (failed)
        CMessageBox::critical(this, tr("Preferences could not be saved."));
}

// The event still goes to the base class, whose answer decides whether the label sees it. The
// label must see it to notice a click on its link.
bool CPreferencesDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sendStatisticsLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        m_sendStatistics->toggle();
    return CKTBaseDialog::eventFilter(watched, event);
}

void CPreferencesDlg::onSendStatCheckBoxLinkActivated()
{
    // The click on the link was one on the label too, which has toggled the box.
    m_sendStatistics->toggle();
    openWebPage(this, privacyLink());
}
