/*
 * Turns the ticked entries of the filter button's menu into one set of flags for the lightbox.
 * Each tick goes through onFilterActionToggled(), which reads all entries afresh, and setFilter()
 * then applies the set, marks the button and emits filterChanged(). The button is enabled as long
 * as the unfiltered model has rows.
 */
#include "app/window/GalleryFilter.h"

#include "app/browser/LocalDriveController.h"
#include "app/photos/FileDataModel.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/BuildInfo.h"
#include "utils/widgets/MessageBox.h"
#include "utils/widgets/WidgetUtils.h"

#include <QPainter>
#include <QPushButton>

using namespace ARVO_Brisav4;
using QueueBrowser::FilterTypes;

namespace {

constexpr char kHiddenImportNoticeKey[] = "showImagesImportingWarningDialogAgain";
// Relative to the top left corner of an entry: one that begins at (0, 30) gets its mark at (5,
// 35).
constexpr QRect kCheckMark(5, 5, 16, 16);

// One entry of the menu. The object name is also the key by which retranslate() finds the action,
// so it must be unique within the menu. The text is stored untranslated, and its context must
// match the class whose tr() is used there.
struct Kind
{
    QueueBrowser::FilterType flag;
    const char* objectName;
    const char* text;
    const char* icon;
};

constexpr Kind kKinds[] = {
    {QueueBrowser::Unprocessed, "unprocessedAction", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Unprocessed"),
     ":/icons/buttons/filter/unprocessed.svg"},
    {QueueBrowser::AwaitingProcessing, "pendingAction", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Awaiting processing"),
     ":/icons/buttons/filter/pending.svg"},
    {QueueBrowser::Processed, "processedAction", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Processed"),
     ":/icons/buttons/filter/processed.svg"},
};

} // namespace

void CCustomFilterMenu::paintEvent(QPaintEvent* event)
{
    // The menu paints first, since the marks would otherwise end up beneath its entries.
    QMenu::paintEvent(event);
    QPainter painter(this);
    const QIcon mark(":/icons/buttons/filter/menu-check-indicator.svg");
    for (QAction* action : actions()) {
        if (action->isChecked())
            mark.paint(&painter, kCheckMark.translated(actionGeometry(action).topLeft()));
    }
}

// The button must already be in its window, which becomes the parent of the menu.
// QPushButton::setMenu() does not take ownership.
GalleryFilter::GalleryFilter(QPushButton& button, CLocalDriveController& lightbox)
    : m_button(button)
    , m_lightbox(lightbox)
    , m_menu(createNamed<CCustomFilterMenu>("filterButtonMenu", button.window()))
{
    createFilterMenu();
    button.setMenu(m_menu);

    // The unfiltered model: a filter that hides everything must stay within reach.
    const CFileDataModel* photos = lightbox.fileModel();
    connect(photos, &QAbstractItemModel::rowsInserted, this, &GalleryFilter::updateFilterButtonEnabled);
    connect(photos, &QAbstractItemModel::rowsRemoved, this, &GalleryFilter::updateFilterButtonEnabled);
    connect(photos, &QAbstractItemModel::modelReset, this, &GalleryFilter::updateFilterButtonEnabled);
    connect(&lightbox, &CLocalDriveController::sigFilteredFilesImported, this, &GalleryFilter::onFilteredFilesImported);
    updateFilterButtonEnabled();
}

void GalleryFilter::createFilterMenu()
{
    for (const Kind& kind : kKinds) {
        QAction* action = m_menu->addAction(QIcon(kind.icon), {});
        action->setObjectName(kind.objectName);
        action->setCheckable(true);
        // Stored as FilterTypes and not as the single flag, because onFilterActionToggled() reads
        // that very type back.
        action->setData(QVariant::fromValue(FilterTypes(kind.flag)));
        // toggled also follows setChecked(), which is how clearFilter() takes effect without
        // calling setFilter().
        connect(action, &QAction::toggled, this, &GalleryFilter::onFilterActionToggled);
    }
    retranslate();
}

void GalleryFilter::retranslate()
{
    for (const Kind& kind : kKinds)
        m_menu->findChild<QAction*>(kind.objectName)->setText(CQueueBrowserWindow::tr(kind.text));
}

void GalleryFilter::clearFilter()
{
    for (QAction* action : m_menu->actions())
        action->setChecked(false);
}

void GalleryFilter::onFilterActionToggled()
{
    // With no entry ticked the set stays empty, which stands for no filter.
    FilterTypes filter;
    for (const QAction* action : m_menu->actions()) {
        if (action->isChecked())
            filter |= action->data().value<FilterTypes>();
    }
    setFilter(filter);
}

void GalleryFilter::setFilter(FilterTypes filter)
{
    m_lightbox.setFilter(filter);
    m_button.setProperty("filterActive", filter != FilterTypes());
    // A style sheet does not follow a changed property by itself, so the button has to be polished
    // again.
    repolish(&m_button);
    emit filterChanged();
}

void GalleryFilter::updateFilterButtonEnabled()
{
    m_button.setEnabled(m_lightbox.fileModel()->rowCount() > 0);
}

void GalleryFilter::onFilteredFilesImported()
{
    // The key ends in the build's version, so a choice kept under it does not carry over to
    // another version.
    CMessageBox::showMessageBoxWithDontShowCheckbox(
        m_button.window(),
        CQueueBrowserWindow::tr(
            "You're importing a picture that <span style=\" font: 15px RobotoBold;\">will not be visible</span> due to "
            "the filter applied to the gallery.<br>You can edit this filters in the command bar"),
        ":/icons/messagebox/info_light_icon.svg", kHiddenImportNoticeKey + BuildInfo::version(), false);
}
