#pragma once

#include "app/browser/PebbloDelegate.h"

#include <QIcon>

/// Paints a film strip's cell: dimmed unless it is hovered or current, with the selection mark in its corner.
class CFilmStripViewDelegate : public CPebbloDelegate
{
public:
    using CPebbloDelegate::CPebbloDelegate;

    /// Where a click selects the photo instead of showing it.
    static QRect selectionSquare(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// The strip shows no tool tips.
    bool helpEvent(QHelpEvent*, QAbstractItemView*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }

private:
    void paintThumbnail(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                        bool current) const;
    void paintSelectionMark(QPainter* painter, const QStyleOptionViewItem& option, const QAbstractItemView* view) const;

    const QIcon m_loadingIcon{":/icons/FilePreview/loading.svg"};
    const QIcon m_errorIcon{":/icons/FilePreview/filmstrip_error.svg"};
    const QIcon m_focusedHoverIcon{":/icons/FilePreview/filmstrip_focused_hover.svg"};
    const QIcon m_selectHoverIcon{":/icons/FilePreview/filmstrip_select_hover.svg"};
    const QIcon m_selectedIcon{":/icons/FilePreview/filmstrip_selected.svg"};
};
