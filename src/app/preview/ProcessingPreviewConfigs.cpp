// The configuration of each photograph on the processing preview page, and how the selection is queued with them.

#include "app/preview/ProcessingPreview.h"

#include "app/config/NamingBehaviorPrompt.h"
#include "app/panels/ImportConfigExport.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/ProcessingGroup.h"
#include "app/panels/SettingsPanels.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/photos/FileItemUtils.h"
#include "app/processing/ProcessManager.h"
#include "utils/core/Log.h"

#include <QAbstractItemModel>
#include <QScopedValueRollback>
#include <QSet>

// Works out which settings belong to which photograph and queues the selection with them. The
// panels hold the current item's settings and m_history those stored for the others, with
// m_openingConfig standing in where nothing is stored. configOf makes that choice, so estimates,
// copying and queueing also see panel edits not yet stored. Pasting and queueing first narrow the
// selection to the items in the film strip. Items reach the process manager before the closing
// signal goes out.
ProcessingConfig ProcessingPreview::readProcessingConfig() const
{
    return m_panels->readConfig(m_modulesState);
}

// The inner scope restores m_fillingPanels before onProcessingTypeChanged runs, so only the
// filling itself counts as the page's own doing.
void ProcessingPreview::applyProcessingConfig(const ProcessingConfig& config)
{
    {
        const QScopedValueRollback filling(m_fillingPanels, true);
        m_panels->showConfig(config);
    }
    onProcessingTypeChanged();
}

// An item other than the current one must not be null, as its key is read.
ProcessingConfig ProcessingPreview::configOf(const CAbstractFileItemPtr& item) const
{
    return item == m_currentItem ? readProcessingConfig() : m_history.value(item->key(), m_openingConfig);
}

// Has to run before m_currentItem changes, or the panels' values would be filed under the wrong
// photograph.
void ProcessingPreview::storeCurrentConfig()
{
    if (m_currentItem)
        m_history.insert(m_currentItem->key(), readProcessingConfig());
}

ProcessingConfigForFiles ProcessingPreview::getProcessingConfigForFiles(const FileItemList& items) const
{
    ProcessingConfigForFiles files;
    for (const CAbstractFileItemPtr& item : items)
        files.emplace_back(item, configOf(item));
    return files;
}

// One pass over the strip: a search for each of some thousand selected items would take seconds.
ProcessingPreview::FilmStripSelection ProcessingPreview::selectedItemsInFilmStrip() const
{
    // With five rows and three selected items, one of them not in the strip, this gives two items,
    // missing 1 and rows 5. Without a model, all selected items count as missing.
    FilmStripSelection selection;
    selection.rows = m_filmStripModel ? m_filmStripModel->rowCount() : 0;
    QSet<CAbstractFileItemPtr> strip;
    for (int row = 0; row < selection.rows; ++row)
        strip.insert(CFileDataModelUtils::itemFromIndex(m_filmStripModel->index(row, 0)));

    for (const CAbstractFileItemPtr& item : selectedItems()) {
        if (strip.contains(item))
            selection.items.append(item);
        else
            ++selection.missing;
    }
    return selection;
}

void ProcessingPreview::updateEstimates()
{
    // Half-filled panels would give a configuration mixed from old and new values.
    if (m_fillingPanels)
        return;
    const ProcessingConfigForFiles files = getProcessingConfigForFiles(selectedItems());
    m_panels->method->updateEstimatedTime(files);
    m_panels->format->recalculateEstimatedSize(files);
}

void ProcessingPreview::onCopyAllProcessingSettings(const QModelIndex& index)
{
    // An index without an item leaves the earlier copy in place.
    if (const CAbstractFileItemPtr item = CFileDataModelUtils::itemFromIndex(index))
        m_copiedConfig = configOf(item);
}

void ProcessingPreview::onPasteAllProcessingSettings()
{
    const FilmStripSelection selection = selectedItemsInFilmStrip();
    for (int missing = 0; missing < selection.missing; ++missing)
        LOG_ERROR("Invalid index: -1 full size: ", selection.rows);
    for (const CAbstractFileItemPtr& item : selection.items) {
        m_history.insert(item->key(), m_copiedConfig);
        if (item == m_currentItem) {
            applyProcessingConfig(m_copiedConfig);
            // The panels were filled under m_fillingPanels, so the paste reports the change
            // itself.
            onValueChanged();
        }
    }
    updateEstimates();
}

void ProcessingPreview::saveSettings()
{
    m_panels->saveCorrections();
    m_panels->saveOutput();
}

void ProcessingPreview::onProcessNow()
{
    // Saved before the names are chosen, so the settings stay saved even if nothing is queued
    // then.
    saveSettings();
    runProcessing(true);
}

void ProcessingPreview::onAddToQueue()
{
    runProcessing(false);
}

void ProcessingPreview::runProcessing(bool startNow)
{
    const FilmStripSelection selection = selectedItemsInFilmStrip();
    logUnqueuedItems(selection);
    ProcessingConfigForFiles files = getProcessingConfigForFiles(selection.items);
    CProcessManager& manager = CProcessManager::instance();
    Batch batch = toBatch(files);
    const std::optional<OutputNames> names = FileNaming::chooseOutputNames(this, batch, manager.queuedOutputPaths());
    // Nothing has been appended yet, so leaving here keeps the queue as it was and the page open.
    if (!names || names->isEmpty())
        return;

    for (auto& [item, config] : files) {
        // The saver keeps a backup of the file that it replaces only when it is told to overwrite.
        config.namingConfig.behavior = batch.front().config.namingConfig.behavior;
        // Queued one by one because each item has its own configuration; the names and the naming
        // behavior are common to all. The loop changes files in place, so the signal below carries
        // that behavior too.
        manager.appendItemsToQueue({item}, config, *names);
    }
    emit requestCloseAndRunProcessing(startNow, files, m_panels->exporting->exportData());
}

void ProcessingPreview::logUnqueuedItems(const FilmStripSelection& selection)
{
    LOG_FUNCTION_NAME("ProcessingPreview::Impl::prepareBatchProcessing");
    for (int missing = 0; missing < selection.missing; ++missing)
        LOG_ERROR("Invalid index: -1 full size: ", selection.rows);
}
