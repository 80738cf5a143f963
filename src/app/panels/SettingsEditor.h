#pragma once

#include "app/panels/SettingsSummary.h"

#include <QWidget>

class QPushButton;
class QStackedWidget;

/// The right side of the settings dialog: the panels of one page, with Cancel and Apply.
class SettingsEditor : public QWidget
{
    Q_OBJECT

public:
    /// Takes the panels into its pages.
    SettingsEditor(const SettingsPanels& panels, bool withCollection, QWidget* parent);

    SettingsPage page() const;
    /// Shows the editor on that page.
    void open(SettingsPage page);
    void setApplyEnabled(bool enabled);

signals:
    void applyClicked();
    void cancelClicked();

private:
    void addPage(const QString& name, const QList<QWidget*>& panels);

    QStackedWidget* m_pages;
    QPushButton* m_apply = nullptr;
};
