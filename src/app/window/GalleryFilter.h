#pragma once

#include "app/browser/BrowserTypes.h"

#include <QMenu>

class CLocalDriveController;
class QPushButton;

/// A menu whose entries have both an icon and, before it, a check mark.
class CCustomFilterMenu : public QMenu
{
    Q_OBJECT

public:
    using QMenu::QMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The filter button of the lightbox, with its menu. Every start begins unfiltered. GUI thread only.
class GalleryFilter : public QObject
{
    Q_OBJECT

public:
    GalleryFilter(QPushButton& button, CLocalDriveController& lightbox);

    void clearFilter();
    void retranslate();

signals:
    void filterChanged();

private:
    void createFilterMenu();
    void onFilterActionToggled();
    void setFilter(QueueBrowser::FilterTypes filter);
    void updateFilterButtonEnabled();
    void onFilteredFilesImported();

    QPushButton& m_button;
    CLocalDriveController& m_lightbox;
    CCustomFilterMenu* const m_menu;
};
