/*
 * Builds a tree of menus from the flat list of catalogue entries and keeps an entry's kind and
 * path on its action, where the static readers find them. A choice leaves through one signal,
 * entryChosen. Plain entries reach it by QMenu::triggered; a set with a sub-menu reaches it by
 * submenuClicked, because an action with a menu opens that menu instead of being triggered.
 */
#include "app/panels/CollectionMenu.h"

#include "app/panels/CollectionFile.h"
#include "app/panels/PanelParts.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr char kMenuName[] = "presetMenu";
/// An entry's text is made for display; this property keeps the names as the catalogue has them.
constexpr char kPathProperty[] = "path";

QAction* addEntry(QMenu* menu, const QStringList& path, SpecialActionItemId kind)
{
    QAction* entry = menu->addAction(withoutMnemonics(path.last().simplified()));
    entry->setData(static_cast<int>(kind));
    entry->setProperty(kPathProperty, path);
    return entry;
}

} // namespace

void CustomCollectionSubMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // A release over none of this sub-menu's entries belongs to a click elsewhere, such as the one
    // on the set that opened it.
    if (event->button() == Qt::LeftButton && !actionAt(event->position().toPoint()))
        emit submenuClicked(this);
    QMenu::mouseReleaseEvent(event);
}

CollectionMenu::CollectionMenu(const CollectionFile& file, QWidget* parent)
    : QMenu(parent)
{
    using enum SpecialActionItemId;
    setObjectName(kMenuName);
    m_initialEntry = addEntry(this, {QCoreApplication::translate("CollectionWidget", "At the root level")}, RootLevel);
    addSeparator();
    if (file.hasCurrentCollection)
        m_initialEntry =
            addEntry(this, {QCoreApplication::translate("CollectionWidget", "Current collection")}, CurrentCollection);

    QList<QMenu*> menus{this};
    QStringList path;
    for (const CatalogueEntry& entry : file.entries) {
        // An entry whose depth equals the number of open menus is the first child of the entry
        // added last, which gets its sub-menu only now. Depths 0, 1, 0 leave 1, 2, 1 menus open. A
        // depth that skipped a level would make the resize below add null menus.
        if (entry.depth == menus.size())
            menus.append(addSubMenu(menus.last()->actions().constLast()));
        menus.resize(entry.depth + 1);
        path.resize(entry.depth);
        addEntry(menus.last(), path << entry.name, entry.isSet ? CollectionSet : Collection);
    }
    connect(this, &QMenu::triggered, this, &CollectionMenu::entryChosen);
}

QAction* CollectionMenu::findEntry(const QStringList& path) const
{
    QAction* found = m_initialEntry;
    QList<QAction*> level = actions();
    for (const QString& name : path) {
        const auto match =
            std::ranges::find_if(level, [&name](const QAction* entry) { return actionPath(entry).endsWith(name); });
        // The search stays on the same level: for the path A, B, C without B, it looks for C among
        // the children of A.
        if (match == level.end())
            continue;
        found = *match;
        if (found->menu())
            level = found->menu()->actions();
    }
    return found;
}

SpecialActionItemId CollectionMenu::kindOf(const QAction* entry)
{
    return static_cast<SpecialActionItemId>(entry->data().toInt());
}

QStringList CollectionMenu::actionPath(const QAction* entry)
{
    return entry->property(kPathProperty).toStringList();
}

QMenu* CollectionMenu::addSubMenu(QAction* entry)
{
    auto* subMenu = new CustomCollectionSubMenu(this);
    subMenu->setObjectName(kMenuName);
    entry->setMenu(subMenu);
    connect(subMenu, &CustomCollectionSubMenu::submenuClicked, this, [this, entry] {
        // The whole menu closes before the listeners hear of the choice.
        close();
        emit entryChosen(entry);
    });
    return subMenu;
}
