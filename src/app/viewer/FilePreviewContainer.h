#pragma once

#include "app/browser/ControllerInterfaces.h"

#include <QPersistentModelIndex>
#include <QTimer>
#include <QWidget>

class CFilePreviewWidget;
class CFilePreviewsLayout;
class CFilmStripWidget;
class CNextPrevButton;
class CPreviewGestureManager;
class FilmStripToggle;
class IProcessingRun;
class QLabel;
class ViewerBottomPanel;
class ViewerComparison;

namespace ARVO_Brisav4 {
class CIconTextButton;
class ZoomPainter;
} // namespace ARVO_Brisav4

/// The photo viewer: one photo of the lightbox at full size, with zoom, comparison with its original and a film strip.
///
/// It is open from a successful prepare() until returnToFB(), and asks its owner to show and hide it. Every index is
/// one of the file controller's view model. GUI thread only.
class FilePreviewContainer : public QWidget
{
    Q_OBJECT

public:
    explicit FilePreviewContainer(QWidget* parent = nullptr);
    ~FilePreviewContainer() override;

    /// Borrowed; may be null.
    void setFileController(IFileDataModelControllerInterface* controller);
    /// Borrowed; may be null. No context menu opens while it processes.
    void setProcessingRun(const IProcessingRun* run) { m_processingRun = run; }

    /// Opens the viewer on a photo, or moves it there. False, and nothing changes, when the photo has no file left.
    bool prepare(const QModelIndex& index, IPreviewInterface::PreviewTrigger trigger, bool bForceSplitMode);

    /// Invalid while the viewer is closed.
    QModelIndex currentIndex() const;
    CFilmStripWidget* filmStrip() const { return m_filmStrip; }
    /// The owner keeps its text up to date.
    QLabel* selectionLabel() const;
    CFilePreviewWidget* previousPage() const;
    CFilePreviewWidget* currentPage() const;
    CFilePreviewWidget* nextPage() const;

public slots:
    void returnToFB();
    /// To be called after photos were removed: moves on to a neighbour if the shown one is gone, or closes.
    void invalidate();
    void onCanRequestHiRes();

signals:
    void requestShow();
    void requestClose();
    void prevNextButtonsStayHidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Direction { Previous, Next };

    void createPages();
    void createOverlays();
    void createShortcuts();
    void connectPanel();
    void connectCurrentPage();
    void disconnectCurrentPage();
    void onCurrentPreviewZoomChanged(bool bShowInZoomPainter);
    void onHandleSplitterHandlePress(bool bPress);
    void setFilmStripFolded(bool folded);
    void placeOverlays();

    // FilePreviewNavigation.cpp
    void setUpNavigation();
    QModelIndex neighbourOf(const QModelIndex& index, Direction direction) const;
    /// Where turning the page leads.
    QModelIndex reachableNeighbourOf(const QModelIndex& index, Direction direction) const;
    void setPagesSourceIndex(const QModelIndex& index);
    bool switchTo(Direction direction);
    void swapCurrentTo(Direction direction);
    void checkNavigationButtons();
    void checkNavigationButtonsAsync();
    void onQBrowserDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    bool canSwipe() const;
    void onSwipe(Direction direction);
    void onPotentialSwipe(double dx);
    void onPan(int dx, int dy);
    void onPinch(double factor);
    void processDelete(Direction direction);

    // FilePreviewSelection.cpp
    void setUpSelection();
    bool isSelectable(const QModelIndex& index) const;
    bool select(bool select, const QModelIndex& index);
    void updateSelectionFrames();
    void setSelectionForCurrentItem(bool selected);
    void invertSelectionByMouseClick();
    void onFilmStripItemClicked(const CAbstractFileItemPtr& item, bool selRegClicked);
    void onCurrentPreviewMouseButtonPress(Qt::MouseButtons buttons, bool bPress);
    void onCurrentPreviewMouseButtonDblClick(Qt::MouseButton button);
    void showContextMenu();

    QWidget* m_previewContainer;
    CFilmStripWidget* m_filmStrip;
    ViewerBottomPanel* m_panel;
    CPreviewGestureManager* m_gestures;
    CFilePreviewsLayout* m_pages = nullptr;
    ViewerComparison* m_comparison = nullptr;
    CNextPrevButton* m_prevButton = nullptr;
    CNextPrevButton* m_nextButton = nullptr;
    ARVO_Brisav4::CIconTextButton* m_closeButton = nullptr;
    FilmStripToggle* m_filmStripToggle = nullptr;
    ARVO_Brisav4::ZoomPainter* m_zoomPainter = nullptr;

    IFileDataModelControllerInterface* m_controller = nullptr;
    const IProcessingRun* m_processingRun = nullptr;

    // What is left of the shown photo once its row is gone: the item with its buddy, and its date.
    FileItemList m_currentItems;
    qint64 m_shownTime = 0;
    bool m_switching = false;

    QTimer m_navigationCheckTimer;
    /// A click selects only when no second one follows.
    QTimer m_selectionTimer;
};
