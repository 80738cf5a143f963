#pragma once

#include <QFrame>

class ElidedTextWidget;
class HoveredFrame;
class ModulesWarning;
class QLabel;
class QPushButton;
struct SettingsPanels;

/// The halves of the settings. Each has a card in the summary and a page in the editor.
enum class SettingsPage { Corrections = 0, Output = 1 };

/// The left column of the settings dialog: the two cards and the buttons that end the dialog.
class SettingsSummary : public QFrame
{
    Q_OBJECT

public:
    SettingsSummary(bool modulesReady, QWidget* parent);

    void updateSummary(const SettingsPanels& panels);

    /// Marks the page's card and locks the column.
    void beginEditing(SettingsPage page);
    void endEditing();

    void setOffers(bool addToQueue, bool processNow);

signals:
    void editRequested(SettingsPage page);
    void modulesManagerRequested();
    void addToQueueClicked();
    void processNowClicked();
    void closeClicked();

protected:
    /// Follows the focus of the cards' Edit buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* createTitleRow();
    QWidget* createCards();
    QWidget* createButtonRow();
    HoveredFrame* createCard(SettingsPage page, const QString& name, const QString& title, const QString& buttonName);
    void createCorrectionsCard();
    void createOutputCard();
    void updateDefaultButton();
    void conceal(QPushButton* edit, bool concealed);

    HoveredFrame* m_corrections = nullptr;
    QLabel* m_method = nullptr;
    QLabel* m_optics = nullptr;
    ModulesWarning* m_warning = nullptr;
    QLabel* m_advanced = nullptr;

    HoveredFrame* m_output = nullptr;
    QLabel* m_formats = nullptr;
    ElidedTextWidget* m_destination = nullptr;
    ElidedTextWidget* m_renaming = nullptr;
    ElidedTextWidget* m_export = nullptr;
    ElidedTextWidget* m_collection = nullptr;

    QPushButton* m_addToQueue = nullptr;
    QPushButton* m_processNow = nullptr;
};
