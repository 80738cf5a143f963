#pragma once

#include "app/photos/AbstractFileItem.h"

#include <QModelIndex>
#include <QWidget>

#include <optional>

class CFilmStripView;
class ISelectionInterface;

/// The row of thumbnails under a large picture. It frames the photo that its owner shows and marks those that are
/// selected in the lightbox. Model and selection source are borrowed. GUI thread only.
class CFilmStripWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 72;

    explicit CFilmStripWidget(QWidget* parent = nullptr);

    /// Either may be null.
    void setModel(QAbstractItemModel* model, const ISelectionInterface* selectionSource);

    /// Frames the item and brings it into view with its neighbours. Does nothing for an item that is not in the strip.
    void setCurrentItem(const CAbstractFileItemPtr& item);
    /// The framed thumbnail.
    QModelIndex getSelectedItemIndex() const;
    /// Nothing for an item that is not in the strip.
    std::optional<int> rowOfItem(const CAbstractFileItemPtr& item) const;
    /// Null for an empty strip.
    CAbstractFileItemPtr firstItem() const;

    /// Centres the thumbnails while they do not fill the strip.
    Q_INVOKABLE void centerView();

public slots:
    /// Copies the lightbox's selection. A hidden strip does so when it is shown.
    void syncSelection();
    void setIsShowContextMenu(bool isShowContextMenu) { m_showContextMenu = isShowContextMenu; }

signals:
    /// `selRegClicked`: the click hit the selection square, and the frame has not moved.
    void itemClicked(const CAbstractFileItemPtr& item, bool selRegClicked);
    void copyAllProcessingSettings(const QModelIndex& index);
    void pasteAllProcessingSettings(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onItemClicked(const QModelIndex& index, bool selRegClicked);
    void onCustomContextMenuRequested(const QPoint& position);
    int rowCount() const;
    QModelIndex indexOfRow(int row) const;

    CFilmStripView* m_view;
    const ISelectionInterface* m_selectionSource = nullptr;
    // A cell asks for its thumbnail when it is painted, and what the model may load changes: a rendering waits out
    // the pause after each burst of embedded previews, so a photograph without one is asked for again then.
    QMetaObject::Connection m_permissionsConnection;
    bool m_showContextMenu = false;
};
