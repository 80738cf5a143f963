/*
 * Sorts the lightbox by the entry clicked in the button's menu and remembers the choice. The
 * constructor restores the saved mode and order through sortBy(), the same path that a click
 * takes, so the model, the settings and the arrow in the menu change together.
 */
#include "app/window/GallerySorting.h"

#include "app/browser/FileDataModelController.h"
#include "app/window/QueueBrowserWindow.h"
#include "utils/core/Settings.h"
#include "utils/widgets/WidgetUtils.h"

#include <QMenu>
#include <QPushButton>

#include <algorithm>

using namespace ARVO_Brisav4;
using Utils::ImageSortingMode;

namespace {

constexpr char kModeKey[] = "ImageSortingType";
/// 0 ascending, 1 descending.
constexpr char kOrderKey[] = "ImageSortingOrder";

struct Entry
{
    ImageSortingMode mode;
    const char* objectName;
    const char* text;
};

constexpr Entry kEntries[] = {
    {ImageSortingMode::Iso, "isoAction", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "ISO")},
    {ImageSortingMode::Date, "dateAction", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Date")},
    {ImageSortingMode::Name, "nameAction", QT_TRANSLATE_NOOP("CQueueBrowserWindow", "Name")},
};

ImageSortingMode savedMode()
{
    // A missing or unreadable setting converts to 0, which could pass for a mode. The flag keeps
    // it apart, and such a value, like a number that no entry has, gives Date.
    bool isNumber = false;
    const auto mode = static_cast<ImageSortingMode>(CSettings().value(kModeKey).toInt(&isNumber));
    const bool isKnown = isNumber && std::ranges::find(kEntries, mode, &Entry::mode) != std::end(kEntries);
    return isKnown ? mode : ImageSortingMode::Date;
}

} // namespace

GallerySorting::GallerySorting(QPushButton& button, CFileDataModelController& lightbox)
    : m_lightbox(lightbox)
    , m_menu(createNamed<QMenu>("sortButtonMenu", button.window()))
{
    for (const Entry& entry : kEntries) {
        QAction* action = m_menu->addAction(QString());
        action->setObjectName(entry.objectName);
        // The order is read at the time of the click. From Date ascending, a click on Name gives
        // Name descending, and a second one Name ascending.
        connect(action, &QAction::triggered, this,
                [this, mode = entry.mode] { sortBy(mode, !m_lightbox.isSortDescending()); });
    }
    button.setMenu(m_menu);
    // The entries were added without a text and get it here.
    retranslate();
    sortBy(savedMode(), CSettings().value(kOrderKey, 0).toInt() != 0);
}

void GallerySorting::retranslate()
{
    for (const Entry& entry : kEntries)
        m_menu->findChild<QAction*>(entry.objectName)->setText(CQueueBrowserWindow::tr(entry.text));
}

void GallerySorting::sortBy(ImageSortingMode mode, bool descending)
{
    m_lightbox.applyImageSorting(mode, descending);
    CSettings settings;
    // Also written at the start, so an unknown saved mode is replaced by the one in use.
    settings.setValue(kModeKey, static_cast<int>(mode));
    settings.setValue(kOrderKey, descending ? 1 : 0);

    const QIcon arrow(descending ? ":/icons/localDiskToolBar/arrow_down.svg" : ":/icons/localDiskToolBar/arrow_up.svg");
    // The other entries get an empty icon, which removes the arrow from the one sorted by before.
    for (const Entry& entry : kEntries)
        m_menu->findChild<QAction*>(entry.objectName)->setIcon(entry.mode == mode ? arrow : QIcon());
}
