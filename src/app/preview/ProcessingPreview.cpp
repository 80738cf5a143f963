/*
 * Ties the settings panels, the film strip, the bottom bar and the picture of the preview page
 * together. updateForSelectedImages() opens the page on a strip of photographs, and from then on
 * the panels hold the settings for m_currentItem. A change in the method, optics or format panel
 * reaches onValueChanged(), which turns the panels' values into a dictionary for the picture.
 * While saved settings or a new modules state are put into the panels, m_fillingPanels holds those
 * signals back, and previewItem() renders once the panels are complete.
 */
#include "app/preview/ProcessingPreview.h"

#include "app/browser/ControllerInterfaces.h"
#include "app/browser/FileDataSelectionInfoProvider.h"
#include "app/config/CorrectionDictionary.h"
#include "app/panels/ImportConfigFileRenaming.h"
#include "app/panels/ImportConfigOpticalCorrections.h"
#include "app/panels/ImportConfigOutputFormat.h"
#include "app/panels/ProcessingGroup.h"
#include "app/panels/SettingsPanels.h"
#include "app/photos/AbstractFileItem.h"
#include "app/photos/FileDataModelUtils.h"
#include "app/preview/ProcessingPreviewBottomBar.h"
#include "app/preview/ProcessingPreviewWidget.h"
#include "app/viewer/FilmStripWidget.h"
#include "utils/core/Log.h"
#include "utils/widgets/Layouts.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QSlider>

#include <algorithm>
#include <utility>

using namespace ARVO_Brisav4;

namespace {

// Child is deduced from the signal, so &QAbstractButton::clicked covers push buttons, check boxes
// and radio buttons alike, however deep they are nested. findChildren() sees what exists at the
// time of the call: a control that a panel creates later stays unconnected.
template <typename Child, typename... Arguments, typename Receiver, typename Slot>
void connectAllChildren(const QWidget* panel, void (Child::*signal)(Arguments...), Receiver* receiver, Slot slot)
{
    for (Child* child : panel->findChildren<Child*>())
        QObject::connect(child, signal, receiver, slot);
}

} // namespace

ProcessingPreview::ProcessingPreview(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* settings = createColumn();
    QHBoxLayout* row = createRow(this);
    row->addWidget(createPictureColumn(), 1);
    row->addLayout(settings);
    settings->addWidget(createSettingsArea(), 1);
    settings->addWidget(createButtons());
    createFloatingButtons();
    retranslate();

    // The connections dereference the widgets that the create functions above make, so they have
    // to come after them.
    connectPicture();
    connectValueSignals();
    connect(m_panels->method, &ProcessingGroup::processingTypeChanged, this,
            &ProcessingPreview::onProcessingTypeChanged);
    connect(m_panels->optics, &CImportConfigOpticalCorrections::requestModulesManager, this,
            &ProcessingPreview::forceShowingCafModulesPopup);
    connect(m_panels->format, &CImportConfigOutputFormat::outputFormatsChanged, this,
            &ProcessingPreview::updateEstimates);
    connect(m_filmStrip, &CFilmStripWidget::itemClicked, this, &ProcessingPreview::onFilmStripItemClicked);
    connect(m_filmStrip, &CFilmStripWidget::copyAllProcessingSettings, this,
            &ProcessingPreview::onCopyAllProcessingSettings);
    connect(m_filmStrip, &CFilmStripWidget::pasteAllProcessingSettings, this,
            &ProcessingPreview::onPasteAllProcessingSettings);

    // The button emits clicked for a click, not for the state it starts in, so that state is
    // applied by hand.
    onPreviewModeToggled(m_bottomBar->previewModeButton()->isChecked());
    m_bottomBar->clickFitToView();
}

