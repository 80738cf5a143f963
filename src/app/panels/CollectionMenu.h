#pragma once

#include <QMenu>

struct CollectionFile;

/// What an entry of the collections menu stands for. It is the entry's data.
enum class SpecialActionItemId { RootLevel = 1, CurrentCollection = 2, CollectionSet = 3, Collection = 4 };

/// The sub-menu of a collection set. A click that opens it chooses the set itself.
class CustomCollectionSubMenu : public QMenu
{
    Q_OBJECT

public:
    using QMenu::QMenu;

signals:
    void submenuClicked(QMenu* subMenu);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// Lightroom's catalogue as a menu, after "At the root level" and "Current collection".
class CollectionMenu : public QMenu
{
    Q_OBJECT

public:
    CollectionMenu(const CollectionFile& file, QWidget* parent);

    /// The current collection if there is one, else the root level.
    QAction* initialEntry() const { return m_initialEntry; }

    /// The deepest entry that the names lead to, passing over those that are gone; else the initial entry.
    QAction* findEntry(const QStringList& path) const;

    static SpecialActionItemId kindOf(const QAction* entry);
    /// The names of the sets around the entry, outermost first, and its own.
    static QStringList actionPath(const QAction* entry);

signals:
    void entryChosen(QAction* entry);

private:
    QMenu* addSubMenu(QAction* entry);

    QAction* m_initialEntry = nullptr;
};
