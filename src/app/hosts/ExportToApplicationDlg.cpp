/*
 * Builds the export dialog and keeps its Export button in step with the chooser. The constructor
 * creates the parts in order, with createChooserRow and createButtonRow setting the members that
 * onCurrentAppItemChanged uses. Each change of the current item then enables or disables the
 * button. Confirming saves the selection and accepts, after which the caller reads exportData; the
 * dialog itself starts no application.
 */
#include "app/hosts/ExportToApplicationDlg.h"

#include "app/controls/FormParts.h"
#include "app/hosts/AppChooserItems.h"
#include "app/hosts/CustomAppSelectionComboBox.h"
#include "app/online/InstalledApplications.h"
#include "utils/widgets/Layouts.h"
#include "utils/widgets/WidgetUtils.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSvgWidget>

using namespace ARVO_Brisav4;

namespace {

constexpr QSize kSmallestDialog(459, 260);
constexpr int kWideSpacing = 20;

} // namespace

ExportToApplicationDlg::ExportToApplicationDlg(int unprocessedCount, int processedCount, QWidget* parent)
    : CKTBaseDialog(parent, {}, true)
{
    setObjectName("ExportToApplicationDlg");
    setWindowTitle(tr("Export to application"));
    setMinimumSize(kSmallestDialog);

    auto* frame = createNamed<QFrame>("roundedFrame", this);
    createRow(this)->addWidget(frame);

    auto* title = createNamed<QLabel>("exportNPhotosLabel", frame);
    // Both counts go into the title: 2 unprocessed and 3 processed photos read as 5.
    title->setText(
        tr(R"(<html><head/><body><p>Export <span style=" font-weight:600;">%1</span> photos</p></body></html>)")
            .arg(unprocessedCount + processedCount));

    // Created in every case and hidden further down when nothing is unprocessed. A layout gives
    // hidden widgets no room, so adjustSize then ignores it.
    QWidget* notice = createUnprocessedNotice(processedCount > 0);

    QLayout* chooserRow = createChooserRow();

    m_originalRaw = createNamed<QCheckBox>("exportOriginalRAWCheckbox", frame);
    m_originalRaw->setText(tr("Export original RAW file(s) too"));
    // Without processed photos there is no output to accompany, and exportProcessedFiles hands
    // over the source of an image without outputs anyway. The box then stays unchecked and
    // exportOriginalRaw returns false.
    m_originalRaw->setEnabled(processedCount > 0);

    QVBoxLayout* column = createColumn(frame, {}, 10);
    column->addWidget(title);
    column->addWidget(createLine("underExportNPhotosLine", frame));
    column->addWidget(notice);
    column->addLayout(chooserRow);
    column->addWidget(createLine("aboveExportOriginalRAWLabelLine", frame));
    column->addWidget(m_originalRaw);
    column->addLayout(createButtonRow());
    notice->setHidden(unprocessedCount <= 0);

    // Connected only now, because the handler needs m_exportButton, which is still null while
    // addApplications changes the current item. The direct call makes up for those earlier
    // changes.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, &ExportToApplicationDlg::onCurrentAppItemChanged);
    onCurrentAppItemChanged();
    adjustSize();
}

QString ExportToApplicationDlg::selectedApplicationPath() const
{
    return m_chooser->applicationPath();
}

QString ExportToApplicationDlg::selectedApplicationName() const
{
    return m_chooser->applicationName();
}

bool ExportToApplicationDlg::exportOriginalRaw() const
{
    return m_originalRaw->isChecked();
}

bool ExportToApplicationDlg::isLightroomClassicSelected() const
{
    // Compares the detected id, not the name or path, so neither a translation nor the install
    // location matters. An item without such an id gives an invalid value, which equals no id.
    const QVariant id = m_chooser->currentData(ExportToApplication::DetectedAppIdRole);
    return id == static_cast<int>(DetectedAppId::LightroomClassic);
}

ExportToApplication::ExportData ExportToApplicationDlg::exportData() const
{
    // The values follow the order of the fields in ExportData. Path and name are both strings, so
    // swapping them would still compile. The first value is the enabled flag, without which
    // exportProcessedFiles returns at once.
    return {true, selectedApplicationPath(), selectedApplicationName(), exportOriginalRaw()};
}

QWidget* ExportToApplicationDlg::createUnprocessedNotice(bool someAreProcessed)
{
    auto* notice = createNamed<QWidget>("unprocessedImageWidget", this);
    notice->setMinimumSize(435, 76);

    auto* message = createNamed<QLabel>("unprocessedImageMessageLabel", notice);
    message->setWordWrap(true);
    message->setText(someAreProcessed ? tr("Some of the RAW files you selected were not processed. These files will be "
                                           "exported as original images.")
                                      : tr("The RAW files you selected were not processed. These files will be "
                                           "exported as original images."));

    QHBoxLayout* row = createRow(notice, {28, 10, 10, 9}, kWideSpacing);
    row->addWidget(createSvgWidget("iconWidget", ":/icons/exportToApplication/unprocessed_images_info_icon.svg", notice,
                                   {32, 32}));
    row->addWidget(message, 1);
    return notice;
}

// Sets m_chooser and fills it, so it has to run before anything reads the selection. The row has
// no parent until the constructor adds it to the column.
QLayout* ExportToApplicationDlg::createChooserRow()
{
    auto* label = createNamed<QLabel>("exportToLabel", this);
    label->setText(tr("Export to..."));
    label->setMinimumWidth(77);

    m_chooser = createNamed<CustomAppSelectionComboBox>("appsToExportComboBox", this);
    m_chooser->setMinimumSize(280, 37);
    m_chooser->setMaxVisibleItems(11);
    m_chooser->addApplications();

    QHBoxLayout* row = createRow(nullptr, {40, 20, 40, 20}, kWideSpacing);
    row->addWidget(label);
    row->addWidget(m_chooser, 1);
    return row;
}

QLayout* ExportToApplicationDlg::createButtonRow()
{
    QPushButton* cancel = createDialogButton("cancelButton", tr("Cancel"), ButtonRank::Secondary, this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_exportButton = createDialogButton("exportButton", tr("Export"), ButtonRank::Main, this);
    // Makes the Return key act as a click on Export; while the button is disabled, the key does
    // nothing.
    m_exportButton->setDefault(true);
    connect(m_exportButton, &QPushButton::clicked, this, &ExportToApplicationDlg::onExport);

    QHBoxLayout* row = createRow(nullptr, {0, 11, 20, 20}, kWideSpacing);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(m_exportButton);
    return row;
}

void ExportToApplicationDlg::onCurrentAppItemChanged()
{
    // An action item such as "Select software" has an empty path and so disables the button, as
    // does an application whose file is gone.
    m_exportButton->setEnabled(m_chooser->applicationExists());
}

void ExportToApplicationDlg::onExport()
{
    // Saved only on confirmation, so Cancel keeps the earlier selection. Applications added
    // through chooseCustomApp are saved there and stay in either case.
    ExportToApplication::saveSelectedApp(m_chooser);
    accept();
}
