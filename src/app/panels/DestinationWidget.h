#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/panels/SettingsPanel.h"

class ElidedTextWidget;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecentFavoritesPopup;
class RecentFavoritesWidget;

/// Where the outputs go: beside their sources or into one folder. The lists of recent and favourite folders are saved
/// as they change.
class DestinationWidget : public SettingsPanel
{
    Q_OBJECT

public:
    explicit DestinationWidget(QWidget* parent = nullptr);
    ~DestinationWidget() override;

    void saveCurrentSettings();
    void restoreSettings();

    // The choice as a ProcessingConfig holds it.
    OutputDirType outputDirType() const;
    QString outputDir() const;
    /// Leaves the field of the other kind of destination as it is.
    void setOutputDir(OutputDirType type, const QString& dir);

    bool isCustomFolderSelected() const;
    void setCustomFolderSelected(bool selected);
    QString customFolderPath() const;
    /// Also makes it the most recent folder.
    void setCustomFolderPath(const QString& path);

    /// Empty while "in Subfolder" is off.
    QString outputSubfolderName() const;
    void setSubfolderName(const QString& name);
    void setDefaultFolderOptionsEnabled(bool enabled);

    void addRecentCustomPath(const QString& path);
    void addFavoriteCustomPath(const QString& path);
    void removeFavoriteCustomPath(const QString& path);
    void updateFavoriteButton();

protected:
    void retranslate() override;

private:
    QLayout* createSubfolderRow();
    QLayout* createCustomFolderRow();
    void storeFavorites(QStringList paths);
    void chooseCustomFolder(const QString& path);
    void onBrowseButtonClicked();
    void onFavoriteClicked(bool checked);
    void onFavoriteRemoved(const QString& path);

    QRadioButton* m_defaultFolder = nullptr;
    QCheckBox* m_inSubfolder = nullptr;
    QLineEdit* m_subfolderName = nullptr;
    QRadioButton* m_customFolder = nullptr;
    QPushButton* m_favorite = nullptr;
    ElidedTextWidget* m_customPath = nullptr;
    QPushButton* m_browse = nullptr;
    RecentFavoritesWidget* m_folderLists = nullptr;
    RecentFavoritesPopup* m_folderListsPopup = nullptr;
};
