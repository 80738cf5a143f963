#pragma once

#include "utils/widgets/KTBaseDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

/// The modal preferences. Nothing is written before Save, which reads each value back and reports a failure.
/// Not to be opened during a run: saving may end the saver process. GUI thread only.
class CPreferencesDlg : public ARVO_Brisav4::CKTBaseDialog
{
    Q_OBJECT

public:
    explicit CPreferencesDlg(QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void accept() override;

signals:
    void autoUpdateProcessingPreviewSettingChanged();

private:
    QWidget* createChoices(QWidget* parent);
    QWidget* createStatisticsConsent(QWidget* parent);
    QWidget* createButtons(QWidget* parent);
    void loadSettings();
    void onSendStatCheckBoxLinkActivated();

    QCheckBox* m_sendStatistics = nullptr;
    QLabel* m_sendStatisticsLabel = nullptr;
    QComboBox* m_language = nullptr;
    QComboBox* m_acceleration = nullptr;
    QCheckBox* m_showLegacyOptions = nullptr;
    QCheckBox* m_showOnDriveConnection = nullptr;
    QCheckBox* m_autoUpdatePreview = nullptr;
};
