#pragma once

#include "app/controls/ErrorCollection.h"

#include <QMap>
#include <QTimer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

/// A balloon that lists the failed saves by their cause, and goes on listing those that arrive. GUI thread only.
class CImageSaveErrorPopup : public QWidget
{
    Q_OBJECT

public:
    /// The arrow points at pointerPoint, in global coordinates; the balloon stays on the anchor's screen.
    CImageSaveErrorPopup(const ErrorCollection* errors, const QPoint& pointerPoint, const QWidget* anchor);

    QString getErrorTitleMessage(ImageSaveResult error) const;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Group
    {
        QLabel* title = nullptr;
        QVBoxLayout* rows = nullptr;
        int fileCount = 0;
    };

    QWidget* createHeader();
    Group createGroup();
    void addError(ImageSaveResult error, const ErrorFile& file);
    int wantedHeight() const;
    void moveToPointerPoint();

    const QPoint m_pointerPoint;
    const QRect m_screen;
    QWidget* m_header;
    QScrollArea* m_scrollArea;
    QVBoxLayout* m_groupsLayout;
    QMap<ImageSaveResult, Group> m_groups;
    QTimer m_relayoutTimer;
};

/// Opens the list above the anchor and returns when it has been closed. False when a list is open already.
bool showImageSaveErrorPopup(QWidget* anchor, const ErrorCollection* errors);

/// Returns when no list is open.
void waitForImageSaveErrorPopup();
