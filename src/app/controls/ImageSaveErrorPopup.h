#pragma once

#include "app/controls/ErrorCollection.h"

#include <QMap>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

/// The files of one cause in the balloon below: one painted row each (error icon and name, elided in the middle, the
/// whole name as tool tip), so that a list of any length costs one widget. GUI thread only.
class CErrorFileList : public QWidget
{
    Q_OBJECT

public:
    explicit CErrorFileList(QWidget* parent);

    const QStringList& files() const { return m_files; }
    void append(const QStringList& files);

    int rowHeight() const;
    /// The row under the point, or -1 between rows.
    int rowAt(const QPoint& point) const;
    QRect nameRect(int row) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_files;
    QSvgRenderer m_icon;
};

/// A balloon that lists the failed saves by their cause, and goes on listing those that arrive. GUI thread only.
class CImageSaveErrorPopup : public QWidget
{
    Q_OBJECT

public:
    /// The arrow points at the middle of the top of anchorArea, in global coordinates, or where the screen has too
    /// little room above it for the list and more below, at the middle of its bottom. The balloon stays on the
    /// anchor's screen.
    CImageSaveErrorPopup(const ErrorCollection* errors, const QRect& anchorArea, const QWidget* anchor);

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
        CErrorFileList* files = nullptr;
    };

    QWidget* createHeader();
    Group createGroup();
    void addErrors(ImageSaveResult error, const QStringList& files);
    void addError(ImageSaveResult error, const ErrorFile& file);
    int wantedHeight() const;
    void moveToPointerPoint();

    /// Where the arrow's tip goes above the anchor, and below it.
    const QPoint m_tipAbove;
    const QPoint m_tipBelow;
    const QRect m_screen;
    /// Chosen when the balloon is first placed, so that it does not jump as errors come.
    std::optional<bool> m_opensBelow;
    QWidget* m_header;
    QScrollArea* m_scrollArea;
    QVBoxLayout* m_groupsLayout;
    QMap<ImageSaveResult, Group> m_groups;
    QTimer m_relayoutTimer;
};

/// Opens the list above the anchor, or below it, and returns when it has been closed. False when a list is open
/// already.
bool showImageSaveErrorPopup(QWidget* anchor, const ErrorCollection* errors);

/// Returns when no list is open.
void waitForImageSaveErrorPopup();
