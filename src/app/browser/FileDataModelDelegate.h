#pragma once

#include "app/browser/PebbloDelegate.h"

#include <QFont>
#include <QIcon>

/// Paints the header rows and photo cells of the lightbox, and gives the tips of their icons.
class CFileDataModelDelegate : public CPebbloDelegate
{
    Q_OBJECT

public:
    explicit CFileDataModelDelegate(QObject* parent = nullptr);

    static QRect enlargeButtonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    /// Of the status icon; empty when it has none.
    virtual QString toolTip(const QModelIndex& index) const;
    virtual QIcon processingStatusIcon(int status, bool hasOutput) const;

private:
    void drawHeader(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void drawFoldIndicator(QPainter* painter, const QRect& box, const QPoint& cursor, const QModelIndex& index) const;
    /// Answers where the picture is; an empty rectangle without one.
    QRect drawThumbnail(QPainter* painter, const QModelIndex& index, const QStyleOptionViewItem& option) const;
    void drawUnavailableIcon(QPainter* painter, const QRect& area, const QStyleOptionViewItem& option) const;
    void drawStatusIcon(QPainter* painter, const QRect& rect, const QModelIndex& index) const;
    void drawImageName(QPainter* painter, const QModelIndex& index, const QRect& cell, const QRect& thumbnail) const;
    void drawEnlargeIcon(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QFont m_font;
    QIcon m_enlargeIcon;
    QIcon m_unavailableIcon;
    QIcon m_foldedIcon;
    QIcon m_unfoldedIcon;
    QIcon m_processedIcon;
    QIcon m_queuedIcon;
};

/// The delegate of the local-drive lightbox.
class CLocalDriveModelDelegate : public CFileDataModelDelegate
{
public:
    using CFileDataModelDelegate::CFileDataModelDelegate;
};
