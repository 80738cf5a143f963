#pragma once

#include "app/panels/SettingsPanel.h"

#include <QStringList>

class CollectionMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// Where in Lightroom's catalogue the results go. Building it consumes the plug-in's list of collections.
class CollectionWidget : public SettingsPanel
{
    Q_OBJECT

public:
    explicit CollectionWidget(QWidget* parent = nullptr);

    /// The collection sets that hold the collection, outermost first.
    QStringList collectionSetPath() const;
    QString collectionName() const;
    QString summaryText() const;

    bool isPutInsideCollection() const;
    /// False while the new collection has no name.
    bool isCollectionValid() const;

    void saveCurrentSettings();
    void restoreSettings();

signals:
    void customCollectionNameChanged(bool isCollectionValid);

protected:
    void retranslate() override;

private:
    QLayout* createChooserRow();
    QWidget* createNewNameArea();
    void restoreChosenCollection();
    void onEntryChosen(QAction* entry);
    void setChosenEntry(QAction* entry, const QString& newCollectionName);
    QString chosenEntryText() const;
    void refresh();

    const QString m_datedName;
    CollectionMenu* m_menu;
    QAction* m_chosen;
    /// Without a current collection the panel starts on "Default", whatever an earlier run has saved.
    bool m_savedOptionHolds;

    QRadioButton* m_default;
    QRadioButton* m_putInside;
    QPushButton* m_chooser = nullptr;
    QWidget* m_newNameArea = nullptr;
    QLabel* m_nameTitle = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_nameWarning = nullptr;
};
