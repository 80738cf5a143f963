#pragma once

#include "app/hosts/ExportToApplication.h"
#include "utils/widgets/KTBaseDialog.h"

class CustomAppSelectionComboBox;
class QCheckBox;
class QPushButton;

/// Asks which application gets the selected photos. The caller exports them after an accept. GUI thread only.
class ExportToApplicationDlg : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    ExportToApplicationDlg(int unprocessedCount, int processedCount, QWidget* parent);

    // Empty while no application is chosen.
    QString selectedApplicationPath() const;
    QString selectedApplicationName() const;

    bool exportOriginalRaw() const;
    bool isLightroomClassicSelected() const;

    /// The choice as exportProcessedFiles takes it.
    ExportToApplication::ExportData exportData() const;

private:
    QWidget* createUnprocessedNotice(bool someAreProcessed);
    QLayout* createChooserRow();
    QLayout* createButtonRow();
    void onCurrentAppItemChanged();
    void onExport();

    CustomAppSelectionComboBox* m_chooser = nullptr;
    QCheckBox* m_originalRaw = nullptr;
    QPushButton* m_exportButton = nullptr;
};
