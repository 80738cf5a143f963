#pragma once

#include "app/optics/CafItem.h"

#include <QFileInfo>
#include <QList>
#include <QWidget>

class QLabel;
class QListWidget;

/// The choices for one group of images, of which exactly one is checked: at first the one in use, else the first.
class CafListWidget : public QWidget
{
    Q_OBJECT

public:
    /// Neither list is empty. The items stay the caller's.
    CafListWidget(QList<CCafItem*> items, QList<QFileInfo> files, QWidget* parent = nullptr);

    const QList<CCafItem*>& items() const { return m_items; }
    CCafItem* checkedCaf() const { return m_checkedCaf; }
    void setCheckedCaf(CCafItem* item);

signals:
    void checkedCafChanged(CCafItem* checkedCaf);
    void checkedCafStateChanged(CCafItem::ModuleState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void updateCaption();
    void onItemChecked(CCafItem* item);
    void onCafStateChanged(CCafItem::ModuleState state);

    QList<CCafItem*> m_items;
    QList<QFileInfo> m_files;
    CCafItem* m_checkedCaf = nullptr;
    QLabel* m_captionLabel;
    QListWidget* m_listWidget;
};