ProcessingPreview::~ProcessingPreview()
{
    // A spin box that loses its focus on the way out commits its value, when the members are gone.
    for (const QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void ProcessingPreview::connectPicture()
{
    using Bar = ProcessingPreviewBottomBar;
    using Picture = ProcessingPreviewWidget;
    connect(m_bottomBar->previewModeButton(), &QPushButton::clicked, this, &ProcessingPreview::onPreviewModeToggled);
    connect(m_bottomBar->compareButton(), &QPushButton::pressed, this, [this] { m_preview->showOriginal(true); });
    connect(m_bottomBar->compareButton(), &QPushButton::released, this, [this] { m_preview->showOriginal(false); });

    connect(m_bottomBar, &Bar::zoomFitToView, m_preview, &Picture::onZoomFitToView);
    connect(m_bottomBar, &Bar::zoom1to1, m_preview, &Picture::onZoom1to1);
    connect(m_bottomBar, &Bar::customZoomChangedFromComboBox, m_preview, &Picture::onCustomZoomChanged);
    connect(m_bottomBar, &Bar::askToFullyReprocessImage, m_preview, &Picture::fullyReprocessImage);

    connect(m_preview, &Picture::zoomFactorChanged, m_bottomBar, &Bar::onZoomFactorChanged);
    connect(m_preview, &Picture::needToStartPreviewProcessing, m_bottomBar, &Bar::onNeedToStartPreviewProcessing);
    connect(m_preview, &Picture::progressFinished, m_bottomBar, &Bar::onImageFullyReprocessed);
    connect(m_preview, &Picture::processingStatusChanged, m_bottomBar, &Bar::setPreviewStatus);
}

void ProcessingPreview::connectValueSignals()
{
    // The other panels do not change the picture.
    for (const QWidget* panel : QWidgetList{m_panels->method, m_panels->optics, m_panels->format}) {
        // This signal and the sliders' valueChanged also come when code sets a value, unlike
        // clicked. That is why onValueChanged() tests m_fillingPanels.
        connectAllChildren(panel, &QComboBox::currentIndexChanged, this, &ProcessingPreview::onValueChanged);
        connectAllChildren(panel, &QAbstractButton::clicked, this, &ProcessingPreview::onValueChanged);

        // A drag renders when it ends. Keys, the wheel, the groove and the spin box move a slider without one.
        for (QSlider* slider : panel->findChildren<QSlider*>()) {
            connect(slider, &QSlider::sliderPressed, m_preview, &ProcessingPreviewWidget::markPreviewsNotUpdated);
            connect(slider, &QSlider::sliderReleased, this, &ProcessingPreview::onValueChanged);
            connect(slider, &QSlider::valueChanged, this, [this, slider] {
                if (!slider->isSliderDown())
                    onValueChanged();
            });
        }
    }
}

void ProcessingPreview::updateForSelectedImages(QAbstractItemModel* filmStripModel, IPreviewInterface* selectionSource)
{
    setPreviewInterface(selectionSource);
    // The connections change only with the model. Connecting the same model again at each opening
    // would run rememberStripOrder() several times for one removal.
    if (m_filmStripModel != filmStripModel) {
        if (m_filmStripModel)
            m_filmStripModel->disconnect(this);
        if (filmStripModel) {
            connect(filmStripModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    &ProcessingPreview::rememberStripOrder);
            connect(filmStripModel, &QAbstractItemModel::modelAboutToBeReset, this,
                    &ProcessingPreview::rememberStripOrder);
        }
    }
    m_filmStripModel = filmStripModel;
    // The strip needs its model before getFirstSelectedItem() is called below, because that falls
    // back on the strip's first item when nothing is selected.
    m_filmStrip->setModel(filmStripModel, selectionSource);
    // The page lives as long as the window, and the settings dialog may have saved others since it was last open:
    // closing it saves what it shows.
    {
        const QScopedValueRollback filling(m_fillingPanels, true);
        // The renaming panel learns the method once it has its photograph, below.
        m_panels->method->restoreSavedSettings();
        m_panels->optics->restoreSavedSettings();
        m_panels->restoreOutput();
    }
    m_panels->method->restoreProcessingType({});
    updateSelectionCount();

    m_history.clear();
    // Read only now that the panels show the saved settings, and before the user can change them
    // for a photograph.
    m_openingConfig = readProcessingConfig();
    m_currentItem = getFirstSelectedItem();
    ASSERT_X_RETURN(m_currentItem, "Can't get the first image of filmstrip");
    showCurrentItemInFilmStrip();
    m_panels->renaming->setPreviewSource(m_currentItem->sourcePath(), m_openingConfig.processingType);
    onProcessingTypeChanged();
    previewItem(m_currentItem);
}

void ProcessingPreview::showCurrentItemInFilmStrip()
{
    LOG_FUNCTION_NAME("ProcessingPreview::Impl::setCurrentItem");
    ASSERT_X(m_filmStrip->rowOfItem(m_currentItem), "Index is out of range");
    m_filmStrip->setCurrentItem(m_currentItem);
}

void ProcessingPreview::setPreviewInterface(IPreviewInterface* previewInterface)
{
    m_previewInterface = previewInterface;
}

void ProcessingPreview::setModulesState(int state)
{
    // The new state is recorded even if the page is hidden and returns early below. Nothing more
    // is needed then, as updateForSelectedImages() restores the optics panel at the next opening.
    const bool hasChanged = std::exchange(m_modulesState, state) != state;
    {
        const QScopedValueRollback filling(m_fillingPanels, true);
        m_panels->optics->setModulesState(state);
    }
    if (!isVisible() || !m_currentItem)
        return;

    // Modules that were fetched from this page are for all photographs, not only for the one on show.
    if (hasChanged) {
        const auto adopt = [shown = readProcessingConfig()](ProcessingConfig& config) {
            config.useOpticalModule = shown.useOpticalModule;
            config.opticalCorrections = shown.opticalCorrections;
        };
        adopt(m_openingConfig);
        // The stored settings take over the two optics fields and nothing else. With A and B in
        // m_history and C on show, all three end up with the optics of C, while A and B keep their
        // own method and output values.
        std::ranges::for_each(m_history, adopt);
    }
    previewItem(m_currentItem);
}

void ProcessingPreview::onAutoUpdateProcessingPreviewSettingChanged()
{
    m_preview->applyAutoUpdateSetting();
    m_bottomBar->hideUpdateControls();
}

// The dictionary is made from the panels, not from the item, so a caller must have put the
// photograph's settings there first. It is handed over last, when the picture already has its
// item.
void ProcessingPreview::previewItem(const CAbstractFileItemPtr& item)
{
    m_preview->setCurrentFileItem(item);
    m_bottomBar->setFileItem(item);
    m_panels->renaming->setReferenceFile(item->sourcePath());
    m_preview->setProcessingDictionary(makePreviewDictionary());
}

Arvo::Dictionary ProcessingPreview::makePreviewDictionary() const
{
    // Only JPEG takes Lumivo; the other formats look alike.
    const ProcessingConfig config = readProcessingConfig();
    // No chosen format counts as JPEG. With TIFF and JPEG both chosen the preview is made for
    // JPEG, with TIFF alone for TIFF.
    const bool isJpeg = config.outputFormats.isEmpty() || config.outputFormats.contains(Arvo::ExportType::Jpeg);
    return makeCorrectionDictionary(config, isJpeg ? Arvo::ExportType::Jpeg : Arvo::ExportType::Tiff, false, true);
}

void ProcessingPreview::onValueChanged()
{
    if (m_fillingPanels)
        return;
    m_preview->markPreviewsNotUpdated();
    // Hidden before the dictionary is handed over, because a render that starts from it may ask
    // for the controls again through needToStartPreviewProcessing.
    m_bottomBar->hideUpdateControls();
    m_preview->setProcessingDictionary(makePreviewDictionary());
}

// Passes the method on to the caption, the renaming panel and the estimates. The picture gets its
// dictionary elsewhere, from onValueChanged() or previewItem().
void ProcessingPreview::onProcessingTypeChanged()
{
    const ProcessingOptions method = m_panels->method->processingType();
    m_preview->setProcessedImageTypeText(processingOptionToString(method));
    m_panels->renaming->onProcessingTypeChanged(method);
    updateEstimates();
}

void ProcessingPreview::onPreviewModeToggled(bool checked)
{
    if (checked)
        m_preview->showSplitView();
    else
        m_preview->showSingleView();
}

// With selRegClicked the click concerns the selection alone, and the photograph on show stays. A
// plain click on the current photograph does nothing, so its settings in the panels are left as
// they are.
void ProcessingPreview::onFilmStripItemClicked(const CAbstractFileItemPtr& item, bool selRegClicked)
{
    ASSERT_X_RETURN(m_filmStrip->rowOfItem(item),
                    "FilmStrip item index could not be less then allocated space for history");
    if (selRegClicked) {
        invertSelectionIfNeeded(item);
    } else if (item != m_currentItem) {
        const ProcessingConfig config = configOf(item);
        // Has to run while m_currentItem is still the photograph whose settings the panels hold.
        // After that the new settings go into the panels, and only then does previewItem() read
        // them.
        storeCurrentConfig();
        m_currentItem = item;
        applyProcessingConfig(config);
        previewItem(item);
    }
}

void ProcessingPreview::onCloseRequested()
{
    saveSettings();
    emit requestClose();
}

CAbstractFileItemPtr ProcessingPreview::getFirstSelectedItem() const
{
    LOG_FUNCTION_NAME("ProcessingPreview::Impl::getFirstSelectedItem");
    const FileItemList items = selectedItems();
    ASSERT_X_RETURN_VALUE(!items.isEmpty(), m_filmStrip->firstItem(), "No selected items, first item will be used");
    return items.first();
}

FileItemList ProcessingPreview::selectedItems() const
{
    return m_previewInterface ? m_previewInterface->selectedItems() : FileItemList();
}

void ProcessingPreview::invertSelectionIfNeeded(const CAbstractFileItemPtr& item)
{
    LOG_FUNCTION_NAME("ProcessingPreview::Impl::invertSelectionIfNeeded");
    ASSERT_X_RETURN(m_previewInterface, "Processing preview is not initialized");
    const QModelIndex index = m_previewInterface->indexForItem(item);
    // When the selection cannot change, or select() reports that it did not, the strip, the
    // estimates and the counts are left alone.
    if (!m_previewInterface->isSelectionChangeable(index)
        || !m_previewInterface->select(!m_previewInterface->isSelected(index), index))
        return;
    m_filmStrip->syncSelection();
    updateEstimates();
    updateSelectionCount();
}

void ProcessingPreview::followSelection()
{
    // Taken before the early returns, so that the order from one removal cannot serve a later one:
    // rememberStripOrder() does not overwrite a list that is still filled.
    const FileItemList stripBefore = std::exchange(m_stripBeforeRemoval, {});
    if (!isVisible() || !m_previewInterface)
        return;
    if (m_currentItem && !m_filmStrip->rowOfItem(m_currentItem)) {
        replaceRemovedCurrentItem(stripBefore);
        // With an empty strip the call above asks for the page to be closed. If that has hidden
        // it, there is nothing left to bring up to date.
        if (!isVisible())
            return;
    }
    m_filmStrip->syncSelection();
    updateEstimates();
    updateSelectionCount();
}

void ProcessingPreview::followInsertedRows()
{
    m_afterInsertedRows.request();
}

void ProcessingPreview::updateSelectionCount()
{
    using Provider = CFileDataSelectionInfoProvider;
    const auto* controller = dynamic_cast<const IFileDataModelControllerInterface*>(m_previewInterface);
    const qsizetype processable =
        Provider::selectionInfo(controller, Provider::kProcessingRequest).value(Provider::eitProcessable).items.size();
    m_bottomBar->setSelectionCount(int(processable), m_previewInterface ? m_previewInterface->itemCount() : 0);
    // With no processable item both buttons are off, even if photographs are selected.
    m_addToQueue->setEnabled(processable > 0);
    m_processNow->setEnabled(processable > 0);
}

FileItemList ProcessingPreview::stripItems() const
{
    FileItemList items;
    const int rows = m_filmStripModel ? m_filmStripModel->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        items.append(CFileDataModelUtils::itemFromIndex(m_filmStripModel->index(row, 0)));
    return items;
}

// Taken before the first row of a removal goes: the rows may go one by one, or all at once with a reset.
void ProcessingPreview::rememberStripOrder()
{
    // Rows that go one by one are announced one by one. If B and then C leave the strip A B C D,
    // the second call finds the list filled and keeps A B C D instead of A C D.
    if (isVisible() && m_stripBeforeRemoval.isEmpty())
        m_stripBeforeRemoval = stripItems();
}

// The photograph that was after the removed one takes its place, else the one before it. With none left there is
// nothing to preview, and the page closes as its close button does.
void ProcessingPreview::replaceRemovedCurrentItem(const FileItemList& stripBefore)
{
    const FileItemList strip = stripItems();
    if (strip.isEmpty())
        return onCloseRequested();

    const QSet<CAbstractFileItemPtr> remaining(strip.begin(), strip.end());
    const qsizetype removedAt = stripBefore.indexOf(m_currentItem);
    CAbstractFileItemPtr next;
    if (removedAt >= 0) {
        // Take A B C D E with C on show. If B, C and D are removed, the search starts at D and
        // finds E. If C, D and E are removed, it finds nothing and turns back: a reverse iterator
        // made from the place of C reads the element before it, which is B.
        const auto after = stripBefore.begin() + removedAt + 1;
        const auto isLeft = [&remaining](const CAbstractFileItemPtr& item) { return remaining.contains(item); };
        if (const auto found = std::find_if(after, stripBefore.end(), isLeft); found != stripBefore.end())
            next = *found;
        else if (const auto back = std::find_if(std::make_reverse_iterator(after - 1), stripBefore.rend(), isLeft);
                 back != stripBefore.rend())
            next = *back;
    }
    // Also the way out when no order was remembered or the photograph was not in it, as indexOf()
    // then gives -1 and the search is skipped.
    if (!next)
        next = strip.first();

    // The settings of the removed photograph are dropped. For the same reason the panels are not
    // stored first, as they are after a click in the strip.
    m_history.remove(m_currentItem->key());
    const ProcessingConfig config = configOf(next);
    m_currentItem = next;
    showCurrentItemInFilmStrip();
    applyProcessingConfig(config);
    previewItem(next);
}
