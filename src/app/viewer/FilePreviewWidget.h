#pragma once

#include "app/viewer/BeforeAfterDescriptionsHolder.h"
#include "app/viewer/PreviewRender.h"
#include "app/viewer/ZoomController.h"

#include <QDateTime>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>

class CGraphicScene;
class CSplittedPicture;
class QGraphicsView;
class QStackedWidget;
class SinglePicture;

/// One page of the photo viewer. It shows a photo at once as its stretched thumbnail and, when asked, as a full
/// render; alone, or split against the original that its owner hands in.
///
/// Every page applies FilePreviewZoomLevel; only the one active page takes input and writes it. GUI thread only.
class CFilePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    enum PreviewState { psNone = 0, psFastPreview, psLoading, psFullPreview, psUnavailable };

    /// The getter gives the caption of the original.
    CFilePreviewWidget(QWidget* parent, const BeforeAfterDescriptionsHolder::TextGetter& beforeText);

    static CFilePreviewWidget* activeWidget();
    void activate();
    void deActivate();

    // The photo.
    QModelIndex sourceIndex() const { return m_index; }
    /// An invalid index empties the page.
    void setSourceIndex(const QModelIndex& ndx);
    /// Starts the render. False when it is running or done already.
    bool showFullPreview();
    PreviewState previewState() const { return m_state; }
    bool isLoading() const { return m_state == psLoading; }
    bool isFullPreviewShown() const { return m_state == psFullPreview; }
    bool hasAfterImage() const;
    /// The file that is chosen in the visible caption, and its name there.
    QString afterImagePath() const;
    QString afterDescriptionText() const;

    // The frame of a selected photo.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Comparison.
    void setInitialCompareImage(const QPixmap& px, QSize imgSize);
    bool isSplittedMode() const;
    /// False when the page is in that mode already.
    bool setSplittedMode(bool bSet);
    bool isAfterImageForSingleMode() const;
    /// False shows the original in place of the processed picture.
    void setAfterImageForSingleMode(bool bSet);
    double splitterProportions() const;
    void setSplitterProportions(double f);
    void resetSplitter();

    // Zoom and scrolling.
    const CZoomController& zoomController() const { return m_zoom; }
    /// Applies FilePreviewZoomLevel.
    void setDefaultZoom();
    void fitToView();
    void set100PercentZoom();
    void onZoomPlus();
    void onZoomMinus();
    /// 100 is one image pixel on one device pixel.
    void setZoomInPhysicalPercent(double percent);
    /// One step in the direction of the delta, about a position in the source or, without one, in the page.
    void zoomAt(double delta, QPointF position, const QWidget* source = nullptr);
    void scrollPreview(int dx, int dy);
    /// Scrolls to a place given as in FilePreviewZoomLevel.
    void changeProportion(double x, double y);
    QPointF currentScrollCenter() const;
    /// Keeps a fitted picture fitted.
    void updateMinimumZoom();

signals:
    /// A press carries all buttons that are down, a release its own. The release that ends a drag is not reported.
    void mouseButtonPress(Qt::MouseButtons buttons, bool bPress);
    void mouseButtonDblClick(Qt::MouseButton button);
    void splitterHandleMousePress(bool bPress);
    /// The page has given up a render because it was hidden or got another photo, or the render has failed.
    void cancelLoading();
    /// The flag is set when the user asked for the zoom.
    void zoomChanged(bool bShowInZoomPainter);
    void previewStateChanged();
    void splitterProportionsHasChanged(double f);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pan
    {
        QPoint start;
        QPoint last;
    };

    bool isActive() const { return activeWidget() == this; }
    void setUpPictures(const BeforeAfterDescriptionsHolder::TextGetter& beforeText);
    const BeforeAfterDescriptionsHolder& visiblePicture() const;
    void clear();
    void updateDescriptions();
    QPixmap fastPreviewPixmap() const;
    QSize photoSize(QSize thumbnail) const;
    void showFastPreview();
    QString pathToRender() const;
    void renderAgain();
    void stopRendering();
    void setPreviewImage(const QPixmap& px, QSize imgSize);
    void onFullPreviewLoadingFinished(bool bOk);
    void setPreviewState(PreviewState state);
    void restoreFocus();

    // FilePreviewWidgetZoom.cpp
    void setUpZoom();
    std::array<QGraphicsView*, 3> views() const;
    QGraphicsView* visibleView() const;
    void zoomTo(double zoom);
    void handleZoomChanges(double fZoomVal);
    bool applyZoomToView(QGraphicsView* view, double scale);
    void applySavedProportions();
    void saveZoomLevel();
    QPointF imagePointAt(QPointF viewPosition) const;
    void scrollImagePointTo(QPointF imagePoint, QPointF viewPosition);
    void toggleZoomModeByDoubleClick(QPointF ptCenterTo);
    void setDefaultGraphicsSceneOptions(bool bSet);
    void renderFastForAMoment();

    // FilePreviewWidgetInput.cpp
    void setUpInput();
    std::array<QWidget*, 3> watchedWidgets() const;
    QPointF mapToView(const QWidget* source, QPointF position) const;
    bool filterMouseEvent(const QWidget* source, const QMouseEvent& event);
    bool handleGraphicViewPanMode(const QMouseEvent& event);
    void toggleZoomFromFitToOriginal(QPointF viewPosition);
    void updateCursor();
    void setPictureCursor(const QCursor& cursor);

    QStackedWidget* m_pageImage;
    SinglePicture* m_singlePicture;
    CSplittedPicture* m_splittedPicture;
    CGraphicScene* m_beforeScene;
    CGraphicScene* m_afterScene;

    QPersistentModelIndex m_index;
    /// As the captions were filled for it: the files and when each was last written.
    QList<std::pair<QString, QDateTime>> m_describedOutputs;
    PreviewState m_state = psNone;
    PreviewRender m_render;
    /// Of the render that is running or shown.
    QString m_renderedPath;
    bool m_selected = false;

    CZoomController m_zoom;
    bool m_showInZoomPainter = true;
    QTimer m_smoothingTimer;
    std::optional<Pan> m_pan;
    Qt::MouseButton m_lastDoubleClickButton = Qt::NoButton;
};
