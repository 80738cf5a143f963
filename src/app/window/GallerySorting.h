#pragma once

#include "app/browser/BrowserTypes.h"

#include <QObject>

class CFileDataModelController;
class QMenu;
class QPushButton;

/// The sort button of the lightbox, with its menu. The choice is kept in the settings. GUI thread only.
///
/// Every click on an entry reverses the order, also one that changes the key.
class GallerySorting : public QObject
{
    Q_OBJECT

public:
    GallerySorting(QPushButton& button, CFileDataModelController& lightbox);

    void retranslate();

private:
    void sortBy(Utils::ImageSortingMode mode, bool descending);

    CFileDataModelController& m_lightbox;
    QMenu* const m_menu;
};
