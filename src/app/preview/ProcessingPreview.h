#pragma once

#include "app/config/ProcessingConfig.h"
#include "app/hosts/ExportToApplication.h"
#include "app/photos/AbstractFileItem.h"
#include "utils/core/NextTurnCall.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

class CFilmStripWidget;
class FilmStripToggle;
class IPreviewInterface;
class ProcessingPreviewBottomBar;
class ProcessingPreviewWidget;
class WarningWidget;
class QAbstractItemModel;
class QPushButton;
struct SettingsPanels;

namespace Arvo {
class Dictionary;
}

/// The page on which settings are tried on one photograph at a time before the selection is queued. Every photograph
/// of the film strip has a configuration of its own. GUI thread only.
class ProcessingPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ProcessingPreview(QWidget* parent = nullptr);
    ~ProcessingPreview() override;

    /// Opens the page on the first selected photograph, and gives every photograph the panels' present values.
    /// Model and selection source are borrowed; the latter becomes the preview interface.
    void updateForSelectedImages(QAbstractItemModel* filmStripModel, IPreviewInterface* selectionSource);
    /// Borrowed. May be null.
    void setPreviewInterface(IPreviewInterface* previewInterface);
    /// Takes a ModulesState.
    void setModulesState(int state);

signals:
    void requestClose();
    /// The files are in the processing queue already.
    void requestCloseAndRunProcessing(bool startNow, const ProcessingConfigForFiles& processingConfigForFiles,
                                      const ExportToApplication::ExportData& exportData);
    void enableAutoPreviewClicked();
    void forceShowingCafModulesPopup();

public slots:
    void onAutoUpdateProcessingPreviewSettingChanged();
    /// The page processes the selection of its selection source, which may change behind it, as when photos are
    /// handed over by another program: the page shows and counts what it will process.
    void followSelection();
    /// Rows that come into the source's view change what the page counts without any change of the selection, as when
    /// a filter shows the photos that a run has processed. Followed once for a burst of them.
    void followInsertedRows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The widgets: ProcessingPreviewForm.cpp.
    QWidget* createPictureColumn();
    QWidget* createSettingsArea();
    QWidget* createButtons();
    void createFloatingButtons();
    void positionFloatingButtons();
    void toggleFilmStrip();
    void showHints();
    void keepClearOfFloatingButtons(WarningWidget& hint) const;
    void retranslate();

    // The picture and the selection: ProcessingPreview.cpp.
    void connectPicture();
    void connectValueSignals();
    void showCurrentItemInFilmStrip();
    void previewItem(const CAbstractFileItemPtr& item);
    Arvo::Dictionary makePreviewDictionary() const;
    void onValueChanged();
    void onProcessingTypeChanged();
    void onPreviewModeToggled(bool checked);
    void onFilmStripItemClicked(const CAbstractFileItemPtr& item, bool selRegClicked);
    void onCloseRequested();
    CAbstractFileItemPtr getFirstSelectedItem() const;
    FileItemList selectedItems() const;
    void invertSelectionIfNeeded(const CAbstractFileItemPtr& item);
    void updateSelectionCount();
    FileItemList stripItems() const;
    void rememberStripOrder();
    void replaceRemovedCurrentItem(const FileItemList& stripBefore);

    // The configurations: ProcessingPreviewConfigs.cpp.
    ProcessingConfig readProcessingConfig() const;
    void applyProcessingConfig(const ProcessingConfig& config);
    ProcessingConfig configOf(const CAbstractFileItemPtr& item) const;
    void storeCurrentConfig();
    ProcessingConfigForFiles getProcessingConfigForFiles(const FileItemList& items) const;
    /// The selected items that the film strip shows, and how many others there are.
    struct FilmStripSelection
    {
        FileItemList items;
        int missing = 0;
        /// The strip's.
        int rows = 0;
    };
    FilmStripSelection selectedItemsInFilmStrip() const;
    /// Items that the strip no longer shows have no row in it, and so no configuration to be queued with.
    static void logUnqueuedItems(const FilmStripSelection& selection);
    void updateEstimates();
    void onCopyAllProcessingSettings(const QModelIndex& index);
    void onPasteAllProcessingSettings();
    void saveSettings();
    void onProcessNow();
    void onAddToQueue();
    void runProcessing(bool startNow);

    ProcessingPreviewWidget* m_preview = nullptr;
    CFilmStripWidget* m_filmStrip = nullptr;
    ProcessingPreviewBottomBar* m_bottomBar = nullptr;
    std::unique_ptr<SettingsPanels> m_panels;
    QPushButton* m_addToQueue = nullptr;
    QPushButton* m_processNow = nullptr;
    QPushButton* m_closeButton = nullptr;
    FilmStripToggle* m_filmStripToggle = nullptr;

    QPointer<QAbstractItemModel> m_filmStripModel;
    IPreviewInterface* m_previewInterface = nullptr;
    int m_modulesState = 0;
    /// The panels hold its configuration; its entry in the history may be stale.
    CAbstractFileItemPtr m_currentItem;
    /// By item key, so that a configuration stays with its photograph when the strip's rows change.
    QHash<QString, ProcessingConfig> m_history;
    /// The strip as it was before photographs were removed from the lightbox, until the page has followed.
    FileItemList m_stripBeforeRemoval;
    /// For the photographs that are not in the history.
    ProcessingConfig m_openingConfig;
    ProcessingConfig m_copiedConfig;
    /// The page itself is setting the panels, which is no reason to render.
    bool m_fillingPanels = false;
    NextTurnCall m_afterInsertedRows{this, [this] { followSelection(); }};
};
